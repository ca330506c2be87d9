/*
 * Checks the station model with hand-worked numbers: upgrades, devices, power, shield, buff
 * clean-up and the ship formation. The fixture's base supplies doc and bag, and the station is
 * built on that same bag, so turrets, devices and ships are made there and passed on as ids. Edits
 * made straight into doc come before station.Init(doc) or are followed by an event that makes the
 * station look again. Later changes go through the station's own methods or EventMgr.
 */
#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/station/station_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

// Adds four ship ids to the default rows, each needing both an item row and a ship row. The ship
// rows copy the first default ship, so they differ from it in Id alone.
FixtureRows StationRows() {
  FixtureRows rows = DefaultRows();
  for (int id : {210, 220, 230, 240}) {
    cfg::ItemData item;
    item.Id = id;
    item.Type = 200;
    item.Name = "舰";
    rows.items.push_back(item);
    auto ship = rows.ships[0];
    ship.Id = id;
    rows.ships.push_back(ship);
  }
  return rows;
}

class StationTest : public ::testing::Test, public ModelFixture {
 protected:
  // The base class must be built first, since station takes its ctx and bag. In the device list 1
  // marks an open, empty slot and 0 a closed one, so one slot of six starts open.
  StationTest() : ModelFixture(StationRows()), station(ctx, bag) {
    auto& st = *doc.mutable_mstation();
    st.set_m_stationforcefieldlv(1);
    for (int k = 0; k < 6; ++k) st.add_m_devices(k == 0 ? 1 : 0);
  }
  // A device whose attributes are set by hand: (row id, value) per slot, all at level 0.
  uint64_t Device(std::vector<std::pair<int, float>> attrs, int level) {
    bag.CreateItem(20003, 1, level, 2, false, false, 0);
    // Takes the last entry as the device just created, which holds while new ids sort after the
    // existing ones.
    auto d = std::prev(bag.DicDeviceItem().end())->second;
    auto& list = *d->m_DeviceItem().mutable_maddattribute();
    // Blanks the attributes the device was created with, so that nothing but attrs can affect the
    // expected sums. The loop below writes into existing entries, so attrs must not be longer than
    // this list.
    for (auto& a : list) a = {};
    for (size_t i = 0; i < attrs.size(); ++i) {
      list[static_cast<int>(i)].set_x(static_cast<float>(attrs[i].first));
      list[static_cast<int>(i)].set_y(attrs[i].second);
    }
    return d->ID();
  }

  StationModel station;
};

TEST_F(StationTest, UpgradesOpenDeviceSlotsAndCost) {
  doc.mutable_mstation()->set_m_stationforcefieldlv(24);
  bag.ChangeBasicRes(1000, 1000, 0, false, false);
  station.Init(doc);
  station.Upgrade();
  EXPECT_EQ(station.GetLv(), 25);
  EXPECT_EQ(bag.BasicRes().menergy(), 1000 - 240);
  EXPECT_EQ(bag.BasicRes().mmetal(), 1000 - 480);
  const auto& slots = doc.mstation().m_devices();
  EXPECT_EQ(std::vector<uint64_t>(slots.begin(), slots.end()), (std::vector<uint64_t>{1, 1, 1, 0, 0, 0}));
  for (int i = 0; i < 5; ++i) station.Upgrade();
  // The fourth slot was still 0 at level 25 and opens during these five further upgrades.
  EXPECT_EQ(doc.mstation().m_devices(3), 1u);
  EXPECT_EQ(station.GetShield(), 1030);
}

TEST_F(StationTest, DevicesAddToStationAndGridTurrets) {
  station.Init(doc);
  uint64_t turret = bag.CreateOneTurret(100, 0);  // attack 1.5 + 10 = 11
  bag.GetTurret(turret)->m_ArchItem().set_itemstate(3);
  station.SetStationTurretID(0, 0, turret);
  bag.GetTurret(turret)->SetLocation(0, 0, 0);
  // Slot 3 lies at the device's level and is ignored.
  uint64_t dev = Device({{505, 0.2f}, {1705, 0.1f}, {105, 0.5f}, {506, 9}}, 3);
  EventMgr::Dispatch(EventDefine::UI_AddStationDevice, 0, dev);
  EventMgr::Dispatch(EventDefine::UI_ChangeStationDevice);
  EXPECT_EQ(station.GetAttack(), 1200);
  EXPECT_EQ(station.GetDefense(), 100);
  EXPECT_FLOAT_EQ(station.AdditionProps()[5].y(), 0.2f);
  EXPECT_FLOAT_EQ(station.m_PercentEnergy.FinalVal(), 1.1f);
  // Row 105 with 0.5 raises the turret's attack by half: 11 * 1.5 = 16.5.
  EXPECT_FLOAT_EQ(bag.GetTurret(turret)->m_Attack.FinalVal(), 16.5f);
  EXPECT_EQ(station.m_AllPower, station.m_StationPower + bag.GetTurret(turret)->m_Power);
  EventMgr::Dispatch(EventDefine::UI_RemoveStationDevice, dev);
  // Removal is by device id, and the slot goes back to 1, open and empty, not to 0.
  EXPECT_EQ(doc.mstation().m_devices(0), 1u);
}

TEST_F(StationTest, PowerAndShield) {
  station.Init(doc);
  // Fixed properties replace those from Init, so the expected power doesn't depend on the
  // station's level.
  station.m_Shield = ItemProperty(1000, 0, 0);
  station.m_Attack = ItemProperty(200, 0, 0);
  station.m_Defense = ItemProperty(100, 0, 0);
  EXPECT_EQ(station.GetPower(), 3675);
  station.CurForceShield = 900;
  // The shield is held between 0 and its maximum: 900 + 500 stops at 1000, and 1000 - 5000 stops
  // at 0.
  station.ChangeForceShield(500);
  EXPECT_EQ(station.CurForceShield, 1000);
  station.ChangeForceShield(-5000);
  EXPECT_EQ(station.CurForceShield, 0);
}

TEST_F(StationTest, MidBattleCleanKeepsGainBuffsAndTurretBonuses) {
  uint64_t turret = bag.CreateOneTurret(100, 0);
  bag.GetTurret(turret)->m_ArchItem().set_itemstate(3);
  // Puts the turret on the grid through the data that Init reads, instead of calling
  // SetStationTurretID afterwards.
  doc.mutable_mstation()->mutable_m_turrets(0)->set_arrval(0, turret);
  station.Init(doc);
  station.m_Attack.SetDynamicVal(50);
  station.m_Defense.SetDynamicVal(50);
  station.m_PercentEnergy.SetDynamicVal(0.3f);
  station.m_PercentMetal.SetDynamicVal(0.3f);
  bag.GetTurret(turret)->m_Attack.SetDynamicVal(7);
  station.DynamicPropertyClean();
  EXPECT_EQ(station.m_Attack.DynamicVal(), 0);
  EXPECT_EQ(station.m_Defense.DynamicVal(), 0);
  EXPECT_FLOAT_EQ(station.m_PercentEnergy.DynamicVal(), 0.3f);
  EXPECT_FLOAT_EQ(station.m_PercentMetal.DynamicVal(), 0.3f);
  EXPECT_FLOAT_EQ(bag.GetTurret(turret)->m_Attack.DynamicVal(), 7);
  // Changing scene goes further than the mid-battle clean: the energy gain and the turret's bonus,
  // both kept above, now drop to 0.
  station.OnChangeScene();
  EXPECT_EQ(station.m_PercentEnergy.DynamicVal(), 0);
  EXPECT_EQ(bag.GetTurret(turret)->m_Attack.DynamicVal(), 0);
}

TEST_F(StationTest, ShiXiangFormation) {
  struct Ship {
    int id, level, quality;
  };
  auto& slots = *doc.mutable_mstation()->mutable_m_spaceships();
  const Ship ships[] = {{210, 35, 3}, {220, 42, 2}, {230, 50, 4}, {240, 61, 3}};
  for (size_t i = 0; i < 4; ++i) {
    bag.CreateItem(ships[i].id, 1, ships[i].level, ships[i].quality, false, false, 0);
    slots[static_cast<int>(i)] = std::prev(bag.DicSpaceShip().end())->first;
  }
  uint64_t last = slots[3];
  // With 1 in place of the fourth ship's id the formation is incomplete, so ZhenFa() gives no
  // value. The real id is kept in last and put back below.
  slots[3] = 1;
  bag.Init(doc);
  station.Init(doc);
  EXPECT_FALSE(station.ZhenFa());
  slots[3] = last;
  EventMgr::Dispatch(EventDefine::UI_ChangeSpaceShip);
  ASSERT_TRUE(station.ZhenFa());
  EXPECT_EQ(*station.ZhenFa(), std::make_pair(2, 13));
}

}  // namespace
}  // namespace kestrune::testing
