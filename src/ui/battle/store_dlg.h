#pragma once
// The run's store: the items a battle (or a relic sweep) has collected so far, four to a row,
// only to look at. Its openers pause the battle first; every way of closing resumes it.
#include <memory>
#include <string_view>
#include <vector>

#include "core/ui/ui_base.h"
#include "model/bag/reward_item_info.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune {

class StoreDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Store/StoreDlg.prefab";
  StoreDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  // The argument is the opener's list of RewardItemInfo, read and not kept.
  void OnInit(const std::any& user_data) override;
  void SetReward(const std::any& user_data);
  void AddListener() override;
  void RemoveListener() override;
  void OnClose();

  const std::vector<std::unique_ptr<UI_RewardItem>>& Cells() const { return ListRewardItem; }
  scene::Node* Content() const { return RewardItemsRoot.get(); }

 private:
  scene::NodeRef RewardItemsRoot;
  std::vector<std::unique_ptr<UI_RewardItem>> ListRewardItem;
};

}  // namespace kestrune
