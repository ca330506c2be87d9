#pragma once
// The idle patrol: the energy and metal the current level pays per hour of patrol, the time
// patrolled since the last collection (at most the stored maximum), collecting once an hour
// has passed, and a few quick patrols a day that pay the maximum at once for a rewarded video
// without touching the clock.
#include <string_view>

#include "core/ui/ui_base.h"
#include "services/sdk/sdk_types.h"

namespace kestrune {

class PatrolDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Patrol/PatrolDlg";

  PatrolDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;

  void OnClose();
  void OnSecondUpdate();
  void OnBtnReceiver();
  void OnBtnVideo();
  void PatrolVideo_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);

 private:
  void ShowVideoCount();
};

}  // namespace kestrune
