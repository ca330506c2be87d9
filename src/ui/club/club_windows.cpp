/*
 * Registers the windows of this folder with UIExtension, which other code then uses to open and
 * close them by type.
 */
#include "ui/club/club_windows.h"

#include "core/ui/ui_extension.h"
#include "ui/club/club_win.h"
#include "ui/club/daily_dlgs.h"
#include "ui/club/gift_bag_win.h"
#include "ui/club/loot_dlgs.h"
#include "ui/club/patrol_dlg.h"
#include "ui/club/privacy_dlg.h"
#include "ui/club/rank_dlg.h"
#include "ui/club/reward_dlg.h"
#include "ui/club/setting_win.h"

namespace kestrune::club {

void RegisterClubWindows() {
  // Register needs the complete type, so a new window takes both an include above and a line here.
  // ClubWin opens both loot dialogs through UIExtension, so they belong in this list with it.
  UIExtension::Register<ClubWin>();
  UIExtension::Register<LootBoxDlg>();
  UIExtension::Register<LootTenDlg>();
  UIExtension::Register<RewardDlg>();
  UIExtension::Register<VideoRewardDlg>();
  UIExtension::Register<GiftBagWin>();
  UIExtension::Register<SettingWin>();
  UIExtension::Register<PrivacyDlg>();
  UIExtension::Register<TaskDlg>();
  UIExtension::Register<AchievementDlg>();
  UIExtension::Register<SignInDlg>();
  UIExtension::Register<RankDlg>();
  UIExtension::Register<PatrolDlg>();
}

}  // namespace kestrune::club
