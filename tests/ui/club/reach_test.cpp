// Every window of the club and the daily features opens from a tap in the hub.
#include "club_fixture.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/level/battlefield_win.h"
#include "ui/hub/main_win.h"

namespace kestrune {
namespace {

struct Reach : testing_support::ClubWorld {};

TEST_F(Reach, TheSideButtonsAndTheClubTabOpenTheirWindows) {
  // The ranking list is switched on before the window opens, since its button is one of those
  // tapped below.
  hub::SetEnabled(eEnableUI::RankingList, 1);
  UIExtension::OpenUI<BattlefieldWin>();
  Steps(0.3f);
  // Each pair is a button's node name and the class name of the window it should open, which lets
  // one loop look the windows up by string.
  for (auto [button, window] : {std::pair{"BtnSetting", "SettingWin"},
                                {"Btn_Patrol", "PatrolDlg"},
                                {"BtnGiftBag", "GiftBagWin"},
                                {"BtnRanking", "RankDlg"},
                                {"BtnSignin", "SignInDlg"},
                                {"BtnAchievement", "AchievementDlg"},
                                {"BtnTask", "TaskDlg"}}) {
    Node("BattlefieldWin", button)->Get<widgets::Button>()->Click();
    Steps(0.3f);
    // A failed check does not end the loop, so the button's name in the message tells which one
    // opened nothing.
    EXPECT_NE(UIExtension::GetUI(window), nullptr) << button;
    UIExtension::CloseUI(window);
    // The mask is closed along with the window, so that neither is left over when the next button
    // is clicked.
    UIExtension::CloseUI<MaskWin>();
    Steps(0.2f);
  }
  hub::SetEnabled(eEnableUI::Club, 1);
  UIExtension::OpenUI<MainWin>();
  Steps(0.5f);
  Tap("MainWin", "Club_Tog");
  Steps(0.5f);
  EXPECT_NE(UIExtension::GetUI("ClubWin"), nullptr);
  // With the club window up, the mask has to be gone again.
  EXPECT_EQ(UIExtension::GetUI<MaskWin>(), nullptr);
}

}  // namespace
}  // namespace kestrune
