/*
 * Checks the station tab and the station window, from a tap on a site to the ids kept in the
 * document after a restart. A tap selects a place and brings up the matching list; a replacement
 * from that list then fills the selected place, so the tap has to come first. Sites hold 0 when
 * closed, 1 when open and empty, or the id of what stands there, and most checks compare this
 * value with the item's own state. The Rocket's placement rule is also tested alone, without a
 * window.
 */
#include "ui/loadout/station_win.h"

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "loadout_fixture.h"
#include "model/items/space_ship_item_info.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "ui/hub/main_win.h"
#include "ui/loadout/rocket_rule.h"
#include "ui/loadout/station_hub_win.h"

namespace kestrune {
namespace {

// Its Tap for cells hides the inherited one that takes window and button names, which is why the
// tests call that one as HubWorld::Tap.
struct Station : testing_support::LoadoutWorld {
  SetStationWin& OpenStation() { return Open<SetStationWin>("SetStationWin"); }
  // Taps the replace button of the list row showing `id`.
  void Replace(SetStationWin& win, UI_StationListView& list, uint64_t id) {
    for (int32_t i = 0; i < static_cast<int32_t>(list.Items().size()); ++i)
      if (list.Items()[static_cast<size_t>(i)]->ID() == id) {
        // Sends the event with the row's position and item directly, so rows scrolled out of view
        // can be chosen as well.
        EventMgr::Dispatch(EventDefine::UI_StationItemReplace, i, list.Items()[static_cast<size_t>(i)]);
        // The list has already changed when the dispatch returns, so the loop must not go on with
        // the old position.
        return;
      }
    ADD_FAILURE() << "no row for " << id;
  }
  uint64_t Site(int row, int column) const { return models->station.GetStationTurretID(row, column); }
  void Tap(Station_ItemBase& cell) {
    // The button sits on the cell's own node. If it is missing, the check fails and leaves this
    // helper before the click.
    auto* button = cell.m_transform()->Get<widgets::Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
  }
};

TEST_F(Station, TheHubsStationTabOpensTheStationTab) {
  hub::SetEnabled(eEnableUI::Station, 1);
  UIExtension::OpenUI<MainWin>();
  Steps(0.5f);
  HubWorld::Tap("MainWin", std::string(MainWin::ToggleNames[1]));
  Steps(0.5f);
  EXPECT_NE(UIExtension::GetUI("StationWin"), nullptr);
  // The mask must be gone once the tab is open.
  EXPECT_EQ(UIExtension::GetUI("MaskWin"), nullptr);
}

TEST_F(Station, TheStationTabLeadsToTheStationAndKeepsLockedFeaturesGreyAndInert) {
  // Only the shipyard is enabled, so the turret button beside it serves as the locked example:
  // grey, not interactable and without effect when tapped.
  hub::SetEnabled(eEnableUI::Shipyard, 1);
  auto& tab = Open<StationWin>("StationWin");
  EXPECT_EQ(tab.TurretImage->color, GameDef::DisableColorGray);
  EXPECT_EQ(tab.ShipText->color, glm::vec4(1));
  EXPECT_FALSE(tab.Btn_Turret->interactable());
  HubWorld::Tap("StationWin", "Btn_Turret");
  Steps(0.3f);
  EXPECT_EQ(UIExtension::GetUI("SetTurretWin"), nullptr);

  HubWorld::Tap("StationWin", "Btn_Station");
  Steps(0.3f);
  auto* win = dynamic_cast<SetStationWin*>(UIExtension::GetUI("SetStationWin"));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Text("SetStationWin", "TileText"), "防御基地");
  EXPECT_TRUE(Shown("SetStationWin", "StationInfo"));
  EXPECT_FALSE(Shown("SetStationWin", "Btn_Station"));
  // A new game opens sites 1..5 of the first row only.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 8; ++c) {
      SCOPED_TRACE(testing::Message() << r << "," << c);
      // Row 0 should have columns 1 to 5 open and 0, 6 and 7 closed; the other two rows are closed
      // throughout.
      EXPECT_EQ(win->Turret(r, c).GetState(),
                r == 0 && c >= 1 && c <= 5 ? eStationState::Available : eStationState::Lock);
    }
  // The first row's closed sites keep their padlocks; each row closed as a whole shows one,
  // with the chapter that opens it, and the ship slots their chapters.
  EXPECT_TRUE(Shown("SetStationWin", "Site_0_0/ItemIcon"));
  EXPECT_FALSE(Shown("SetStationWin", "Site_1_0/ItemIcon"));
  EXPECT_EQ(Text("SetStationWin", "RowLock1/Text"), "第3章开放");
  EXPECT_EQ(Text("SetStationWin", "RowLock2/Text"), "第4章开放");
  // Ship slots open in pairs, so slot 5 belongs to pair 5 / 2 = 2, the third one.
  EXPECT_EQ(Text("SetStationWin", "SpaceShipSite_5/TextTip"), "第7章开放");
}

TEST_F(Station, APlacedTurretLeavesTheListAndStaysOnTheStationAfterARestart) {
  const uint64_t gun = NewTurret(100, 5, 2), other = NewTurret(101);
  auto& win = OpenStation();
  ASSERT_EQ(win.TurretList()->Items().size(), 2u);
  Tap(win.Turret(0, 2));
  EXPECT_EQ(Text("SetStationWin", "TileText"), "我的炮台");
  EXPECT_TRUE(Shown("SetStationWin", "TurretScrollView"));
  Replace(win, *win.TurretList(), gun);
  // The placement shows in three places that have to agree: the station's record, the window's
  // cell and the turret's state.
  EXPECT_EQ(Site(0, 2), gun);
  EXPECT_EQ(win.Turret(0, 2).GetItemID(), gun);
  EXPECT_EQ(bag().GetTurret(gun)->State(), static_cast<int32_t>(eItemState::Using));
  ASSERT_EQ(win.TurretList()->Items().size(), 1u);
  EXPECT_EQ(win.TurretList()->Items()[0]->ID(), other);

  // Another turret for the same site sends the first back to the list.
  Replace(win, *win.TurretList(), other);
  EXPECT_EQ(Site(0, 2), other);
  // The turret that was replaced must become free again, or it would be on no site and in no list.
  EXPECT_EQ(bag().GetTurret(gun)->State(), static_cast<int32_t>(eItemState::Normal));
  ASSERT_EQ(win.TurretList()->Items().size(), 1u);
  EXPECT_EQ(win.TurretList()->Items()[0]->ID(), gun);

  Restart();
  EXPECT_EQ(Site(0, 2), other);
  EXPECT_EQ(bag().GetTurret(other)->State(), static_cast<int32_t>(eItemState::Using));
  auto& again = OpenStation();
  EXPECT_EQ(again.Turret(0, 2).GetItemID(), other);
  // Only the replaced turret is free after the restart, so the list is built from the saved
  // states.
  ASSERT_EQ(again.TurretList()->Items().size(), 1u);
}

TEST_F(Station, ASecondTapOnTheSelectedSiteTakesItsTurretOut) {
  const uint64_t gun = NewTurret(100);
  auto& win = OpenStation();
  Tap(win.Turret(0, 3));
  Replace(win, *win.TurretList(), gun);
  Tap(win.Turret(0, 3));
  // The site returns to 1 and not to 0, so it can take another turret at once.
  EXPECT_EQ(Site(0, 3), 1u);
  EXPECT_EQ(win.Turret(0, 3).GetState(), eStationState::Available);
  EXPECT_EQ(bag().GetTurret(gun)->State(), static_cast<int32_t>(eItemState::Normal));
  EXPECT_EQ(win.TurretList()->Items().size(), 1u);
}

TEST_F(Station, ARocketTakesTheSiteToItsRightAndIsRefusedWhenThatSiteIsTaken) {
  const uint64_t rocket = NewTurret(kRocketTurretId), gun = NewTurret(100);
  auto& win = OpenStation();
  // Site 5 is filled first so that the Rocket finds the place to the right of site 4 taken.
  Tap(win.Turret(0, 5));
  Replace(win, *win.TurretList(), gun);
  Tap(win.Turret(0, 4));
  Replace(win, *win.TurretList(), rocket);
  // A refusal must leave all three as they were: the empty site, its neighbour's turret and the
  // Rocket, which stays free for the next attempt.
  EXPECT_EQ(Site(0, 4), 1u);
  EXPECT_EQ(Site(0, 5), gun);
  EXPECT_EQ(bag().GetTurret(rocket)->State(), static_cast<int32_t>(eItemState::Normal));
  Steps(0.3f);
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), SetStationWin::kRocketTip);

  Tap(win.Turret(0, 2));
  Replace(win, *win.TurretList(), rocket);
  EXPECT_EQ(Site(0, 2), rocket);
  // The site held by the Rocket gets 0, the same value as one that was never opened, and so the
  // window shows it as locked.
  EXPECT_EQ(Site(0, 3), 0u);
  EXPECT_EQ(win.Turret(0, 3).GetState(), eStationState::Lock);
  // Taking the Rocket out opens its neighbour again.
  Tap(win.Turret(0, 2));
  EXPECT_EQ(Site(0, 2), 1u);
  EXPECT_EQ(Site(0, 3), 1u);
}

TEST_F(Station, TheDeviceBonusPopupCoversThePanelUntilTappedAndALockedDeviceSlotSaysWhenItOpens) {
  OpenStation();
  HubWorld::Tap("SetStationWin", "Btn_Prop");
  Steps(0.3f);
  // The popup and the panel take turns: one is hidden whenever the other is shown.
  EXPECT_TRUE(Shown("SetStationWin", "AdditionProp"));
  EXPECT_FALSE(Shown("SetStationWin", "StationInfo"));
  HubWorld::Tap("SetStationWin", "AdditionProp");
  EXPECT_FALSE(Shown("SetStationWin", "AdditionProp"));
  EXPECT_TRUE(Shown("SetStationWin", "StationInfo"));
  // Confirms that the slot is locked, as only then does a tap answer with the level that opens it.
  ASSERT_EQ(doc().mstation().m_devices(2), 0u);
  HubWorld::Tap("SetStationWin", "DeviceItem2");
  Steps(1.5f);
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), "基地升级到20级解锁");
}

TEST(RocketRule, OnlyTheLeftSiteOfAPairWithAFreeNeighbourTakesARocket) {
  struct Case {
    int sites, site;
    uint64_t neighbour;
    bool fits;
  };
  // With two sites the pair is 0 and 1, with three it is 1 and 2, and with four there are two
  // pairs, 0 and 1, 2 and 3. Only a pair's left site fits. A neighbour of 0 or 1 holds no turret
  // and is accepted, while 77 is a turret's id and is refused.
  for (const Case& c : std::vector<Case>{{1, 0, 1, false},
                                         {2, 0, 1, true},
                                         {2, 1, 1, false},
                                         {3, 0, 1, false},
                                         {3, 1, 1, true},
                                         {3, 2, 1, false},
                                         {4, 0, 0, true},
                                         {4, 1, 1, false},
                                         {4, 2, 1, true},
                                         {4, 2, 77, false}}) {
    SCOPED_TRACE(testing::Message() << c.sites << " sites, site " << c.site);
    EXPECT_EQ(ShipRocketFits(c.sites, c.site, c.neighbour), c.fits);
  }
  // A row has columns 0 to 7, so 7 is accepted and 8 lies past the end. With 3 the column is fine,
  // but 55 is the id of a turret already there.
  EXPECT_TRUE(StationRocketFits(7, 1));
  EXPECT_FALSE(StationRocketFits(8, 1));
  EXPECT_FALSE(StationRocketFits(3, 55));
}

TEST_F(Station, AShipInASlotShowsItsSitesAndTakesTurretsThere) {
  const uint64_t ship = NewShip(200), gun = NewTurret(100);
  // Opens the first ship slot, which is still locked in a new game, before the window reads it.
  doc().mutable_mstation()->mutable_m_spaceships()->Set(0, 1);
  auto& win = OpenStation();
  Tap(win.SpaceShip(0));
  EXPECT_EQ(Text("SetStationWin", "TileText"), "我的战舰");
  Replace(win, *win.SpaceShipList(), ship);
  EXPECT_EQ(doc().mstation().m_spaceships(0), ship);
  const int sites = bag().GetSpaceShip(ship)->m_MaxTurretNum;
  // The window must build as many site cells as the ship has, or some sites could not be tapped.
  ASSERT_EQ(win.SpaceShip(0).TurretCount(), sites);
  Tap(*win.SpaceShip(0).GetTurret(0));
  Replace(win, *win.TurretList(), gun);
  EXPECT_EQ(bag().GetSpaceShip(ship)->GetTurret(0), gun);
  // On a ship that stands on the station the turret counts as Using; on one that is only in the
  // bag it is SpaceShip.
  EXPECT_EQ(bag().GetTurret(gun)->State(), static_cast<int32_t>(eItemState::Using));
  Restart();
  // The ship is fetched anew by its id, since the restart binds the models to freshly loaded data.
  EXPECT_EQ(bag().GetSpaceShip(ship)->GetTurret(0), gun);
}

TEST_F(Station, AStationUpgradeBeyondTheRoleLevelIsRefusedAndChangesNothing) {
  auto& win = OpenStation();
  const int before = models->station.GetLv();
  // Puts the role at the station's own level, so a single upgrade would already go beyond it.
  models->role.ArchRole().set_level(before);
  HubWorld::Tap("SetStationWin", "Btn_Upgrade");
  Steps(0.3f);
  EXPECT_EQ(models->station.GetLv(), before);
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), "基地等级不能大于人物的等级！");
  (void)win;
}

}  // namespace
}  // namespace kestrune
