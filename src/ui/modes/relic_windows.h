#pragma once
// The relic trial's windows outside the run: the difficulty dialog that starts a run (with three
// bonus cards for a video), the settlement that grants the loot, and the transmit offer that
// keeps a failed run's loot for a video.
#include <memory>
#include <string_view>
#include <vector>

#include "battle/objects/worlds/mode_records.h"
#include "core/ui/ui_base.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune {

enum class eAdIndex : int;
enum class eAdResultType : int;

class RelicDiffcultDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_RelicHud/RelicDiffcultDlg.prefab";
  RelicDiffcultDlg() : UIBase(kAsset, eUIGroup::Dialog) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnBtnEnter();

 private:
  void ShowMarks(bool on);
};

// Named cells of a loot list under `content`, four a row; the content's height follows the rows.
class RelicLoot {
 public:
  static constexpr float kRowStep = 236;
  // Returns the number of rows.
  int Show(scene::Node* content, const std::vector<RewardItemInfo>& lines);
  void Destroy();
  const std::vector<std::unique_ptr<UI_RewardItem>>& Cells() const { return cells_; }

 private:
  std::vector<std::unique_ptr<UI_RewardItem>> cells_;
};

class RelicSettlementWin : public UIBase {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_RelicSettlement/RelicSettlement.prefab";
  RelicSettlementWin() : UIBase(kAsset, eUIGroup::Dialog) {}
  void OnOpen(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnBtnBack();
  const RelicLoot& Loot() const { return loot_; }

 private:
  RelicLoot loot_;
};

class TransmitResDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Store/TransmitResDlg.prefab";
  TransmitResDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnBtnCancle();
  const RelicLoot& Loot() const { return loot_; }

 private:
  void Transmit_cb(eAdIndex index, eAdResultType result, int32_t, int32_t);
  battle::WorldRelicInfo RelicInfo;
  RelicLoot loot_;
};

}  // namespace kestrune
