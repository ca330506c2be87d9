/*
 * Shows and spends the patrol state kept in the hang-up archive: start time, maximum and quick
 * patrols left. The dialog holds no counter of its own; the second event recomputes the elapsed
 * time from the game's clock. Collecting hands the elapsed seconds to the hang-up model. A quick
 * patrol leaves as an ad request and returns as a result event, which takes one use and pays the
 * maximum.
 */
#include "ui/club/patrol_dlg.h"

#include <algorithm>

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_group.h"
#include "core/utils/expand.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "services/sound/sound_extension.h"
#include "ui/club/club_parts.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

constexpr int32_t kBaseRate = 1000, kRateFactor = 8, kHour = 3600;

GArch::ArchHangUP& Hang() { return GameApp::Models().hangUp.ArchHangup(); }

}  // namespace

void PatrolDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  ShowVideoCount();
  // The base rate stands in when the level has no row or its reward list has fewer than two
  // entries; it then shows 1000 * 8 = 8000 an hour.
  int32_t energy = kBaseRate, metal = kBaseRate;
  hub::SetText(node(), "LevelName", "");
  int32_t level = GameApp::Models().mainPlayer.GetCurLevelId();
  if (const auto* row = GameApp::Config().Tables().TbLevelMapData().GetOrDefault(level)) {
    hub::SetText(node(), "LevelName", row->Name);
    if (row->Reward2.size() > 1) energy = row->Reward2[1];
    if (row->Reward3.size() > 1) metal = row->Reward3[1];
  }
  hub::SetText(node(), "TextEnergy", ToolsUtils::AmountText(energy * kRateFactor) + "/小时");
  hub::SetText(node(), "TextMetal", ToolsUtils::AmountText(metal * kRateFactor) + "/小时");
  // Fills in the time at once instead of leaving it until the next second event.
  OnSecondUpdate();
}

void PatrolDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Framebg", [this] { OnClose(); });
  OnClick("Button_Close", [this] { OnClose(); });
  OnClick("BtnVideo", [this] { OnBtnVideo(); });
  OnClick("BtnKey", [this] { OnBtnReceiver(); });
  Listen(EventDefine::SecondUpdate, &PatrolDlg::OnSecondUpdate);
  Listen(EventDefine::Sdk_StoreShow_Result, &PatrolDlg::PatrolVideo_cb);
}

void PatrolDlg::OnClose() {
  SoundExtension::PlayClick(GameApp::Sound());
  DoClose();
}

void PatrolDlg::ShowVideoCount() {
  hub::SetText(node(), "TextVideo", fmt::format("快速巡逻({})", Hang().patrolnum()));
}

void PatrolDlg::OnSecondUpdate() {
  int64_t now = GameApp::Models().runTime.GetCurTime();
  if (now <= 0) {
    hub::SetText(node(), "TextTime", "获取网络时间异常");
    return;
  }
  // A clock set ahead of the network time reads zero until the time catches up.
  int64_t shown = std::clamp<int64_t>(now - Hang().patroltime(), 0, Hang().maxpatroltime());
  // Narrowed only after the clamp, so the value lies between zero and the stored maximum.
  hub::SetText(node(), "TextTime", Expand::ToHoursTimeString(static_cast<int32_t>(shown)));
}

void PatrolDlg::OnBtnReceiver() {
  SoundExtension::PlayClick(GameApp::Sound());
  int64_t now = GameApp::Models().runTime.GetCurTime();
  if (now <= 0) {
    MessageBox::Instance().ShowTip("获取时间异常！");
    return;
  }
  // A start time ahead of the clock gives a negative span, which the hour check refuses too. 3599
  // seconds are refused, 3600 are paid.
  int64_t patrolled = now - Hang().patroltime();
  if (patrolled < kHour) {
    MessageBox::Instance().ShowTip("巡逻时间不到1小时！");
    return;
  }
  // The min guards the narrowing to 32 bits, where a longer span would not fit.
  GameApp::Models().hangUp.PatrolReceiver(static_cast<int32_t>(std::min<int64_t>(patrolled, INT32_MAX)),
                                          true);
  OnSecondUpdate();
}

void PatrolDlg::OnBtnVideo() {
  SoundExtension::PlayClick(GameApp::Sound());
  // The count is checked here but not reduced, so a video that is not finished costs no quick
  // patrol.
  if (Hang().patrolnum() <= 0) {
    MessageBox::Instance().ShowTip("今日快速巡逻次数已经用完！");
    return;
  }
  EventMgr::Dispatch(EventDefine::Sdk_StoreAd_Show, eAdIndex::PatrolVideo, 0);
}

void PatrolDlg::PatrolVideo_cb(eAdIndex index, eAdResultType result, int32_t, int32_t) {
  // The event carries results for other ads too, so index and result are both matched. The count
  // is read again because it may have changed since the request.
  if (!club::Pays(eAdIndex::PatrolVideo, index, result) || Hang().patrolnum() <= 0) return;
  // The use is taken before the payout, so a repeated result finds the lower count.
  Hang().set_patrolnum(Hang().patrolnum() - 1);
  ShowVideoCount();
  GameApp::Models().hangUp.PatrolReceiver(static_cast<int32_t>(Hang().maxpatroltime()), false);
}

}  // namespace kestrune
