#pragma once
// The reward popups. RewardDlg shows what its opener has just granted and saved, and may offer
// the same rewards once more for a rewarded video (cards of permanent counts are not granted
// twice). VideoRewardDlg offers rewards that only a watched video grants; it closes on the
// first video result, paying only for a verified one.
#include <string_view>
#include <vector>

#include "core/ui/ui_base.h"
#include "ui/club/club_parts.h"

namespace kestrune {

class RewardDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_RewardDlg/RewardDlg";

  RewardDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  void SetReward(const std::vector<RewardItemInfo>* rewards);
  void ShowBtnVideo(bool bshow);
  void OnClose();
  void OnBtnVideo();
  void OnBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);

  club::RewardCells ListRewardItem;
  bool bShowBtnVideo = false;

 private:
  // The panel wraps its rows of cells, the tap hint and, when offered, the video button.
  void FitPopup();
};

class VideoRewardDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_VideoReward/VideoRewardDlg";

  VideoRewardDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  void OnClose();
  void OnBtnVideo();
  void OnBtnVideo_cb(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);

  club::RewardCells ListRewardItem;
};

// The reward list of a window's open argument, or null (with the error logged).
const std::vector<RewardItemInfo>* RewardList(const std::any& user_data);

}  // namespace kestrune
