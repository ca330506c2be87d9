/*
 * Shows the bag's ships or turrets as a sorted, selectable list in a recycling grid. SetData
 * copies the matching items into a vector and sets the count; the grid then has OnGetItemByIndex
 * fill a row, which may have shown another item before. A tap goes from the row to OnItemClicked,
 * which moves the selection, redraws the two rows concerned and calls the owner. The selection is
 * kept in the view as an index, not in the rows.
 */
#include "ui/loadout/station_list.h"

#include <algorithm>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/tools_utils.h"
#include "model/bag/bag_model.h"
#include "model/hub/game_model.h"
#include "model/items/space_ship_item_info.h"
#include "platform/assets/store.h"
#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "platform/widgets/text/label.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

constexpr int32_t kTurretType = static_cast<int32_t>(eItemType::Turret);
constexpr int32_t kShipType = static_cast<int32_t>(eItemType::SpaceShip);

// Tries the preloaded template first, then the asset store. A load that throws is logged and gives
// null, and the row factory then makes bare nodes.
std::shared_ptr<const scene::Template> RowTemplate() {
  try {
    if (GameApp::Installed().preload)
      if (auto t = GameApp::PreResMgr().GetGameObject(GameDef::StationListItemPrefab)) return t;
    return assets::Current().Get<scene::Template>(GameDef::StationListItemPrefab);
  } catch (const std::exception& e) {
    log::Error("station list row '{}': {}", GameDef::StationListItemPrefab, e.what());
    return nullptr;
  }
}

// The row takes the taps, not the small turret cells on it.
void PassTaps(scene::Node* node) {
  if (!node) return;
  if (auto* g = node->Get<widgets::Graphic>()) g->tap_target = false;
  for (const auto& child : node->children()) PassTaps(child.get());
}

widgets::ScrollView* ViewOf(widgets::RecyclingGrid* list) {
  return list ? list->node().Get<widgets::ScrollView>() : nullptr;
}

}  // namespace

// --- a row ---

void UI_StationListItem::FindParts() {
  // Init runs on each bind, so a reused row skips the lookup and its turret cells are bound just
  // once.
  if (found_) return;
  found_ = true;
  scene::Node* root = &node();
  // The row's own grade sits before the turret cells, so the search finds it first.
  parts_ = FindItemCellParts(root, kCellGrade, "ItemRoot");
  parts_.level = RequirePart<widgets::Label>(root, "TextLevel");
  mButtonReplace = OptionalPart<widgets::Button>(root, "Btn_Replace");
  mImageSelect = FindDeepTransform(root, "ImgSel");
  TextPower = RequirePart<widgets::Label>(root, "TextPower");
  TextName = OptionalPart<widgets::Label>(root, "TextName");
  TurretRoot = RequirePart(root, "TurretRoot");
  TGemRoot = RequirePart(root, "TGemRoot");
  TGemImgs = FindGemSockets(TGemRoot, "TGem");
  for (size_t i = 0; i < m_Turrets.size(); ++i) {
    scene::Node* cell = RequirePart(TurretRoot, "TurretItem" + std::to_string(i));
    // These cells only display, so they get no callback and bClick false. That alone doesn't keep
    // taps off, as SetItemData makes the button interactable again for a slot value other than 0;
    // PassTaps therefore takes the cell's graphics out of tap handling.
    m_Turrets[i].Init(cell, {0, 0, static_cast<int32_t>(i)}, false, {});
    PassTaps(cell);
  }
}

void UI_StationListItem::Init(ClickCallBack callback) {
  FindParts();
  mOnClickItemCallBack = std::move(callback);
  if (parts_.button) click_ = parts_.button->on_click.Connect([this] { OnButtonClicked(); });
  if (mButtonReplace) replace_ = mButtonReplace->on_click.Connect([this] { OnButtonReplace(); });
  SetShown(FindDeepTransform(&node(), "OrigIcon"), false);
  SetShown(TGemRoot, false);
  parts_.HideGrade();
}

void UI_StationListItem::OnButtonClicked() {
  SoundExtension::PlayClick(GameApp::Sound());
  if (mOnClickItemCallBack) mOnClickItemCallBack(mItemDataIndex);
}

void UI_StationListItem::OnButtonReplace() {
  SoundExtension::PlayClick(GameApp::Sound());
  // Replace goes out as an event with the index and item, not through the list's callback.
  EventMgr::Dispatch(EventDefine::UI_StationItemReplace, mItemDataIndex, mItemData);
}

void UI_StationListItem::SetItemData(const std::shared_ptr<ItemInfoBase>& item, int32_t index) {
  SetShown(TGemRoot, false);
  mItemData = item;
  mItemDataIndex = index;
  if (!item) return;
  parts_.Show(*item);
  if (TextName) {
    TextName->SetText(item->GetName());
    TextName->color = GameDef::GetQualityColor(item->Quality());
  }
  const int32_t type = item->m_ItemData().Type;
  // Each cast is tried only for its own type, so at most one pointer is set and the turret cells
  // show for ships only.
  auto* ship = type == kShipType ? dynamic_cast<SpaceShipItemInfo*>(item.get()) : nullptr;
  auto* turret = type == kTurretType ? dynamic_cast<TurretItemInfo*>(item.get()) : nullptr;
  SetShown(TurretRoot, ship != nullptr);
  if (ship) {
    SetText(TextPower, ToolsUtils::AmountText(static_cast<int64_t>(ship->m_Power)));
    for (size_t i = 0; i < m_Turrets.size(); ++i) {
      // The row has a fixed set of cells: a ship with 2 sites fills cells 0 and 1 and hides the
      // rest, which may still hold another ship's turrets.
      const bool shown = static_cast<int32_t>(i) < ship->m_MaxTurretNum;
      m_Turrets[i].Show(shown);
      if (shown) m_Turrets[i].SetItemData(ship->GetTurret(static_cast<int32_t>(i)));
    }
  } else if (turret) {
    SetText(TextPower, ToolsUtils::AmountText(static_cast<int64_t>(turret->m_Power)));
    if (turret->GetStarNum() >= 1) ShowGemSockets(TGemRoot, TGemImgs, *turret);
  }
}

void UI_StationListItem::SetItemSelected(bool sel) { SetShown(mImageSelect, sel); }

// --- the list ---

UI_StationListView::UI_StationListView(widgets::RecyclingGrid* listView) : mLoopListView(listView) {
  // The raw pointer can't tell whether the list's node still exists, so later calls test this
  // reference too before using the grid.
  view_node_ = listView ? &listView->node() : nullptr;
  if (!listView) return;
  auto row = RowTemplate();
  listView->SetCells(
      [row] {
        auto node = row ? row->Instantiate() : scene::Node::Create("StationListItem");
        node->Add<UI_StationListItem>();
        return node;
      },
      [this](scene::Node& node, int index) { OnGetItemByIndex(node, index); });
}

void UI_StationListView::SetListItem(int32_t itemType, bool onlynormal) {
  itemIndexDatas.clear();
  const BagModel& bag = GameApp::Models().bag;
  // With onlynormal, only items whose State() is 0 are kept. A type other than ship or turret
  // gives an empty list.
  auto keep = [&](const ItemInfoBase& v) { return !onlynormal || v.State() == 0; };
  if (itemType == kShipType) {
    for (const auto& [id, v] : bag.DicSpaceShip())
      if (keep(*v)) itemIndexDatas.push_back(v);
  } else if (itemType == kTurretType) {
    for (const auto& [id, v] : bag.DicTurret())
      if (keep(*v)) itemIndexDatas.push_back(v);
  }
  std::stable_sort(itemIndexDatas.begin(), itemIndexDatas.end(), ItemInfoBase::SortFunc);
}

void UI_StationListView::SetData(int32_t itemType, ClickCallBack callback, bool onlynormal) {
  SetListItem(itemType, onlynormal);
  OnClickItemCallBack = std::move(callback);
  // Cleared before the count is set, so no row bound on the way is drawn selected from the
  // previous data.
  mCurrentSelectIndex = -1;
  if (!mLoopListView || !view_node_) return;
  const bool again = initialised_;
  initialised_ = true;
  mLoopListView->SetCount(static_cast<int>(itemIndexDatas.size()));
  // Selects the first item as if tapped: the previous index is -1, so the callback, stored above
  // for this reason, runs at once with (0, false). With onlynormal nothing is selected and the
  // callback waits for a tap.
  if (!itemIndexDatas.empty() && !onlynormal) OnItemClicked(0);
  if (again) mLoopListView->ScrollTo(0);
}

void UI_StationListView::OnGetItemByIndex(scene::Node& row, int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(itemIndexDatas.size())) return;
  auto* item = row.Get<UI_StationListItem>();
  if (!item) return;
  item->Init([this](int32_t i) { OnItemClicked(i); });
  item->SetItemData(itemIndexDatas[static_cast<size_t>(index)], index);
  item->SetItemSelected(index == mCurrentSelectIndex);
}

void UI_StationListView::Redraw(int32_t index) {
  // An index outside the data is ignored, which covers a previous index of -1 when nothing was
  // selected.
  if (mLoopListView && view_node_ && index >= 0 && index < static_cast<int32_t>(itemIndexDatas.size()))
    mLoopListView->Refresh(index);
}

void UI_StationListView::OnItemClicked(int32_t index) {
  const int32_t previous = mCurrentSelectIndex;
  // Set before the redraws, as OnGetItemByIndex compares a row's index with it. With 0 selected, a
  // tap on 2 redraws rows 2 and 0 and reports (2, false); a second tap on 2 redraws nothing and
  // reports (2, true).
  mCurrentSelectIndex = index;
  if (index != previous) {
    Redraw(index);
    Redraw(previous);
  }
  if (OnClickItemCallBack) OnClickItemCallBack(index, index == previous);
}

std::shared_ptr<ItemInfoBase> UI_StationListView::GetItemInfo(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(itemIndexDatas.size())) return nullptr;
  return itemIndexDatas[static_cast<size_t>(index)];
}

void UI_StationListView::ChangeItemState(int32_t index, const std::shared_ptr<ItemInfoBase>& tinfo,
                                         eItemState estate, bool bNormal) {
  // The item stays listed only when bNormal is set and the new state is Normal; otherwise it
  // leaves and the selection is dropped. An index out of range skips this part, and tinfo is still
  // added.
  if (auto moved = GetItemInfo(index)) {
    moved->m_ArchItem().set_itemstate(static_cast<int32_t>(estate));
    moved->Refresh();
    if (!bNormal || estate != eItemState::Normal) {
      mCurrentSelectIndex = -1;
      itemIndexDatas.erase(itemIndexDatas.begin() + index);
    }
  }
  // Compared by pointer, so an item already listed isn't added twice.
  if (tinfo && std::find(itemIndexDatas.begin(), itemIndexDatas.end(), tinfo) == itemIndexDatas.end())
    itemIndexDatas.push_back(tinfo);
  std::stable_sort(itemIndexDatas.begin(), itemIndexDatas.end(), ItemInfoBase::SortFunc);
  if (!mLoopListView || !view_node_) return;
  auto* view = ViewOf(mLoopListView);
  // Read before the count changes, to keep the list where the user had it. It's clamped afterwards
  // because the list can get shorter: an offset of 500 with a new maximum of 420 becomes 420.
  const float offset = view ? view->offset() : 0;
  mLoopListView->SetCount(static_cast<int>(itemIndexDatas.size()), true);
  if (view) view->SetOffset(std::min(offset, view->max_offset()));
  // One item out and one in leaves the count as it was, yet rows now stand for other items, so the
  // shown ones are filled again.
  mLoopListView->RefreshShown();
}

void UI_StationListView::Show(bool show) {
  if (view_node_) view_node_->SetActive(show);
}

void UI_StationListView::Destroy() {
  // The grid's callbacks capture this view, so they're detached while the node still exists. A
  // second call finds null and does nothing.
  if (mLoopListView && view_node_) mLoopListView->Detach();
  mLoopListView = nullptr;
  view_node_ = {};
}

}  // namespace kestrune
