#pragma once
// A hub with the club, reward and daily windows registered, a new game, the network time
// known and helpers for rewarded-video results.
#include "../hub/hub_fixture.h"
#include "core/events/event_define.h"
#include "core/ui/ui_extension.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/text/label.h"
#include "ui/club/club_windows.h"
#include "ui/club/reward_dlg.h"
#include "ui/hub/cover_windows.h"

namespace kestrune::testing_support {

struct ClubWorld : HubWorld {
  static constexpr int64_t kNow = 1'798'416'000;  // 2026-12-28 08:00 local (UTC+8)

  ClubWorld() {
    club::RegisterClubWindows();
    NewGame();
    SetTime(kNow);
  }
  void SetTime(int64_t now) {
    models->runTime.NetWorkTime = now;
    models->runTime.StartTime = static_cast<float>(hooks.realTime);
  }
  void Video(eAdIndex index, eAdResultType result, int32_t param1 = 0) {
    EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, index, result, param1, 1);
  }
  // The rewards the open reward popup shows, closing it.
  std::vector<RewardItemInfo> TakeRewards() {
    std::vector<RewardItemInfo> shown;
    Steps(0.3f);
    if (auto* dlg = UIExtension::GetUI<RewardDlg>()) {
      for (auto& cell : dlg->ListRewardItem) shown.push_back(cell->m_RewardItemInfo);
      UIExtension::CloseUI<RewardDlg>();
      Step();
    }
    return shown;
  }
  std::string LastTip() const { return tips.empty() ? std::string("(no tip)") : tips.back(); }
  const GArch::BasicResources& Res() const { return models->bag.BasicRes(); }
};

}  // namespace kestrune::testing_support
