// Pictures of the club's and the daily windows, drawn as the game draws them, for a look:
// build/club_<window>.png at half the canvas size.

#include "../common/ui_pictures.h"
#include "club_fixture.h"
#include "ui/club/club_win.h"
#include "ui/club/daily_dlgs.h"
#include "ui/club/gift_bag_win.h"
#include "ui/club/loot_dlgs.h"
#include "ui/club/patrol_dlg.h"
#include "ui/club/privacy_dlg.h"
#include "ui/club/rank_dlg.h"
#include "ui/club/setting_win.h"
#include "ui/hub/hub_state.h"

namespace kestrune {
namespace {

// The constructor hands the world's UI root to the picture helper, so the pictures show the
// windows the tests open.
struct ClubShots : testing_support::ClubWorld, testing_support::UiPictures {
  ClubShots() : UiPictures({"items", "kit", "icons", "club", "hub", "backdrops"}) { AddRoot(ui); }
  // Steps before saving, so that the picture shows a window after its opening and not in its first
  // frame.
  void Shot(const std::string& name) {
    Steps(2);
    Save("club_" + name + ".png");
  }
  // Closes the mask and the reward popup as well as W, since either one left open would cover the
  // next window's picture.
  template <class W>
  void Picture(const std::string& name, std::any arg = {}) {
    UIExtension::OpenUI<W>(std::move(arg));
    Shot(name);
    UIExtension::CloseUI<W>();
    UIExtension::CloseUI<MaskWin>();
    UIExtension::CloseUI<RewardDlg>();
    Step();
  }
};

TEST_F(ClubShots, EveryWindow) {
  hub::SetEnabled(eEnableUI::AutoSkill, 1);
  models->bag.ChangeBasicRes(eItemType::NormalKey, 12, false, false);
  models->tasks.GetArchTaskInfo(3).set_num(1);
  models->tasks.GetArchTaskInfo(6).set_num(230);
  (*archives->Data()->mutable_machievement()->mutable_dicachievement())[2].set_value(7);
  (*archives->Data()->mutable_machievement()->mutable_dicachievement())[1].set_value(4);
  models->hangUp.ArchHangup().set_patroltime(kNow - 5000);
  Picture<ClubWin>("club");
  // Opened directly and not through Picture, because the window must stay open over the next three
  // pictures.
  UIExtension::OpenUI<ClubWin>();
  Step();
  models->club.m_ArchClub().set_normalcount(8);
  models->club.m_ArchClub().set_prefectcount(3);
  // The counts were written straight to the archive, so the open window is told to show them.
  EventMgr::Dispatch(EventDefine::UI_RefreshClub);
  Shot("club_bought");                                    // the day's free draws are used
  Node("ClubWin", "SVClub/Content")->position.y += 1160;  // the offers below the boxes
  Shot("offers");
  Tap("ClubWin", "TogMarket");
  Shot("market");
  UIExtension::CloseUI<ClubWin>();
  Step();
  Picture<LootBoxDlg>("loot_box", RewardItemInfo(100, 4, 1, 1));
  std::vector<RewardItemInfo> ten;
  // Ids run from 100 to 106 and then start over: i = 7 gives 100 again.
  for (int i = 0; i < 10; ++i) ten.emplace_back(100 + i % 7, i % 7, 1, 1);
  Picture<LootTenDlg>("loot_ten", ten);
  Picture<RewardDlg>("reward", std::vector<RewardItemInfo>{{1, 7, 0, 12000}, {2, 7, 0, 6000}, {7, 7, 0, 30}});
  Picture<VideoRewardDlg>("video_reward", std::vector<RewardItemInfo>{{1, 7, 0, 50000}});
  Picture<TaskDlg>("task");
  Picture<AchievementDlg>("achievement");
  Picture<SignInDlg>("signin");
  Picture<PatrolDlg>("patrol");
  Picture<SettingWin>("setting");
  Picture<PrivacyDlg>("privacy");
  Picture<GiftBagWin>("gift");
  UIExtension::OpenUI<RankDlg>();
  Step();
  std::vector<RankItemInfo> rows;
  // Scores fall with the rank, from 100000 for the first row to 12500 for the eighth.
  for (int i = 1; i <= 8; ++i) rows.emplace_back("u", i, "星枢守望者" + std::to_string(i), 100000.0 / i);
  std::vector<RankItemInfo*> list;
  // The event carries pointers into rows, so the addresses are taken only once rows is full; a
  // later emplace_back could move its elements.
  for (auto& r : rows) list.push_back(&r);
  // Rank 5 with 20000 agrees with the fifth row, 100000 / 5.
  RankItemInfo own("me", 5, "本地玩家", 20000);
  EventMgr::Dispatch(EventDefine::Sdk_GetStatisticsOk, list, list, &own, &own);
  Shot("rank");
}

}  // namespace
}  // namespace kestrune
