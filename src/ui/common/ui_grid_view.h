#pragma once
// The controller of a loadout window's bag grid: lists the player's items of one kind (with
// the kind's filters) in sort order, feeds them to the recycling grid of the window's layout,
// keeps the selected index and reports taps, a second tap on the selected item as such. A
// window keeps one per grid, calls SetData on opening or a change of tab, Destroy on closing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/items/item_enums.h"
#include "platform/scene/node.h"

namespace kestrune::widgets {
class RecyclingGrid;
class Rect;
}  // namespace kestrune::widgets

namespace kestrune {

class BagModel;
class ItemInfoBase;
class TurretItemInfo;

class UI_GridView {
 public:
  using ClickCallBack = std::function<void(int32_t index, bool clickedAgain)>;
  using ItemList = std::vector<std::shared_ptr<ItemInfoBase>>;

  UI_GridView() = default;
  UI_GridView(const UI_GridView&) = delete;
  UI_GridView& operator=(const UI_GridView&) = delete;
  ~UI_GridView() { Destroy(); }

  // `turretid` is a turret's data id for turrets, a quality for the shipyard's ships, a
  // turret's label bits for gems; -1 when not needed.
  void SetData(widgets::RecyclingGrid* loopGridView, eItemType itemType, std::string itemPrefab,
               ClickCallBack clickItemCallBack, bool onlynormal, bool initClick, int32_t turretid);
  // Null for a negative index or an empty list.
  std::shared_ptr<ItemInfoBase> GetItemInfo(int32_t index) const;
  int32_t GetListNum() const { return static_cast<int32_t>(itemIndexDatas.size()); }
  void SelectItem(uint64_t itemId);
  void SelectItemByIndex(int32_t viewId);
  void OnItemClicked(int32_t index);
  // Moves the item at `index` to the state (off the list unless bNormal keeps Normal items),
  // adds `tinfo` when given, and keeps the scroll position. Returns the moved item's id.
  uint64_t ChangeItemState(int32_t index, const std::shared_ptr<ItemInfoBase>& tinfo, eItemState estate,
                           bool bNormal);
  void AddItemState(const std::shared_ptr<TurretItemInfo>& tinfo);
  // A card that stands in the grid's first rows while the list is empty, saying how to fill it;
  // the empty wells start below it. Set it before SetData.
  void SetEmptyCard(scene::Node* card) { empty_card_ = card; }
  // The grid asks for no more cells.
  void Destroy();
  // Fills a cell the grid shows for the item at `index`.
  void OnGetItemByRowColumn(scene::Node& cell, int32_t index);

  int32_t mCurrentSelectIndex = -1;
  const ItemList& Items() const { return itemIndexDatas; }
  // The bag the lists come from; the player's bag unless a test sets another.
  static inline const BagModel* BagOverride = nullptr;

 private:
  void SetListItem(eItemType itemType, bool onlynormal, int32_t turretid);
  void Sort();
  // Sets the grid's count again and redraws, keeping the scroll position.
  void Reload();
  void Redraw(int32_t index);
  void ShowEmptyCard();

  ItemList itemIndexDatas;
  widgets::RecyclingGrid* mLoopGridView = nullptr;
  scene::NodeRef grid_node_;
  widgets::Rect* RectContent = nullptr;
  scene::NodeRef empty_card_;
  float top_padding_ = 0;  // the grid's own, without the card
  ClickCallBack OnClickItemCallBack;
  std::string ItemPrefab;
  bool initialised_ = false;
};

}  // namespace kestrune
