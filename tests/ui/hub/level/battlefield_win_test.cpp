/*
 * Runs the level page without a display and checks what the player would see and what the game
 * would be told. LevelPage starts each test from a new game, then the tests edit the archive
 * through Player(), open the page and drive it by taps or events. Results come back by two ways:
 * node state read from the window tree, and the scene changes and tracking events that listeners
 * record. The archive must be edited before Open, which builds the page from it, and frames must
 * be stepped after opening or closing so that windows settle.
 */
#include "ui/hub/level/battlefield_win.h"

#include <filesystem>

#include "../hub_fixture.h"
#include "config/config_manager.h"
#include "core/events/event_define.h"
#include "core/utils/tools_utils.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/level/level_info_dlg.h"
#include "ui/hub/level/level_panel.h"
#include "ui/hub/level/mine_field.h"
#include "ui/hub/start_win.h"

namespace kestrune {

// A settlement left open by a battle.
struct LevelVictoryWin : UIBase {
  LevelVictoryWin() {
    uiFormAssetName = "UI/Win";
    uiGroupName = "Dialog";
  }
};

namespace {

// Members are destroyed in reverse order, so heard goes before scenes and tracked, the two lists
// its listeners write to.
struct LevelPage : testing_support::HubWorld {
  std::vector<std::pair<int, int>> scenes;
  std::vector<std::string> tracked;
  Scope heard;

  LevelPage() {
    UIExtension::Register<LevelVictoryWin>();
    // The selection is static and outlives a test. Without the reset, the level picked in one test
    // would be remembered by the page of the next.
    UI_LevelPanel::SelLevelID = 0;
    NewGame();
    Listen(heard, EventDefine::SceneChange,
           [this](int32_t type, int32_t level) { scenes.emplace_back(type, level); });
    Listen(heard, EventDefine::Sdk_TrackEvent,
           [this](std::string name, std::string json) { tracked.push_back(name + " " + json); });
  }
  GArch::ArchPlayer& Player() { return *archives->Data()->mutable_mplayer(); }
  BattlefieldWin& Open() {
    UIExtension::OpenUI<BattlefieldWin>();
    Steps(0.3f);
    auto* win = UIExtension::GetUI<BattlefieldWin>();
    EXPECT_NE(win, nullptr);
    return *win;
  }
  std::string Button(int i, const char* child) const { return "BtnLevel" + std::to_string(i) + "/" + child; }
  // A child that is missing or sits under an inactive parent counts as not shown, so a false
  // result alone doesn't prove that the node exists.
  bool ButtonShows(int i, const char* child) const {
    scene::Node* b = Node("BattlefieldWin", "BtnLevel" + std::to_string(i));
    scene::Node* c = b ? b->FindDeep(child) : nullptr;
    return c && c->ActiveInHierarchy();
  }
  // Each visible star adds one through the bool conversion, giving 0 to 3.
  int StarsOf(int i) const {
    int n = 0;
    for (const char* star : {"Star0", "Star1", "Star2"}) n += ButtonShows(i, star);
    return n;
  }
  // Sends the click event with a full level id instead of a button index, so a test can pick a
  // locked level directly.
  void Select(int level) { EventMgr::Dispatch(EventDefine::UI_LevelBtnClick, level); }
};

// Level ids are the chapter times 100 plus a position from 1 to 5, so current level 203 opens
// chapter 2 with buttons 201 to 205. Button indexes start at 0, which puts 203 at index 2 and the
// locked levels 204 and 205 at 3 and 4.
TEST_F(LevelPage, TheChapterOfTheCurrentLevelShowsLocksStarsAndTheSelection) {
  Player().set_curlevelid(203);
  (*Player().mutable_levelinfos())[201].set_starnum(2);
  (*Player().mutable_levelinfos())[202].set_starnum(0);
  (*Player().mutable_levelinfos())[203].set_starnum(-1);
  BattlefieldWin& page = Open();
  EXPECT_EQ(page.LevelId, 203);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page.LevelPanel()->Buttons()[i]->LevelID, 201 + i);
    EXPECT_EQ(ButtonShows(i, "ImgLock"), i >= 3);
    EXPECT_EQ(ButtonShows(i, "LevelText"), i < 3);
    EXPECT_EQ(ButtonShows(i, "SelectImg"), i == 2);
  }
  // The stars shown are starnum plus one: 2 gives three stars, 0 gives one, and -1, a level
  // without a win, gives none.
  EXPECT_EQ(StarsOf(0), 3);
  EXPECT_EQ(StarsOf(1), 1);
  EXPECT_EQ(StarsOf(2), 0);  // only lost so far
  EXPECT_EQ(Text("BattlefieldWin", "BtnLevel2/LevelText"), "3");
  EXPECT_EQ(Text("BattlefieldWin", "TextTitle"), config->Tables().TbLevelMapData().Get(203).Name);
  EXPECT_TRUE(Shown("BattlefieldWin", "ButPrev"));
  EXPECT_FALSE(Shown("BattlefieldWin", "ButNext"));
  EXPECT_TRUE(Shown("BattlefieldWin", "Btn_Start"));

  // A level past the current one can still be selected, which moves the highlight, but the start
  // button goes away.
  Select(204);
  EXPECT_FALSE(Shown("BattlefieldWin", "Btn_Start"));
  EXPECT_TRUE(ButtonShows(3, "SelectImg"));
  Tap("BattlefieldWin", "ButPrev");
  EXPECT_EQ(page.LevelId, 101);
  EXPECT_TRUE(Shown("BattlefieldWin", "ButNext"));
  // 105 lies before the current 203, so it can be started although the test gave it no level
  // record.
  Select(105);
  EXPECT_TRUE(Shown("BattlefieldWin", "Btn_Start"));
  Tap("BattlefieldWin", "ButNext");
  EXPECT_EQ(page.LevelId, 201);  // paging selects a chapter's first level
}

TEST_F(LevelPage, TheSelectionOutlivesThePageUntilThePlayerMovesOn) {
  Player().set_curlevelid(203);
  Open();
  Select(205);
  UIExtension::CloseUI<BattlefieldWin>();
  Steps(0.2f);
  BattlefieldWin& again = Open();
  // The remembered 205 wins over the current level 203, even though it is still locked and can't
  // be started.
  EXPECT_EQ(again.LevelId, 205);
  EXPECT_FALSE(Shown("BattlefieldWin", "Btn_Start"));
  UIExtension::CloseUI<BattlefieldWin>();
  Steps(0.2f);
  Player().set_curlevelid(204);  // a first win of 203
  // This flag makes the next opening follow the current level. With it the page goes to 204
  // instead of the remembered 205.
  models->mainPlayer.m_bNextLevel = true;
  EXPECT_EQ(Open().LevelId, 204);
}

// The number in each case is the tutorial chapter, not the level's chapter: both start level 101,
// and only the second brings up the mask.
TEST_F(LevelPage, StartingALevelChangesTheSceneAndClosesThePage) {
  struct Case {
    int chapter;
    bool mask;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.chapter);
    // Both cases share one fixture, and the checks compare whole lists, so the records of the
    // first case must go before the second.
    scenes.clear();
    tracked.clear();
    archives->Data()->mutable_mguide()->set_curguideid(c.chapter);
    Open();
    EventMgr::Dispatch(EventDefine::GuideBattleEnter);  // the tutorial starts it as the button would
    Step();
    EXPECT_EQ(scenes, (std::vector<std::pair<int, int>>{{1, 101}}));
    EXPECT_EQ(tracked, (std::vector<std::string>{R"(#PlayLevel {"#PlayLevleID":"101"})"}));
    EXPECT_EQ(UIExtension::GetUI<BattlefieldWin>(), nullptr);
    EXPECT_EQ(UIExtension::GetUI<MaskWin>() != nullptr, c.mask);
    UIExtension::CloseUI<MaskWin>();
    Step();
  }
}

TEST_F(LevelPage, OpeningTidiesUpAfterABattleAndKeepsTheRecoveryFileOfTheRunsStart) {
  UIExtension::OpenUI<LevelVictoryWin>();
  UIExtension::OpenUI<StartWin>();
  Steps(0.3f);
  Open();
  EXPECT_EQ(UIExtension::GetUI<LevelVictoryWin>(), nullptr);
  EXPECT_NE(UIExtension::GetUI<StartWin>(), nullptr);  // the first chapter keeps the title
  EXPECT_TRUE(std::filesystem::exists(archives->Paths().recover));
  EXPECT_TRUE(std::filesystem::exists(archives->Paths().copy));

  // Both files are removed so that whatever exists after the second opening must have been written
  // since.
  std::filesystem::remove(archives->Paths().recover);
  std::filesystem::remove(archives->Paths().copy);
  archives->Data()->mutable_mguide()->set_curguideid(2);
  Player().set_curlevelid(102);  // past the first battle, which a start from the title goes back to
  UIExtension::CloseUI<BattlefieldWin>();
  Steps(0.2f);
  Open();
  // Opening the page again later in the run writes the copy but not the recovery file, which
  // therefore keeps the state from the run's start.
  EXPECT_FALSE(std::filesystem::exists(archives->Paths().recover));
  EXPECT_TRUE(std::filesystem::exists(archives->Paths().copy));
  EXPECT_EQ(UIExtension::GetUI<StartWin>(), nullptr);
}

// The meaning of a level's value depends on its star number. At -1 it is the time survived in
// seconds, so 203.7 reads 03:23 with the fraction dropped; after a win it is the shield left in
// percent, so 62 reads 62%.
TEST_F(LevelPage, TheLevelInformationPreviewsTheTiersAndTheBestResult) {
  Player().set_curlevelid(203);
  (*Player().mutable_levelinfos())[202].set_starnum(-1);
  (*Player().mutable_levelinfos())[202].set_value(203.7f);
  Open();
  Select(202);
  Tap("BattlefieldWin", "BtnLevel1");  // the selected button opens the preview
  Steps(0.3f);
  auto* dlg = UIExtension::GetUI<LevelInfoDlg>();
  ASSERT_NE(dlg, nullptr);
  EXPECT_EQ(Text("LevelInfoDlg", "TextInformation"), "坚持时间03:23");
  EXPECT_TRUE(Shown("LevelInfoDlg", "Btn_Go"));
  const auto& row = config->Tables().TbLevelMapData().Get(202);
  int filled = 0;
  // A reward slot counts as filled when its first number is above zero, and the preview must show
  // one cell for each filled slot.
  for (const auto* slot : {&row.Reward1, &row.Reward2, &row.Reward3, &row.Reward4}) filled += (*slot)[0] > 0;
  ASSERT_EQ(static_cast<int>(dlg->NormalReward->Cells().size()), filled);
  EXPECT_FLOAT_EQ(dlg->NormalReward->Cells()[0]->TransformRoot()->Get<widgets::Rect>()->AnchoredPosition().x,
                  180);

  (*Player().mutable_levelinfos())[202].set_starnum(1);
  (*Player().mutable_levelinfos())[202].set_value(62);
  UIExtension::CloseUI<LevelInfoDlg>();
  Steps(0.3f);
  // Opens the preview by level id without going through the page, because 205 is locked for a
  // player at 203.
  UIExtension::OpenUI<LevelInfoDlg>(205);
  Steps(0.3f);
  EXPECT_FALSE(Shown("LevelInfoDlg", "Btn_Go"));  // not reached yet
  EXPECT_FALSE(Shown("LevelInfoDlg", "TextInformation"));
  UIExtension::CloseUI<LevelInfoDlg>();
  Steps(0.3f);
  UIExtension::OpenUI<LevelInfoDlg>(202);
  Steps(0.3f);
  EXPECT_EQ(Text("LevelInfoDlg", "TextInformation"), "防御罩剩余62%");
  Tap("LevelInfoDlg", "Btn_Go");
  Step();
  EXPECT_EQ(scenes, (std::vector<std::pair<int, int>>{{1, 202}}));
  EXPECT_NE(UIExtension::GetUI<MaskWin>(), nullptr);  // whatever the chapter
  EXPECT_EQ(UIExtension::GetUI<BattlefieldWin>(), nullptr);
}

// Follows field 2, the one offered in chapter 2, through its states: unconquered with only the
// explore button, state 0 with only the upgrade button, then state 1 once the first upgrade is
// paid.
TEST_F(LevelPage, AMineFieldIsConqueredThenUpgradedAndOffersItselfOnlyFromItsChapter) {
  Player().set_curlevelid(203);
  BattlefieldWin& page = Open();
  UI_MineField& entry = *page.MineField();
  const auto& row = config->Tables().TbMineFieldData().Get(2);
  EXPECT_EQ(Text("BattlefieldWin", "TextMineNum"), "0/" + std::to_string(row.MaxLevel));
  EXPECT_TRUE(Shown("BattlefieldWin", "Btn_Explore"));
  EXPECT_FALSE(Shown("BattlefieldWin", "UpgradeRoot"));

  entry.m_MFinfo->set_state(0);  // the oil-field battle was won
  // The state was changed behind the page's back, so the event is needed to make the entry redraw.
  EventMgr::Dispatch(EventDefine::UI_ResetMineField, 2);
  EXPECT_FALSE(Shown("BattlefieldWin", "Btn_Explore"));
  EXPECT_TRUE(Shown("BattlefieldWin", "UpgradeRoot"));
  EXPECT_EQ(Text("BattlefieldWin", "TextEnergy"), ToolsUtils::AmountText(static_cast<int64_t>(row.Res1)));

  Tap("BattlefieldWin", "Btn_Upgrade");
  // Tips pass through the message window, so frames must run before the text reaches the list.
  Steps(0.6f);
  EXPECT_EQ(tips.back(), "升级所需资源不足！");
  EXPECT_EQ(entry.m_MFinfo->level(), 0);
  // Gives exactly the price of one upgrade, which is why the energy held must be 0 afterwards.
  models->bag.ChangeBasicRes(row.Res1, row.Res2, 0, false, false);
  Tap("BattlefieldWin", "Btn_Upgrade");
  EXPECT_EQ(entry.m_MFinfo->level(), 1);
  EXPECT_EQ(entry.m_MFinfo->state(), 1);
  EXPECT_EQ(models->bag.BasicRes().menergy(), 0);
  EXPECT_EQ(Text("BattlefieldWin", "TextMineNum"), "1/" + std::to_string(row.MaxLevel));

  Tap("BattlefieldWin", "Btn_Explore");
  Step();
  // The level sent is 30202, for field 2 at level 1.
  EXPECT_EQ(scenes, (std::vector<std::pair<int, int>>{{6, 30001 + 200 + 1}}));
  EXPECT_EQ(UIExtension::GetUI<BattlefieldWin>(), nullptr);

  UIExtension::OpenUI<OilDlg>();
  Steps(0.3f);
  // The tip says that this field opens in chapter 4. The player is in chapter 2, so neither
  // exploring nor upgrading is offered.
  EXPECT_EQ(Text("OilDlg", "Btn_MineField1/TextTip"), "第4章开放");
  EXPECT_FALSE(Shown("OilDlg", "Btn_MineField1/Btn_Explore"));
  EXPECT_FALSE(Shown("OilDlg", "Btn_MineField1/UpgradeRoot"));
}

}  // namespace
}  // namespace kestrune
