/*
 * Checks two reward windows: one lists rewards and can offer a video that doubles them, the other
 * is itself an offer that pays its list for a video. A test opens a window with RewardItemInfo
 * entries, sends it results through Video() under an ad placement, and reads balances and nodes
 * back. Opening a window pays nothing here, so a balance that moves comes from a verified video.
 */
#include "ui/club/reward_dlg.h"

#include "club_fixture.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"

namespace kestrune {
namespace {

struct Rewards : testing_support::ClubWorld {
  RewardDlg& Open(std::vector<RewardItemInfo> list) {
    UIExtension::OpenUI<RewardDlg>(std::move(list));
    Step();
    auto* dlg = UIExtension::GetUI<RewardDlg>();
    EXPECT_NE(dlg, nullptr);
    return *dlg;
  }
};

TEST_F(Rewards, AVideoDoublesTheRewardsOnceAndLeavesTheCardsAlone) {
  // The first number is the item and the last its count: item 1 pays into menergy, while item 12
  // is the card whose count must not be doubled.
  RewardDlg& dlg = Open({{1, 7, 0, 500}, {12, 7, 0, 1}});
  dlg.ShowBtnVideo(true);
  // Read before the videos, so that a card granted by mistake would show as a difference.
  int64_t cards = models->hangUp.ArchHangup().addpatrol();
  // Skipped and failed videos, and results of other placements, grant nothing.
  Video(eAdIndex::RewardDlg, eAdResultType::SkippedVideo);
  Video(eAdIndex::RewardDlg, eAdResultType::VideoError);
  Video(eAdIndex::Task, eAdResultType::RewardVerify);
  EXPECT_EQ(Res().menergy(), 0);
  EXPECT_TRUE(Shown("RewardDlg", "BtnVideo"));

  Tap("RewardDlg", "BtnVideo");
  Video(eAdIndex::RewardDlg, eAdResultType::RewardVerify);
  Video(eAdIndex::RewardDlg, eAdResultType::RewardVerify);  // a late second answer
  // The list was not paid on opening, so the balance gains just the extra 500, while the cell
  // shows the doubled 500 + 500 = 1000.
  EXPECT_EQ(Res().menergy(), 500);
  EXPECT_EQ(models->hangUp.ArchHangup().addpatrol(), cards);
  EXPECT_FALSE(Shown("RewardDlg", "BtnVideo"));
  EXPECT_EQ(dlg.ListRewardItem[0]->TransformRoot()->FindDeep("Text_Number")->Get<widgets::Label>()->text(),
            "1000");
}

TEST_F(Rewards, ClosingWaitsForTheCellsAndTheVideoOfferIsHiddenUnlessAsked) {
  RewardDlg& dlg = Open({{1, 7, 0, 5}, {2, 7, 0, 5}, {4, 7, 0, 5}});
  EXPECT_FALSE(Shown("RewardDlg", "BtnVideo"));
  // The close button stays locked while the cells appear; half a second is enough for these three.
  EXPECT_FALSE(Node("RewardDlg", "Button_Close")->Get<widgets::Button>()->interactable());
  Steps(0.5f);
  EXPECT_TRUE(Node("RewardDlg", "Button_Close")->Get<widgets::Button>()->interactable());
  EXPECT_FLOAT_EQ(Node("RewardDlg", "Popup")->Get<widgets::Rect>()->size.y, 550);  // one row, no offer
  Video(eAdIndex::RewardDlg, eAdResultType::RewardVerify);                         // not offered: nothing
  EXPECT_EQ(Res().menergy(), 0);
  Tap("RewardDlg", "Button_Close");
  Step();
  EXPECT_EQ(UIExtension::GetUI<RewardDlg>(), nullptr);
  (void)dlg;

  // The panel wraps its rows, and grows under the hint for the video button.
  RewardDlg& two_rows = Open(std::vector<RewardItemInfo>(8, {1, 7, 0, 5}));  // four to a row
  // Eight cells make two rows, and the second row adds 216 to the one-row height of 550.
  EXPECT_FLOAT_EQ(Node("RewardDlg", "Popup")->Get<widgets::Rect>()->size.y, 766);
  two_rows.ShowBtnVideo(true);
  // The offer adds another 144: 766 + 144 = 910.
  EXPECT_FLOAT_EQ(Node("RewardDlg", "Popup")->Get<widgets::Rect>()->size.y, 910);
  EXPECT_FLOAT_EQ(Node("RewardDlg", "TextTap")->Get<widgets::Rect>()->AnchoredPosition().y, 200);
}

TEST_F(Rewards, TheVideoOfferGrantsOnlyForAVerifiedVideoAndClosesOnAnyResult) {
  UIExtension::OpenUI<VideoRewardDlg>(std::vector<RewardItemInfo>{{2, 7, 0, 3000}});
  Step();
  // Any result ends this offer, so a skipped video closes the window and leaves the metal at 0.
  Video(eAdIndex::VideoReward, eAdResultType::SkippedVideo);
  Step();
  EXPECT_EQ(UIExtension::GetUI<VideoRewardDlg>(), nullptr);
  EXPECT_EQ(Res().mmetal(), 0);

  // The first result closed the window, so the paid case needs a new one.
  UIExtension::OpenUI<VideoRewardDlg>(std::vector<RewardItemInfo>{{2, 7, 0, 3000}});
  Step();
  Tap("VideoRewardDlg", "BtnVideo");
  Video(eAdIndex::VideoReward, eAdResultType::RewardVerify);
  Step();
  EXPECT_EQ(Res().mmetal(), 3000);
  EXPECT_EQ(UIExtension::GetUI<VideoRewardDlg>(), nullptr);
}

}  // namespace
}  // namespace kestrune
