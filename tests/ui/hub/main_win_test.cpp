/*
 * Checks the hub's tab bar: which tabs are unlocked, which window each one opens, and how the
 * level display reacts. Unlock flags, the tutorial chapter and the player's level are set first,
 * because opening MainWin picks the tab and the locks from them. Flags changed while it is open
 * need an event to take effect.
 */
#include "ui/hub/main_win.h"

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "hub_fixture.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/hub_state.h"
#include "ui/modes/explore_win.h"

namespace kestrune {

namespace {

struct Hub : testing_support::HubWorld {
  Hub() {
    UIExtension::Register<ExploreWin>();
    NewGame();
  }
  MainWin& Open() {
    UIExtension::OpenUI<MainWin>();
    Steps(0.3f);
    auto* win = UIExtension::GetUI<MainWin>();
    EXPECT_NE(win, nullptr);
    return *win;
  }
  // Indexes follow ToggleNames: 2 is the story levels and 3 is exploration.
  widgets::Toggle* Tab(int i) const {
    return Node("MainWin", std::string(MainWin::ToggleNames[i]))->Get<widgets::Toggle>();
  }
  GArch::ArchGuide& Guide() { return *archives->Data()->mutable_mguide(); }
};

TEST_F(Hub, ANewGameOpensTheStoryLevelsWithTheOtherTabsLocked) {
  Open();
  EXPECT_NE(UIExtension::GetUI("BattlefieldWin"), nullptr);
  EXPECT_TRUE(Tab(2)->is_on());
  for (int i : {0, 1, 3, 4}) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Tab(i)->interactable());
    EXPECT_FALSE(Tab(i)->is_on());
    EXPECT_EQ(Node("MainWin", std::string(MainWin::ToggleNames[i]))
                  ->FindDeep("Background")
                  ->Get<widgets::Image>()
                  ->color,
              GameDef::DisableColorGray);
  }
  EXPECT_EQ(Text("MainWin", "LevelText"), "1");
}

TEST_F(Hub, TheLevelUpGlowFlaresAndIsGoneWithinASecond) {
  Open();
  scene::Node* glow = Node("MainWin", "ImgEffect");
  for (auto rise : {EventDefine::RoleLevelUpgrade, EventDefine::RoleBreakThrough}) {
    EventMgr::Dispatch(rise);
    // The second rise comes 0.6 s after the first, and the glow must still be on 0.6 s later, 1.2
    // s after the first. Another 0.6 s then ends it, so the flare was timed from the second rise.
    Steps(0.2f);
    EXPECT_TRUE(glow->active_self());
    Steps(0.4f);
    EventMgr::Dispatch(rise);  // a second rise restarts the flare rather than cutting it short
    Steps(0.6f);
    EXPECT_TRUE(glow->active_self());
    Steps(0.6f);
    EXPECT_FALSE(glow->active_self());
  }
}

TEST_F(Hub, PastTheSecondChapterTheMaskGoesOnceTheLevelsAreOpen) {
  Guide().set_curguideid(3);
  // The mask is opened before the hub, as if left over from a scene change, so that its removal
  // can only come from the opening.
  UIExtension::OpenUI<MaskWin>();
  Open();
  EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
}

TEST_F(Hub, ExplorationOpensByItselfAboveLevel400) {
  // One level on each side of the limit. The ranking list unlocks along with the tab, and closing
  // the hub lets the second pass build it afresh.
  for (int level : {305, 401}) {
    SCOPED_TRACE(level);
    archives->Data()->mutable_mplayer()->set_curlevelid(level);
    Open();
    EXPECT_EQ(Tab(3)->interactable(), level > 400);
    EXPECT_EQ(hub::IsEnabled(eEnableUI::RankingList), level > 400);
    UIExtension::CloseUI<MainWin>();
    Steps(0.2f);
  }
}

TEST_F(Hub, OnlyTheFirstFiveUnlockFlagsAreTabs) {
  Open();
  // Flags from 5 upwards have no toggle, so their events must leave the four locked tabs alone.
  for (int flag = 5; flag < static_cast<int>(eEnableUI::Count); ++flag) {
    hub::SetEnabled(static_cast<eEnableUI>(flag), 1);
    EventMgr::Dispatch(EventDefine::GuideEnableUI, flag);
  }
  for (int i : {0, 1, 3, 4}) EXPECT_FALSE(Tab(i)->interactable());
  // Storing the flag and announcing it are separate steps; the event carries the tab's index and
  // makes the open window refresh.
  hub::SetEnabled(eEnableUI::Explore, 1);
  EventMgr::Dispatch(EventDefine::GuideEnableUI, 3);
  EXPECT_TRUE(Tab(3)->interactable());
  EXPECT_EQ(Node("MainWin", "Explore_Tog")->FindDeep("Text (TMP)")->Get<widgets::Label>()->color,
            glm::vec4(1));
}

TEST_F(Hub, ChangingTabsShowsAWaitMaskButTheCurrentTabDoesNot) {
  // Set before opening, so the tab is already usable when the window is built.
  hub::SetEnabled(eEnableUI::Explore, 1);
  Open();
  Tap("MainWin", "BattleField_Tog");
  Step();
  EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
  Tap("MainWin", "Explore_Tog");
  // The mask is there straight after the tap, before a frame has run, while the exploration window
  // is only checked a frame later.
  EXPECT_NE(UIExtension::GetUI<MaskWin>(), nullptr);
  Step();
  EXPECT_NE(UIExtension::GetUI<ExploreWin>(), nullptr);
  EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);         // the new tab takes it away
  EXPECT_EQ(UIExtension::GetUI("BattlefieldWin"), nullptr);  // the tabs are exclusive
}

TEST_F(Hub, AModeSettlementComesBackToExploration) {
  hub::SetEnabled(eEnableUI::Explore, 1);
  models->runTime.OpenMainUI = true;
  Open();
  EXPECT_TRUE(Tab(3)->is_on());
  EXPECT_NE(UIExtension::GetUI<ExploreWin>(), nullptr);
  EXPECT_EQ(UIExtension::GetUI("BattlefieldWin"), nullptr);
  // The request is used up by the opening, so it doesn't redirect later ones.
  EXPECT_FALSE(models->runTime.OpenMainUI);
}

TEST_F(Hub, AtTheTopLevelTheLingqiBarIsFullAndShowsTheLingqiHeld) {
  // At the maximum level there is no next one to measure against, so the bar is fixed at 1 and the
  // text gives the plain amount.
  archives->Data()->mutable_mrole()->set_level(GameDef::m_MaxRoleLevel);
  archives->Data()->mutable_mrole()->set_lingqi(12345);
  Open();
  EXPECT_FLOAT_EQ(Node("MainWin", "LevelProgress")->Get<widgets::Slider>()->value(), 1);
  EXPECT_EQ(Text("MainWin", "TextLevelPro"), "12345");
}

}  // namespace
}  // namespace kestrune
