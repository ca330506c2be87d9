#pragma once
// One mine field's production: what it yields per hour, how long it has worked, the finds it
// may turn up, and two ways to collect: once an hour has passed, or at once for a rewarded
// video, which pays the full maximum without restarting the field's clock (five a day).
#include <memory>
#include <string_view>
#include <vector>

#include "archive/schema.h"
#include "core/ui/ui_base.h"
#include "services/sdk/sdk_types.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune::cfg {
struct MineFieldData;
}

namespace kestrune {

class MineFieldDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Battlefield/MineFieldDlg";

  MineFieldDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  void OnClose();
  void OnSecondUpdate();
  void OnBtnReceiver();
  void OnBtnVideo();
  void MFVideo_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);

  GArch::MineFieldInfo* m_MFinfo = nullptr;
  const cfg::MineFieldData* m_MFdata = nullptr;
  std::vector<std::unique_ptr<UI_RewardItem>> ListRewardItem;

 private:
  bool Working();
};

}  // namespace kestrune
