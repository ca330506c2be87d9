/*
 * Keeps two boards and shows one at a time; index 0 is power and 1 the endless mode for the names,
 * the tabs and the board data alike. Opening raises a mask, binds a recycling list to each board
 * and then asks the rank model for the statistics. The answer comes as an event that drops the
 * mask and refills both boards with copies of its rows. Because cells are reused while scrolling,
 * selection is stored as a row index, and a map from cell to row tells a tap what it hit.
 */
#include "ui/club/rank_dlg.h"

#include <string>

#include <fmt/format.h>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "platform/assets/store.h"
#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/text/label.h"
#include "services/sdk/sdk_manager.h"
#include "services/sound/sound_extension.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

// Parallel arrays indexed by board; their order must match the one in which OnGetStatisticsOk
// fills the boards.
constexpr std::array<const char*, 2> kViews{"SVPower", "SVInfinite"},
    kLabels{"TogTextPower", "TogTextInfinite"}, kOwnRows{"PowerItem", "InfiniteItem"},
    kTabs{"TogPower", "TogInfinite"};

void Click() { SoundExtension::PlayClick(GameApp::Sound()); }

constexpr float kListHeight = 1600, kFewRowsHeight = 980;

}  // namespace

// --- a row ---

void UI_RankListItem::Init(scene::Node* row) {
  if (!row) return;
  hub::SetActive(row->FindDeep("Btn_Challenge"), false);
  hub::SetActive(row->FindDeep("ImgSel"), false);
}

void UI_RankListItem::SetItemData(scene::Node* row, const RankItemInfo& info) {
  if (!row) return;
  scene::Node* medal = row->FindDeep("ImgRank");
  // Set both ways, since a reused cell may still show the medal of an earlier row: rank 3 has one,
  // rank 4 hides it.
  hub::SetActive(medal, info.RankIndex < 4);
  if (auto* image = medal ? medal->Get<widgets::Image>() : nullptr; image && info.RankIndex < 4)
    image->SetSprite("club/" + std::string(GameDef::GetRankIcon(info.RankIndex)));
  hub::SetText(row, "TextRank", std::to_string(info.RankIndex));
  hub::SetText(row, "TextName", info.Name);
  hub::SetText(row, "TextVal", ToolsUtils::AmountText(static_cast<int64_t>(info.Val)));
}

void UI_RankListItem::SetUnranked(scene::Node* row) {
  if (!row) return;
  hub::SetActive(row->FindDeep("ImgRank"), false);
  hub::SetText(row, "TextRank", "—");
  hub::SetText(row, "TextName", GameApp::SdkMgr().NickName);
  hub::SetText(row, "TextVal", "未上榜");
}

void UI_RankListItem::SetItemSelected(scene::Node* row, bool selected) {
  if (row) hub::SetActive(row->FindDeep("ImgSel"), selected);
}

// --- the dialog ---

void RankDlg::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  UIExtension::OpenUI<MaskWin>(MaskWin::kShortWait);
  // Until a board names the player (boards take players past the first chapters), their own
  // row shows their name, not a blank rank of 0.
  for (auto name : kOwnRows) {
    UI_RankListItem::Init(hub::FindNode(node(), name));
    UI_RankListItem::SetUnranked(hub::FindNode(node(), name));
  }
}

void RankDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Framebg", [this] { Click(), DoClose(); });
  OnClick("Button_Close", [this] { Click(), DoClose(); });
  for (int i = 0; i < 2; ++i)
    if (auto* tog = hub::Find<widgets::Toggle>(node(), kTabs[i]))
      tog->on_change.Connect(scope(), [this, i](bool on) { onTogValueChanged(on, i); });
  Listen(EventDefine::Sdk_GetStatisticsOk, &RankDlg::OnGetStatisticsOk);
}

void RankDlg::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  std::shared_ptr<const scene::Template> cell;
  // A missing row prefab is logged and leaves the pointer empty; the factory below then makes bare
  // nodes, and the dialog still opens.
  try {
    cell = assets::Current().Get<scene::Template>(GameDef::RankListItemPrefab);
  } catch (const std::exception& e) {
    log::Error("rank row '{}': {}", GameDef::RankListItemPrefab, e.what());
  }
  for (int b = 0; b < 2; ++b) {
    Board& board = boards_[static_cast<size_t>(b)];
    board.list = hub::Find<widgets::RecyclingGrid>(hub::FindNode(node(), kViews[b]), "List");
    board.few = hub::FindNode(hub::FindNode(node(), kViews[b]), "FewRows");
    if (!board.list) continue;
    // The first callback makes a cell, the second fills it whenever it takes on a row. The
    // captured template pointer keeps the prefab alive for cells made later.
    board.list->SetCells(
        [this, cell, b] {
          auto row = cell ? cell->Instantiate() : scene::Node::Create("RankListItem");
          UI_RankListItem::Init(row.get());
          // A cell shows other rows as the list scrolls: a tap selects the row it shows now.
          if (auto* button = row->Get<widgets::Button>())
            button->on_click.Connect(scope(), [this, b, raw = row.get()] {
              Click();
              OnItemClicked(b, boards_[static_cast<size_t>(b)].shown[raw]);
            });
          return row;
        },
        [this, b](scene::Node& row, int index) {
          Board& board = boards_[static_cast<size_t>(b)];
          // Updated with every fill, or a tap would select the row the cell showed before: a cell
          // that moves from row 2 to row 14 must report 14.
          board.shown[&row] = index;
          UI_RankListItem::SetItemData(&row, board.rows[static_cast<size_t>(index)]);
          // The mark is set again for the new row, or it would travel with the reused cell.
          UI_RankListItem::SetItemSelected(&row, index == board.selected);
        });
  }
  // Asked for last, so that the lists are bound however soon the answer comes.
  GameApp::Models().rank.GetStatistics();
}

void RankDlg::RemoveListener() {
  // The cell callbacks hold this and read boards_, so the lists let go of them before the base
  // class cleans up.
  for (Board& board : boards_)
    if (board.list) board.list->Detach();
  UIBase::RemoveListener();
}

// A row of no score is no place on a board. A board with nobody on it but the player shows a
// word on it in place of a list that would only repeat the player's own row.
void RankDlg::SetData(int b, const std::vector<RankItemInfo*>& rows, const RankItemInfo* own) {
  Board& board = boards_[static_cast<size_t>(b)];
  // Rows are copied by value, so the board does not rely on the event's pointers afterwards; null
  // rows are skipped.
  board.rows.clear();
  for (const RankItemInfo* row : rows)
    if (row && row->Val > 0) board.rows.push_back(*row);
  // An index from the old rows could mark a different player in the new ones.
  board.selected = -1;
  scene::Node* own_row = hub::FindNode(node(), kOwnRows[static_cast<size_t>(b)]);
  const bool ranked = own && own->Val > 0;
  if (ranked)
    UI_RankListItem::SetItemData(own_row, *own);
  else
    UI_RankListItem::SetUnranked(own_row);
  const bool few = board.rows.size() <= 1;
  board.few_rows = few;
  hub::SetActive(board.few, few);
  if (few) {
    hub::SetText(board.few, "TextAlone", ranked ? "榜上只有你一位修士" : "你还未上榜");
    const bool open = GameApp::Models().mainPlayer.GetCurLevelId() > kRankedPastLevel;
    // The first match wins: a ranked player is told others will join, one at or below the level
    // limit is told which level to pass, and the rest learn how to enter this board.
    const std::string hint =
        ranked   ? "别的修士上榜后，\n会和你一同排在这里。"
        : !open  ? fmt::format("闯过关卡{}后，\n{}", kRankedPastLevel,
                              b == 0 ? "你的战力会记入此榜。" : "无尽模式的最高层数会记入此榜。")
        : b == 0 ? "战力再有提升时，\n就会记入此榜。"
                 : "去探索页挑战无尽模式，\n闯过的最高层数会记入此榜。";
    hub::SetText(board.few, "TextHint", hint);
  }
  // Done before the check for a list, so the panel fits the note even when the layout has no list.
  FitPanel();
  if (!board.list) return;
  hub::SetActive(&board.list->node(), !few);
  // The rows are already in place here, because the fill callback reads them by index. The scroll
  // needs a row 0 to exist, hence the check after it.
  board.list->SetCount(static_cast<int>(board.rows.size()));
  if (!board.rows.empty()) board.list->ScrollTo(0);
}

void RankDlg::FitPanel() {
  // Sized by the board in view, so filling the hidden one leaves the panel as it is; switching
  // tabs fits it again.
  if (auto* rect = hub::Find<widgets::Rect>(node(), "Panel"))
    rect->size.y = boards_[static_cast<size_t>(shown_)].few_rows ? kFewRowsHeight : kListHeight;
}

void RankDlg::OnGetStatisticsOk(std::vector<RankItemInfo*> PList, std::vector<RankItemInfo*> IList,
                                RankItemInfo* pitem, RankItemInfo* iitem) {
  log::Info("OnGetStatisticsOk---");
  UIExtension::CloseUI<MaskWin>();
  SetData(0, PList, pitem);
  SetData(1, IList, iitem);
}

void RankDlg::OnItemClicked(int b, int index) {
  Board& board = boards_[static_cast<size_t>(b)];
  int old = board.selected;
  // Stored before the refreshes, because the fill callback compares each index with it. Going from
  // row 3 to row 7 refreshes 7 to gain the mark and 3 to lose it; an old value of -1 has no row to
  // refresh.
  board.selected = index;
  if (old == index || !board.list) return;
  board.list->Refresh(index);
  if (old >= 0) board.list->Refresh(old);
}

// Handles a tab going on and a tab going off: view and label colour follow either change, while
// the click sound, the board in view and the panel height follow only the one turned on.
void RankDlg::onTogValueChanged(bool ison, int index) {
  if (index < 0 || index > 1) return;
  if (ison) {
    Click();
    shown_ = index;
    FitPanel();
  }
  hub::SetActive(hub::FindNode(node(), kViews[index]), ison);
  if (auto* label = hub::Find<widgets::Label>(node(), kLabels[index]))
    label->color = ison ? GameDef::TogTextCol : GameDef::TogTextDisCol;
}

}  // namespace kestrune
