/*
 * Turns the bag's items of one kind into a sorted list and shows it through a recycling grid.
 * SetData fills the list, hands the grid a cell factory and a fill callback, then sets the count;
 * from there the grid calls back for the cells it needs. Taps come from the cells into
 * OnItemClicked, which moves the selection, redraws the two cells concerned and tells the window.
 * Changes to the list go through Sort and Reload, because cells and selection address items by
 * their place in it.
 */
#include "ui/common/ui_grid_view.h"

#include <algorithm>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "model/bag/bag_model.h"
#include "model/hub/game_model.h"
#include "model/items/small_items.h"
#include "platform/assets/store.h"
#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "ui/common/item_parts.h"
#include "ui/common/ui_item1.h"

namespace kestrune {
namespace {

constexpr int32_t kNormal = static_cast<int32_t>(eItemState::Normal);

const BagModel& Bag() { return UI_GridView::BagOverride ? *UI_GridView::BagOverride : GameApp::Models().bag; }

// The views are shared with the bag, not cloned, so a state set through this list changes the
// bag's own item.
template <class Map, class Keep>
void AddViews(UI_GridView::ItemList& out, const Map& dic, Keep keep) {
  for (const auto& [id, view] : dic)
    if (keep(*view)) out.push_back(view);
}

bool IsNormal(const ItemInfoBase& v) { return v.State() == kNormal; }

widgets::ScrollView* ViewOf(widgets::RecyclingGrid* grid) {
  return grid ? grid->node().Get<widgets::ScrollView>() : nullptr;
}

}  // namespace

void UI_GridView::SetListItem(eItemType itemType, bool onlynormal, int32_t turretid) {
  itemIndexDatas.clear();
  const BagModel& bag = Bag();
  auto& out = itemIndexDatas;
  const auto type = static_cast<int32_t>(itemType);
  switch (itemType) {
    case eItemType::Turret:
      AddViews(out, bag.DicTurret(), [&](const ItemInfoBase& v) {
        // A turretid below 1 means no filter by data id.
        return (!onlynormal || IsNormal(v)) && (turretid < 1 || v.DataId() == turretid);
      });
      break;
    case eItemType::SpaceShip:
      AddViews(out, bag.DicSpaceShip(), [&](const ItemInfoBase& v) {
        // With turretid 3 the list holds just Normal ships of data id 210 or more, level 1 and
        // quality 3, and onlynormal plays no part. A negative turretid gives the ordinary ship
        // list.
        if (turretid >= 0)
          return IsNormal(v) && v.DataId() >= 210 && v.m_ArchItem().level() == 1 && v.Quality() == turretid;
        return !onlynormal || IsNormal(v);
      });
      break;
    case eItemType::MagicWeapon:
      AddViews(out, bag.DicMagicWeaponItem(), [](const ItemInfoBase&) { return true; });
      break;
    case eItemType::Gem:
      AddViews(out, bag.DicGemItem(), [&](const GemItemInfo& g) {
        if (!IsNormal(g)) return false;
        // A gem with label 0 fits every turret; others need a bit in common. Label bits 6 pass for
        // turretid 2 and drop out for 1. Zero turns the filter off.
        return turretid == 0 || g.m_GemData().Lable == 0 || (g.m_LabelByte() & turretid) != 0;
      });
      break;
    case eItemType::Mithril:
    case eItemType::SpiritMat:
      // Both kinds lie in the same map, so the row's type separates them.
      AddViews(out, bag.DicMatItem(), [&](const ItemInfoBase& v) { return v.m_ItemData().Type == type; });
      break;
    case eItemType::Device:
      AddViews(out, bag.DicDeviceItem(), [](const ItemInfoBase&) { return true; });
      break;
    default:
      // Just whole thousands within the equipment range are listed; another type leaves the list
      // empty.
      if (type >= static_cast<int32_t>(eItemType::Equip0) &&
          type <= static_cast<int32_t>(eItemType::Equip5) && type % 1000 == 0)
        AddViews(out, bag.DicEquipItem(), [&](const ItemInfoBase& v) { return v.m_ItemData().Type == type; });
      break;
  }
  Sort();
}

void UI_GridView::Sort() {
  // Stable, so items that SortFunc ranks equal keep the order they were added in.
  std::stable_sort(itemIndexDatas.begin(), itemIndexDatas.end(), ItemInfoBase::SortFunc);
}

void UI_GridView::SetData(widgets::RecyclingGrid* loopGridView, eItemType itemType, std::string itemPrefab,
                          ClickCallBack clickItemCallBack, bool onlynormal, bool initClick,
                          int32_t turretid) {
  SetListItem(itemType, onlynormal, turretid);
  ItemPrefab = std::move(itemPrefab);
  if (loopGridView != mLoopGridView) {
    initialised_ = false;
    // Read when a different grid is bound. ShowEmptyCard writes the card's height into this same
    // padding, and reading it again on the bound grid would count the card twice.
    if (loopGridView) top_padding_ = loopGridView->padding.z;
  }
  mLoopGridView = loopGridView;
  grid_node_ = loopGridView ? &loopGridView->node() : nullptr;
  RectContent = nullptr;
  if (auto* view = ViewOf(loopGridView))
    if (scene::Node* content = view->Content()) RectContent = content->Get<widgets::Rect>();
  OnClickItemCallBack = std::move(clickItemCallBack);
  // Cleared before any cell is filled, so no cell shows the old selection and the first click
  // below isn't reported as a second tap.
  mCurrentSelectIndex = -1;
  if (!mLoopGridView) return;

  std::shared_ptr<const scene::Template> cell;
  try {
    cell = assets::Current().Get<scene::Template>(GameDef::ItemPrefab2);
  } catch (const std::exception& e) {
    // A failed load isn't fatal: cell stays null and the factory below builds bare nodes instead.
    log::Error("bag cell template '{}': {}", GameDef::ItemPrefab2, e.what());
  }
  mLoopGridView->SetCells(
      [cell] {
        auto node = cell ? cell->Instantiate() : scene::Node::Create("ItemPrefab2");
        node->Add<UI_Item1>();
        // The callback holds this object's address, which is why Destroy detaches the grid.
        return node;
      },
      [this](scene::Node& node, int index) { OnGetItemByRowColumn(node, index); });
  const bool again = initialised_;
  initialised_ = true;
  // Runs before SetCount so that the grid lays its cells out with the final padding.
  ShowEmptyCard();
  mLoopGridView->SetCount(GetListNum());
  // An empty list reports no click, even with initClick set.
  if (itemIndexDatas.empty()) return;
  if (initClick) OnItemClicked(0);
  if (again) mLoopGridView->ScrollTo(0);
}

void UI_GridView::OnGetItemByRowColumn(scene::Node& cell, int32_t index) {
  // The grid may ask for wells beyond the list's end; these get no item.
  if (index < 0 || index >= GetListNum()) return;
  auto* item = cell.Get<UI_Item1>();
  if (!item) return;
  item->Init([this](int32_t i) { OnItemClicked(i); });
  item->SetItemData(itemIndexDatas[static_cast<size_t>(index)], index);
  item->SetItemSelected(index == mCurrentSelectIndex);
}

std::shared_ptr<ItemInfoBase> UI_GridView::GetItemInfo(int32_t index) const {
  if (index < 0 || itemIndexDatas.empty()) return nullptr;
  // An index past the end of a list that isn't empty throws here, so callers keep it below
  // GetListNum().
  return itemIndexDatas.at(static_cast<size_t>(index));
}

void UI_GridView::SelectItem(uint64_t itemId) {
  auto it = std::find_if(itemIndexDatas.begin(), itemIndexDatas.end(),
                         [itemId](const auto& v) { return v->ID() == itemId; });
  if (it == itemIndexDatas.end()) return;
  auto index = static_cast<int32_t>(it - itemIndexDatas.begin());
  OnItemClicked(index);
  if (mLoopGridView && grid_node_) mLoopGridView->ScrollTo(index);
}

void UI_GridView::SelectItemByIndex(int32_t viewId) {
  if (viewId < 0) return;
  const int32_t n = GetListNum();
  // An index past the end falls back to the last item: 9 in a list of 5 selects 4. An empty list
  // gives -1, which still reaches the window's callback, so that callback must accept a negative
  // index.
  int32_t index = n == 1 ? 0 : (viewId < n ? viewId : n - 1);
  OnItemClicked(index);
  if (mLoopGridView && grid_node_ && index >= 0) mLoopGridView->ScrollTo(index);
}

void UI_GridView::Redraw(int32_t index) {
  if (mLoopGridView && grid_node_ && index >= 0 && index < GetListNum()) mLoopGridView->Refresh(index);
}

void UI_GridView::OnItemClicked(int32_t index) {
  const int32_t p = mCurrentSelectIndex;
  // Set before the redraws, because OnGetItemByRowColumn reads it to decide which cell shows the
  // selection frame.
  mCurrentSelectIndex = index;
  if (index != p) {
    Redraw(index);
    Redraw(p);
  }
  if (OnClickItemCallBack) OnClickItemCallBack(index, index == p);
}

void UI_GridView::ShowEmptyCard() {
  if (!empty_card_) return;
  const bool none = itemIndexDatas.empty();
  SetShown(empty_card_.get(), none);
  const auto* rect = empty_card_->Get<widgets::Rect>();
  // With a padding of 10, a card 200 high and a spacing of 8, the cells start at 218; once items
  // arrive the padding returns to 10. The grid must be bound here, which both callers check first.
  const float card = none && rect ? rect->size.y + mLoopGridView->spacing.y : 0;
  mLoopGridView->padding.z = top_padding_ + card;
}

void UI_GridView::Reload() {
  if (!mLoopGridView || !grid_node_) return;
  auto* view = ViewOf(mLoopGridView);
  const float offset = view ? view->offset() : 0;
  ShowEmptyCard();
  mLoopGridView->SetCount(GetListNum(), true);
  // The offset was taken before the count changed, and a shorter list may not reach that far any
  // more, hence the clamp.
  if (view) view->SetOffset(std::min(offset, view->max_offset()));
  mLoopGridView->RefreshShown();
}

uint64_t UI_GridView::ChangeItemState(int32_t index, const std::shared_ptr<ItemInfoBase>& tinfo,
                                      eItemState estate, bool bNormal) {
  // This shared pointer keeps the item alive after the erase, for the id returned at the end.
  std::shared_ptr<ItemInfoBase> moved = GetItemInfo(index);
  if (moved) {
    moved->m_ArchItem().set_itemstate(static_cast<int32_t>(estate));
    moved->Refresh();
    // The item stays listed just when it becomes Normal and bNormal is set. Otherwise it leaves
    // and the selection is dropped, since the indices behind it shift.
    if (!(bNormal && estate == eItemState::Normal)) {
      itemIndexDatas.erase(itemIndexDatas.begin() + index);
      mCurrentSelectIndex = -1;
    }
  }
  if (tinfo) itemIndexDatas.push_back(tinfo);
  Sort();
  Reload();
  return moved ? moved->ID() : 0;
}

void UI_GridView::AddItemState(const std::shared_ptr<TurretItemInfo>& tinfo) {
  if (!tinfo) return;
  itemIndexDatas.push_back(tinfo);
  Sort();
  Reload();
}

void UI_GridView::Destroy() {
  // The node reference is tested too, because the raw grid pointer doesn't tell whether its node
  // still exists. A second call finds null and does nothing.
  if (mLoopGridView && grid_node_) mLoopGridView->Detach();
  mLoopGridView = nullptr;
  grid_node_ = nullptr;
  initialised_ = false;
}

}  // namespace kestrune
