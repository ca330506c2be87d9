/*
 * Checks what the bag pays back when turrets, ships, devices and equipment are recycled, resolved
 * or reset, and what reward lists grant. The tests create items through the bag, write states and
 * slots straight into the records, run one bag operation and read the balances again. Balances
 * carry over within a test, so later expectations are sums or differences.
 */
#include <gtest/gtest.h>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

class RecycleTest : public ::testing::Test, public ModelFixture {
 protected:
  int64_t Energy() const { return bag.BasicRes().menergy(); }
};

TEST_F(RecycleTest, TurretsGiveBackTheirLevelsAndStars) {
  // Level 5, Blue, 11 stars, one gem socketed.
  auto make = [&] {
    auto turret = bag.GetTurret(bag.CreateOneTurret(100, 2));
    turret->SetStartnum(11);
    turret->LevelUp(5);
    auto& gem = bag.CreateGem(450, 0, 1);
    // The socket record is written by hand here, so the gem's in-use state has to be set by hand
    // too. Refresh then loads the socket into m_GemInfos.
    gem.mutable_marchitem()->set_itemstate(3);
    (*bag.ArchBag().mutable_dicturretgem())[turret->ID()].set_gem1(gem.marchitem().id());
    turret->Refresh();
    return std::make_pair(turret, bag.GetGem(gem.marchitem().id()));
  };
  auto [kept, gem] = make();
  ASSERT_TRUE(kept->m_GemInfos()[0]);
  // Recycling keeps the turret: it drops to level 1, its gem leaves the socket and goes back to
  // state 0.
  bag.RecycleTurret(kept->ID());
  EXPECT_EQ(Energy(), 10'000);
  EXPECT_EQ(kept->m_ArchItem().level(), 1);
  EXPECT_FALSE(kept->m_GemInfos()[0]);
  EXPECT_EQ(gem->State(), 0);

  auto [gone, gem2] = make();
  // Resolving removes the turret itself. Energy stood at 10,000 after the recycle, so this call
  // adds 13,000.
  bag.ResolveTurret(gone->ID());
  EXPECT_EQ(Energy(), 10'000 + 13'000);
  EXPECT_EQ(bag.BasicRes().mmetal(), 10'000 + 13'000);
  EXPECT_EQ(bag.GetMatItemNum(600, 2), 3);
  EXPECT_EQ(bag.GetTurret(gone->ID()), nullptr);
  EXPECT_EQ(gem2->State(), 0);
}

TEST_F(RecycleTest, ShipsGiveBackStonesMaterialsAndLevels) {
  bag.CreateItem(201, 1, 3, 6, false, false, 0);
  auto ship = bag.DicSpaceShip().begin()->second;
  auto& props = *ship->m_ArchSpaceShipItem().mutable_maddproperty();
  // An id is the property row's number plus the offset. The last two digits of the row number are
  // the quality, so 506 and 706 are quality 6 and 103 is quality 3.
  props[0].set_id(GameDef::m_ShipPropertyOffset + 506);  // Gold
  props[0].set_strengtheningnum(2);
  props[1].set_id(GameDef::m_ShipPropertyOffset + 706);
  props[2].set_id(GameDef::m_ShipPropertyOffset + 103);  // Purple: one Purple stone back
  auto turret = bag.GetTurret(bag.CreateOneTurret(100, 0));
  // A mounted turret is recorded on both sides: the ship's slot holds its id and the turret holds
  // a link to the ship. Recycling the ship must undo the turret's side as well.
  ship->m_ArchSpaceShipItem().set_mturrets(0, turret->ID());
  turret->AttachSpaceShip(ship);
  bag.RecycleSpaceShip(ship->ID());
  EXPECT_EQ(bag.GetMatItemNum(600, 5), 10);
  EXPECT_EQ(bag.GetMatItemNum(500, 6), 1 + 2 + 2);
  EXPECT_EQ(bag.GetMatItemNum(500, 3), 1);
  EXPECT_EQ(Energy(), 3'000 + 70'000);
  EXPECT_EQ(turret->State(), 0);
  EXPECT_TRUE(bag.DicSpaceShip().empty());

  // Resetting keeps the ship: 80 % of the levels' cost, slots back to the row's defaults.
  bag.CreateItem(201, 1, 4, 1, false, false, 0);
  auto kept = bag.DicSpaceShip().begin()->second;
  auto other = bag.GetTurret(bag.CreateOneTurret(105, 0));
  kept->m_ArchSpaceShipItem().set_mturrets(1, other->ID());
  other->AttachSpaceShip(kept);
  // Slot 2 is opened by hand so that the 0 expected below shows the reset putting the row's
  // default back.
  kept->m_ArchSpaceShipItem().set_mturrets(2, 1);
  // Energy from the recycled ship is still in the balance, so the reset is measured as a
  // difference: 4,800 is 80 % of 6,000.
  int64_t before = Energy();
  bag.ResetSpaceShip(kept->ID());
  EXPECT_EQ(Energy() - before, 4'800);
  EXPECT_EQ(kept->m_ArchItem().level(), 1);
  const auto& slots = kept->m_ArchSpaceShipItem().mturrets();
  // Slot 3 lies past the usable sites and keeps its value.
  EXPECT_EQ(std::vector<uint64_t>(slots.begin(), slots.end()), (std::vector<uint64_t>{1, 1, 0, 1}));
  EXPECT_EQ(other->State(), 0);
}

TEST_F(RecycleTest, BulkResolvesSparePartsInUseAndGold) {
  bag.CreateItem(20003, 1, 3, 2, false, false, 0);
  bag.CreateItem(20003, 1, 3, 6, false, false, 0);
  bag.CreateItem(20003, 1, 3, 1, false, false, 0);
  // The map is ordered by id and new items get higher ids, so the last entry is the item just
  // created.
  std::prev(bag.DicDeviceItem().end())->second->m_ArchItem().set_itemstate(3);
  // Read before the bulk resolve, which removes this device. It is the first one made, quality 2
  // and idle, and the only one of the three that should go.
  int expected = bag.DicDeviceItem().begin()->second->ReslovePartsNum();
  bag.AdvResolveDevice();
  EXPECT_EQ(bag.DicDeviceItem().size(), 2u);
  EXPECT_EQ(bag.GetMatItemNum(700, 7), expected);

  bag.CreateItem(30001, 1, 2, 2, false, false, 0);
  auto equip = bag.DicEquipItem().begin()->second;
  EXPECT_EQ(BagModel::GetEquipDebrisType(*equip), 800);
  int n = bag.ResolveEquip(equip->ID(), false, false);
  EXPECT_EQ(bag.GetMatItemNum(800, 7), n);
  EXPECT_TRUE(bag.DicEquipItem().empty());
}

TEST_F(RecycleTest, RewardListsGrantEverythingAndSaveOnce) {
  // The second value of the device line, 103, carries quality 3 and a wish for the top grade. The
  // call with false honours both, giving quality 3 and jipin 1; the plain call further down gives
  // jipin 0.
  const std::vector<RewardItemInfo> rewards{RewardItemInfo(12, 0, 0, 1), RewardItemInfo(1, 7, 0, 500),
                                            RewardItemInfo(20003, 103, 2, 1), RewardItemInfo(600, 2, 0, 4)};
  int changes = 0;
  Scope scope;
  Listen(scope, EventDefine::UI_BaseResChange, [&changes] { ++changes; });
  bag.LevelReward(rewards, false);
  EXPECT_EQ(doc.mhangup().addpatrol(), 0);  // the patrol card is left out
  EXPECT_EQ(Energy(), 500);
  ASSERT_EQ(bag.DicDeviceItem().size(), 1u);
  const auto& device = bag.DicDeviceItem().begin()->second->m_ArchItem();
  EXPECT_EQ(device.quality(), 3);
  EXPECT_EQ(device.jipin(), 1);
  EXPECT_EQ(bag.GetMatItemNum(600, 2), 4);
  // Four reward lines lead to a single save.
  EXPECT_EQ(hooks.saves, 1);
  EXPECT_TRUE(hooks.tips.empty());
  EXPECT_GE(changes, 1);

  // The plain list grants the cards too, and no top grade.
  bag.LevelReward(rewards);
  EXPECT_EQ(doc.mhangup().addpatrol(), 1);
  EXPECT_EQ(std::prev(bag.DicDeviceItem().end())->second->m_ArchItem().jipin(), 0);
  EXPECT_EQ(hooks.saves, 2);
}

TEST(RecycleByKind, BulkEquipmentResolveTakesOneSlotTypeOfIdleItemsBelowGold) {
  FixtureRows rows = DefaultRows();
  cfg::ItemData boots;
  boots.Id = 31001;
  boots.Type = 31000;
  boots.Name = "战靴";
  rows.items.push_back(boots);
  cfg::ItemData debris;
  debris.Id = 801;
  debris.Type = 801;
  debris.Name = "战靴碎片";
  rows.items.push_back(debris);
  cfg::EquipmentData row = rows.equipment[0];
  row.Id = 31001;
  rows.equipment.push_back(row);
  ModelFixture f(rows);
  f.bag.CreateItem(30001, 2, 1, 2, false, false, 0);  // another slot type
  f.bag.CreateItem(31001, 3, 1, 3, false, false, 0);
  f.bag.CreateItem(31001, 1, 1, 6, false, false, 0);  // Gold
  auto gold = std::prev(f.bag.DicEquipItem().end())->second;
  f.bag.CreateItem(31001, 1, 1, 1, false, false, 0);
  std::prev(f.bag.DicEquipItem().end())->second->m_ArchItem().set_itemstate(3);
  // Adds up the expected parts before the items vanish, using the conditions the bulk resolve
  // should apply: this slot type, quality 5 or lower, not in use. That leaves the three items of
  // quality 3.
  int parts = 0;
  for (const auto& [id, e] : f.bag.DicEquipItem()) {
    if (e->DataId() == 31001 && e->Quality() <= 5 && e->State() != 3) parts += e->ReslovePartsNum();
  }
  f.bag.AdvResolveEquip(31000);
  // The survivors are two items of the other slot type, the Gold one and the one in use.
  EXPECT_EQ(f.bag.DicEquipItem().size(), 2u + 1 + 1);
  EXPECT_TRUE(f.bag.GetEquip(gold->ID()));
  EXPECT_EQ(f.bag.GetMatItemNum(801, 7), parts);
  EXPECT_EQ(f.bag.GetMatItemNum(800, 7), 0);
  EXPECT_EQ(f.hooks.saves, 1);
  f.bag.AdvResolveEquip(31000);  // nothing left to resolve: no grant, no save
  EXPECT_EQ(f.hooks.saves, 1);
}

}  // namespace
}  // namespace kestrune::testing
