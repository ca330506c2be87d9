#pragma once
// The turret window's two dialogs: the results of a one-key merge, one cell after another
// (closable once all have appeared), and one gem of the gem view, which can be set into the
// selected socket, replace the gem there, or be sold.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/ui_base.h"

namespace kestrune {

class GemItemInfo;
class UI_RewardItem;

class CompoundWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Station/CompoundWin";

  CompoundWin();
  ~CompoundWin() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  void ShowItems(const std::vector<uint64_t>& ids);
  // The pause between two cells.
  static float Step(size_t n) { return n < 11 ? 0.1f : 0.02f; }
  // Four named cells a row; the panel holds the title, the rows and the hint. A full panel
  // shows three and a half rows, so the cut row tells that the list scrolls.
  static constexpr size_t kColumns = 4;
  static constexpr float kRowHeight = 280, kPanelChrome = 280, kMinPanel = 560,
                         kMaxPanel = kPanelChrome + 40 + 3.5f * kRowHeight;
  // The hint under the cells: with more than the panel shows, it counts them and says they scroll.
  static std::string Hint(size_t n);
  static glm::vec2 CellPosition(size_t i);
  bool Closable() const;
  size_t CellCount() const { return ListRewardItem.size(); }

 private:
  Task<> Reveal(float seconds);
  std::vector<std::unique_ptr<UI_RewardItem>> ListRewardItem;
};

class GemlInfoDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Station/GemlInfoDlg";
  static constexpr std::string_view kSameKind = "在第{}个宝石孔，已经镶嵌有相同功能的宝石！";

  GemlInfoDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void OnOpen(const std::any& user_data) override;
  void AddListener() override;
  void BeforeClose() override;

  void RefreshGem();
  // The number (1..3) of the selected turret's first socket holding a gem of this gem's kind.
  int32_t GetReplaceIndex() const;
  void OnUse();
  void OnReplace();
  void OnSale();
  void cbSale();

  std::shared_ptr<GemItemInfo> m_GemitemInfo;

 private:
  void Fitted();
};

}  // namespace kestrune
