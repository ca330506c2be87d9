// Pictures of the exploration tab and the side modes' settlements, drawn as the game draws
// them, for a look: build/mode_explore.png, build/mode_infinite.png, build/mode_mine.png,
// build/mode_oil.png and the relic trial's build/mode_relic_*.png (its run panel also on a tall
// phone, build/mode_relic_panel_tall.png, and its card list, build/mode_relic_cards.png).
#include <gtest/gtest.h>

#include "../common/ui_pictures.h"
#include "../hub/hub_fixture.h"
#include "battle/objects/entities/space_ship.h"
#include "battle/objects/worlds/mode_records.h"
#include "services/sdk/sdk_types.h"
#include "ui/loadout/equip_prop_dlg.h"
#include "ui/modes/explore_win.h"
#include "ui/modes/mode_settlement_win.h"
#include "ui/modes/relic_floating.h"
#include "ui/modes/relic_windows.h"
#include "ui/modes/ship_controller.h"

namespace kestrune {
namespace {

// Draws the hub world's windows into pictures of the given pixel size. The windows have to be
// registered before a test opens them, and a fresh game gives them data to show.
struct ModeShots : testing_support::HubWorld, testing_support::UiPictures {
  explicit ModeShots(glm::ivec2 pixels = {540, 960}) : UiPictures({}, pixels) {
    AddRoot(ui);
    RegisterModeWindows();
    NewGame();
  }
  void Shot(const char* file) {
    // Plays a second and a half first, so the window is drawn settled rather than half way through
    // opening.
    Steps(1.5f);
    Save(file);
  }
  // A relic run some minutes in: the craft hurt, crystals and loot found, cards bought, one
  // slot cooling down, a search just made and the craft in a jump gate.
  void RelicRunUnderway() {
    UIExtension::Register<RelicFloating>();
    models->runTime.bRelicAddProp = true;
    // The rows are handed out as const, so the cooldowns are overwritten in place through
    // const_cast, before the panel opens and a card is clicked.
    for (auto& row : config->Tables().TbCardData().DataList())
      const_cast<cfg::CardData&>(row).CoolTime.assign(4, 20);
    auto run = std::make_shared<battle::WorldRelicInfo>();
    UIExtension::OpenUI<ControllerHud>();
    UIExtension::OpenUI<RelicFloating>(run);
    Steps(0.3f);
    auto* panel = UIExtension::GetUI<RelicFloating>();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_NE(panel, nullptr);
    models->bag.CreateItem(201, 1, 1, 3, false, false, 0);
    battle::SpaceshipPropertyComp craft;
    craft.SpaceShipItemInfo = models->bag.DicSpaceShip().begin()->second;
    EventMgr::Dispatch(EventDefine::MainSpaceCraftInit, static_cast<battle::SpaceshipPropertyComp*>(&craft));
    EventMgr::Dispatch(EventDefine::UI_BtnPlay);
    Steps(25);
    for (int i : {1, 3}) panel->CardClick(i);
    panel->ChangeForceShield(0.62f);
    EventMgr::Dispatch(EventDefine::PickUpItem, 0, 1285);
    for (int i = 0; i < 7; ++i) EventMgr::Dispatch(EventDefine::UI_StoreShake);
    EventMgr::Dispatch(EventDefine::JumpGateEnter, true);
    Steps(4);
    // Tapped last, so that just the second and a half of Shot passes before the picture and the
    // search is still recent.
    Tap("RelicFloating", "RaderBtn");
  }
};

// At 1080 by 2400 the screen is 9 by 20, taller than the default 9 by 16 of 540 by 960.
struct TallModeShots : ModeShots {
  TallModeShots() : ModeShots({1080, 2400}) {}
};

TEST_F(ModeShots, TheExplorationTab) {
  auto& doc = *archives->Data();
  doc.mutable_mplayer()->set_curlevelid(801);  // the relic trial still locked
  doc.mutable_mplayer()->set_curinfiniteid(137);
  // Two of five entries used leave three, and one of two sweeps used leaves one, so both counters
  // show a partly spent day.
  doc.mutable_mhangup()->set_infinitenum(2);
  doc.mutable_mplayer()->set_infinitesweepnum(1);
  UIExtension::OpenUI<ExploreWin>();
  Shot("mode_explore.png");
}

TEST_F(ModeShots, TheEndlessSettlement) {
  UIExtension::OpenUI<InfiniteSettlementWin>(battle::InfiniteSettInfo{137, 12, 2418, 356000, 1204500});
  Shot("mode_infinite.png");
}

TEST_F(ModeShots, TheMineSettlementWithItsTreasures) {
  battle::MineSettInfo record{806, 48200, 96100, {}};
  // Odd positions take ids from the 20000s and even ones from the 30000s to mix the kinds: i = 3
  // gives 20004 and i = 4 gives 34001, with i also the quality from 0 to 6.
  for (int i = 0; i < 7; ++i)
    record.ListRewardItemInfo.emplace_back(i % 2 ? 20001 + i : 30001 + 1000 * (i % 6), i, 1, 1);
  UIExtension::OpenUI<MineSettlementWin>(record);
  Shot("mode_mine.png");
}

TEST_F(ModeShots, TheOilSettlement) {
  // The settlement takes its title from the level selected here, so it is set before the window
  // opens.
  models->scene.SelLevelID = 30203;
  UIExtension::OpenUI<OilSettlementWin>(battle::OilSettInfo{true, 212, 22000, 31000});
  Shot("mode_oil.png");
}

TEST_F(ModeShots, TheRelicDifficultyWithItsBonusCards) {
  UIExtension::Register<RelicDiffcultDlg>();
  UIExtension::OpenUI<RelicDiffcultDlg>();
  Steps(0.3f);
  // The result of a verified video is dispatched by hand, which is what makes the bonus cards
  // appear.
  EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, eAdIndex::RelicAddProp, eAdResultType::RewardVerify,
                     0, 0);
  Shot("mode_relic_difficulty.png");
}

TEST_F(ModeShots, TheTransmitOfferAfterALostRelicRun) {
  battle::WorldRelicInfo run;
  run.iUI_Settlement = 1;
  for (int i = 0; i < 7; ++i)
    run.ListRewardItemInfo.emplace_back(i % 2 ? 20001 + i : 30001 + 1000 * (i % 6), i, 1, 1);
  UIExtension::OpenUI<TransmitResDlg>(run);
  Shot("mode_relic_transmit.png");
}

TEST_F(ModeShots, TheJoystickCharging) {
  UIExtension::OpenUI<ControllerHud>();
  Steps(0.3f);
  auto* hud = UIExtension::GetUI<ControllerHud>();
  ASSERT_NE(hud, nullptr);
  hud->OnInputTouch(true, {700, 520});
  // Twelve ticks of 0.1 s hold the finger 60 by 40 units from where it landed. Save is called
  // directly, as Shot would step the world for another 1.5 s.
  for (int i = 0; i < 12; ++i) hud->Tick(0.1f, {760, 560});
  Save("mode_relic_stick.png");
}

TEST_F(ModeShots, TheRelicSettlement) {
  battle::WorldRelicInfo run;
  run.iUI_Settlement = 2;
  for (int i = 0; i < 7; ++i)
    run.ListRewardItemInfo.emplace_back(i % 2 ? 21001 + i : 31001 + 1000 * (i % 5), i, 1, 1);
  UIExtension::OpenUI<RelicSettlementWin>(run);
  Shot("mode_relic_settlement.png");
}

TEST_F(ModeShots, TheRelicRunPanel) {
  RelicRunUnderway();
  Shot("mode_relic_panel.png");
}

TEST_F(ModeShots, TheRelicRunsCardList) {
  RelicRunUnderway();
  UIExtension::Register<EquipPropDlg>();
  // The list shows the shop of the run panel, so that panel has to be open first.
  UIExtension::OpenUI<EquipPropDlg>(UIExtension::GetUI<RelicFloating>()->Shop());
  Shot("mode_relic_cards.png");
}

TEST_F(TallModeShots, TheRelicRunPanelOnATallPhone) {
  RelicRunUnderway();
  Shot("mode_relic_panel_tall.png");
}

}  // namespace
}  // namespace kestrune
