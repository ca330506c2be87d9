#pragma once
// The reveals of the club's loot draws. LootBoxDlg fades in one drawn item and puts it in the
// bag when it is fully shown, or at once when the dialog or the game closes before that, so a
// drawn item is granted exactly once. LootTenDlg puts ten or a hundred items in the bag as it
// opens and fades their cells in, four to a row.
#include <string_view>
#include <vector>

#include "core/ui/ui_base.h"
#include "ui/club/club_parts.h"

namespace kestrune {

class LootBoxDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Club/LootBoxDlg";
  static constexpr float kRevealSeconds = 1;

  LootBoxDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnClose();
  bool Granted() const { return granted_; }

 private:
  void Revealed();
  void Grant();

  RewardItemInfo drawn_;
  bool pending_ = false, granted_ = false;
  std::unique_ptr<UI_RewardItem> ui_RewardItem;
};

class LootTenDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Club/LootTenDlg";
  static constexpr int kColumns = 4;

  LootTenDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  void ShowItems(const std::vector<RewardItemInfo>& items);
  // The start step between two cells, and where cell k goes.
  static float Step(size_t count) { return count < 11 ? 0.1f : 0.005f; }
  static glm::vec2 CellPosition(int k);
  static float ContentHeight(int count);

  club::RewardCells ListRewardItem;
};

}  // namespace kestrune
