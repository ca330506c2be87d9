#pragma once
// The two leaderboards of the store, total power and the endless mode's best wave: a tab each,
// the top hundred in a list that keeps cells only for the rows in view (medals for the first
// three), and the player's own row. A mask waits for the store's answer.
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "core/ui/ui_base.h"
#include "services/sdk/sdk_types.h"

namespace kestrune::widgets {
class RecyclingGrid;
}

namespace kestrune {

// One row of a board over its node: rank, medal, name, value and the selection mark.
struct UI_RankListItem {
  static void Init(scene::Node* row);
  static void SetItemData(scene::Node* row, const RankItemInfo& info);
  // The player's own row before a board ranks them.
  static void SetUnranked(scene::Node* row);
  static void SetItemSelected(scene::Node* row, bool selected);
};

class RankDlg : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Rank/RankDlg";

  RankDlg() : UIBase(kAsset, eUIGroup::Dialog, kDialogFadeIn) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnOpen(const std::any& user_data) override;
  void RemoveListener() override;

  void OnGetStatisticsOk(std::vector<RankItemInfo*> PList, std::vector<RankItemInfo*> IList,
                         RankItemInfo* pitem, RankItemInfo* iitem);
  void onTogValueChanged(bool ison, int index);
  void OnItemClicked(int board, int index);
  int Selected(int board) const { return boards_[static_cast<size_t>(board)].selected; }
  int RowCount(int board) const { return static_cast<int>(boards_[static_cast<size_t>(board)].rows.size()); }

 private:
  struct Board {
    widgets::RecyclingGrid* list = nullptr;
    scene::Node* few = nullptr;  // shown in place of a board of one row or none
    bool few_rows = true;
    std::vector<RankItemInfo> rows;
    int selected = -1;
    std::map<const scene::Node*, int> shown;  // the row each cell shows
  };
  void SetData(int board, const std::vector<RankItemInfo*>& rows, const RankItemInfo* own);
  // The panel as tall as the board in view needs: the full list, or the note and own row.
  void FitPanel();
  std::array<Board, 2> boards_;
  int shown_ = 0;
};

}  // namespace kestrune
