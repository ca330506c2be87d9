/*
 * Exercises the shipyard window from its buttons and grid down to the saved document. Tests put
 * ships and turrets into the bag, open the window, select a slot with TapSlot and choose a turret
 * with Mount, then read the result back from the bag. A slot must be selected before a turret can
 * be mounted, and tapping the selected slot again empties it. Ship recycling, resets and level-ups
 * are checked for what they change and for what they must leave alone.
 */
#include "ui/loadout/shipyard_win.h"

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "loadout_fixture.h"
#include "model/items/space_ship_item_info.h"
#include "platform/widgets/controls/controls.h"
#include "ui/loadout/rocket_rule.h"

namespace kestrune {
namespace {

// The station level is raised to 20 before any ship exists, because a ship's level may not pass
// it. Tests that need another limit set it again.
struct Shipyard : testing_support::LoadoutWorld {
  Shipyard() {
    doc().mutable_mstation()->set_m_stationforcefieldlv(20);
    models->Init(doc());
  }
  SetShipyardWin& OpenYard() { return Open<SetShipyardWin>("SetShipyardWin"); }
  void TapSlot(SetShipyardWin& win, int slot) {
    // Slots 0 to 3 are the mounted row and 4 to 7 the original one, so slot 4 is cell 4 % 4 = 0 of
    // the original row.
    ShipSlotRow& row = slot < 4 ? win.SpaceShipInfo()->Mounted() : win.SpaceShipInfo()->Original();
    row.Cell(slot % 4).m_transform()->Get<widgets::Button>()->Click();
  }
  // Taps the turret grid's cell of `id`.
  void Mount(SetShipyardWin& win, uint64_t id) {
    const auto& items = win.TurretGridView.Items();
    // The window is told the position in the list as it stands now, so the id is looked up again
    // at each call.
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->ID() == id) return win.OnTurretClicked(static_cast<int32_t>(i));
    // Marks the test as failed but lets it go on, so a turret missing from the grid is reported by
    // its id.
    ADD_FAILURE() << "no turret " << id << " in the grid";
  }
  // Gives the raw slot value: 0 for a slot that is held or closed, 1 for open and empty, and
  // anything higher for a turret's id.
  uint64_t Slot(uint64_t ship, int i) { return bag().GetSpaceShip(ship)->GetTurret(i); }
  std::string LastTip() {
    // Tips need some time to appear, hence the wait before reading the last one.
    Steps(1.5f);
    return tips.empty() ? std::string() : tips.back();
  }
};

TEST_F(Shipyard, TheHubLeadsToTheShipyardWhereAMountedTurretSurvivesARestart) {
  const uint64_t ship = NewShip(200), gun = NewTurret(100);
  // Without this the tab's ship button stays locked and the tap below would lead nowhere.
  hub::SetEnabled(eEnableUI::Shipyard, 1);
  Open<UIBase>("StationWin");
  HubWorld::Tap("StationWin", "Btn_Ship");
  Steps(0.3f);
  auto* win = dynamic_cast<SetShipyardWin*>(UIExtension::GetUI("SetShipyardWin"));
  ASSERT_NE(win, nullptr);
  ASSERT_NE(win->SpaceShipInfo()->Ship(), nullptr);
  EXPECT_EQ(win->SpaceShipInfo()->Ship()->ID(), ship);
  TapSlot(*win, 0);
  EXPECT_TRUE(Shown("SetShipyardWin", "TurretScrollView"));
  EXPECT_TRUE(Shown("SetShipyardWin", "Btn_TurretBack"));
  Mount(*win, gun);
  EXPECT_EQ(Slot(ship, 0), gun);
  EXPECT_EQ(bag().GetTurret(gun)->State(), static_cast<int32_t>(eItemState::SpaceShip));
  // The grid lists free turrets only, and the single one is now mounted.
  EXPECT_TRUE(win->TurretGridView.Items().empty());
  Restart();
  EXPECT_EQ(Slot(ship, 0), gun);
  EXPECT_EQ(bag().GetTurret(gun)->State(), static_cast<int32_t>(eItemState::SpaceShip));
}

TEST_F(Shipyard, ASecondTapOnTheSelectedSlotUnmountsAndARocketHoldsItsNeighbour) {
  const uint64_t ship = NewShip(200), rocket = NewTurret(kRocketTurretId);
  auto& win = OpenYard();
  const int sites = bag().GetSpaceShip(ship)->m_MaxTurretNum;
  // A Rocket needs a second site beside it, so a ship with one site could not show the rule.
  ASSERT_GE(sites, 2);
  TapSlot(win, 0);
  Mount(win, rocket);
  EXPECT_EQ(Slot(ship, 0), rocket);
  // The Rocket occupies its neighbour by setting it to 0. Taking it out puts both sites back to 1.
  EXPECT_EQ(Slot(ship, 1), 0u);
  TapSlot(win, 0);
  EXPECT_EQ(Slot(ship, 0), 1u);
  EXPECT_EQ(Slot(ship, 1), 1u);
  EXPECT_EQ(bag().GetTurret(rocket)->State(), static_cast<int32_t>(eItemState::Normal));
  ASSERT_EQ(win.TurretGridView.Items().size(), 1u);
  // Slot 1 is the right-hand site of its pair: no Rocket there.
  TapSlot(win, 1);
  Mount(win, rocket);
  EXPECT_EQ(LastTip(), SetShipyardWin::kRocketTip);
  EXPECT_EQ(Slot(ship, 1), 1u);
}

TEST_F(Shipyard, AnOriginalSlotListsOnlyTheTurretKindItTakes) {
  const uint64_t ship = bag().CreateSpaceShip(220, 1, 1, 0, {1, 1, 1, 1}, {}, {105}, true).marchitem().id();
  models->Init(doc());
  const uint64_t heavy = NewTurret(105);
  NewTurret(100);
  NewTurret(kRocketTurretId);
  auto& win = OpenYard();
  ASSERT_EQ(win.SpaceShipInfo()->Ship()->ID(), ship);
  EXPECT_TRUE(Shown("SetShipyardWin", "OrigTurretRoot"));
  TapSlot(win, 4);
  // Of the three free turrets only the one with data id 105 fits the original slot.
  ASSERT_EQ(win.TurretGridView.Items().size(), 1u);
  EXPECT_EQ(win.TurretGridView.Items()[0]->ID(), heavy);
  Mount(win, heavy);
  // The original slots are a list of their own in the ship's record, so slot 4 of the window is
  // entry 0 here.
  EXPECT_EQ(bag().GetSpaceShip(ship)->m_ArchSpaceShipItem().moriginalturrets(0), heavy);
  EXPECT_EQ(bag().GetTurret(heavy)->State(), static_cast<int32_t>(eItemState::SpaceShip));
  // The mounted slots list every free turret.
  TapSlot(win, 0);
  EXPECT_EQ(win.TurretGridView.Items().size(), 2u);
}

TEST_F(Shipyard, RecyclingAShipClosesItsTurretGridAndForgetsItsSelections) {
  const uint64_t first = NewShip(200, 1, 0), second = NewShip(201, 1, 0), gun = NewTurret(100);
  auto& win = OpenYard();
  const uint64_t shown = win.SpaceShipInfo()->Ship()->ID();
  // Which ship the window shows first is not assumed; the other one is worked out from it.
  const uint64_t other = shown == first ? second : first;
  TapSlot(win, 0);
  ASSERT_TRUE(Shown("SetShipyardWin", "TurretScrollView"));
  HubWorld::Tap("SetShipyardWin", "Btn_Recycle");
  EXPECT_EQ(bag().GetSpaceShip(shown), nullptr);
  EXPECT_TRUE(Shown("SetShipyardWin", "ShipScrollView"));
  EXPECT_FALSE(Shown("SetShipyardWin", "TurretScrollView"));
  EXPECT_FALSE(Shown("SetShipyardWin", "Btn_TurretBack"));
  // A selection left at its old value would point into the ship that no longer exists; -1 means
  // none.
  EXPECT_EQ(win.SpaceShipInfo()->GetCurSel(), -1);
  EXPECT_EQ(win.SpaceShipInfo()->CurPropertyIndex, -1);
  // The shared run-time state must let go of the recycled ship too, since other windows read it.
  EXPECT_EQ(models->runTime.spaceShipItemInfo, nullptr);
  ASSERT_NE(win.SpaceShipInfo()->Ship(), nullptr);
  EXPECT_EQ(win.SpaceShipInfo()->Ship()->ID(), other);
  // A tap left over in the old turret grid mounts nothing on the other ship.
  Mount(win, gun);
  // The turret is still among the grid's items, but with no slot selected the click has no target
  // and the slot stays open and empty.
  EXPECT_EQ(Slot(other, 0), 1u);
  // With the last ship gone the panel hides.
  HubWorld::Tap("SetShipyardWin", "Btn_Recycle");
  EXPECT_EQ(win.SpaceShipInfo()->Ship(), nullptr);
  EXPECT_FALSE(Shown("SetShipyardWin", "SpaceShipInfo"));
}

TEST_F(Shipyard, AResetFreesTheStationSlotAndRefillsTheMaterialGrid) {
  const uint64_t ship = NewShip(200, 5, 1);
  // The station's slot, the ship's state and its location are set together to make a ship that is
  // on duty; index 3 goes with location 4.
  doc().mutable_mstation()->mutable_m_spaceships()->Set(3, ship);
  bag().GetSpaceShip(ship)->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
  bag().GetSpaceShip(ship)->SetLocation(4, 0, 0);
  int refills = 0;
  Scope listening;
  Listen(listening, EventDefine::UI_RefreshMaterialView, [&](uint64_t) { ++refills; });
  OpenYard();
  HubWorld::Tap("SetShipyardWin", "Btn_Reset");
  // The slot goes back to 1, open and empty, and not to 0, which would lock it.
  EXPECT_EQ(doc().mstation().m_spaceships(3), 1u);
  EXPECT_EQ(bag().GetSpaceShip(ship)->m_ArchItem().level(), 1);
  EXPECT_EQ(refills, 1);
}

TEST_F(Shipyard, RefusedLevelUpsShowTheirTipAndChangeNothing) {
  const uint64_t ship = NewShip(200, 20, 2);
  // Plenty of both resources leaves the level as the only reason to refuse: the ship is at 20 and
  // so is the station.
  auto* res = doc().mutable_mbag()->mutable_basicres();
  res->set_menergy(1'000'000);
  res->set_mmetal(1'000'000);
  OpenYard();
  HubWorld::Tap("SetShipyardWin", "Btn_Upgrade");
  EXPECT_EQ(LastTip(), "战舰的等级不能大于基地的等级！");
  EXPECT_EQ(bag().GetSpaceShip(ship)->m_ArchItem().level(), 20);
  EXPECT_EQ(bag().BasicRes().menergy(), 1'000'000);
}

TEST_F(Shipyard, OneClickClimbsToTheStationLevelAsFarAsTheMoneyGoes) {
  // Set before NewShip, which binds the models to the document again.
  doc().mutable_mstation()->set_m_stationforcefieldlv(8);
  const uint64_t ship = NewShip(200, 5, 2);
  auto* res = doc().mutable_mbag()->mutable_basicres();
  res->set_menergy(20000);
  res->set_mmetal(1'000'000);
  OpenYard();
  HubWorld::Tap("SetShipyardWin", "Btn_OneClick");
  EXPECT_EQ(bag().GetSpaceShip(ship)->m_ArchItem().level(), 8);
  // The three steps from 5 to 8 cost 20000 - 2000 = 18000 energy, and the rest stays because the
  // station's level ends the climb.
  EXPECT_EQ(bag().BasicRes().menergy(), 2000);
}

}  // namespace
}  // namespace kestrune
