#pragma once
// A preview of one story level before it starts: its name, the three reward tiers its star
// rating pays (the first win, two stars, three stars) and the player's best result so far,
// with a go button that starts the level when it is reached.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "config/fields.h"
#include "core/ui/ui_base.h"
#include "core/ui/ui_control.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune::cfg {
struct LevelMapData;
}

namespace kestrune {

// One tier: its treasure box and the cells of its reward slots, each at its slot's place.
class UI_LevelReward {
 public:
  UI_LevelReward(scene::Node* root, int index, const cfg::LevelMapData& row);
  ~UI_LevelReward();
  void SetInfo(int index, const cfg::LevelMapData& row);
  void SetBox(int index, bool open);
  void ShowReward(int position, const cfg::IntList& slot);
  void Destroy();
  const std::vector<std::unique_ptr<UI_RewardItem>>& Cells() const { return ListRewardItem; }

 private:
  scene::NodeRef TransRoot, ImgBox, RewardRoot;
  std::vector<std::unique_ptr<UI_RewardItem>> ListRewardItem;
};

class LevelInfoDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_LevelInfo/LevelInfoDlg";
  LevelInfoDlg();
  ~LevelInfoDlg() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnOpen(const std::any& user_data) override;
  void RemoveListener() override;
  void OnBtn_Close();
  void OnBtn_Go();

  int32_t LevelID = 0;
  std::unique_ptr<UI_LevelReward> NormalReward, ExcellentReward, PerfectReward;
};

}  // namespace kestrune
