#pragma once
// The station window's list of free turrets or free ships beside the station. The list keeps
// the items, sorted, and feeds a recycling list of row cells; each row shows one item (icon,
// quality frame, level, power, grade, a turret's gem marks, a ship's turrets) and a replace
// button that raises UI_StationItemReplace so the window puts the item into its selected cell.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/signal.h"
#include "platform/scene/node.h"
#include "ui/common/item_cell.h"
#include "ui/loadout/station_cells.h"

namespace kestrune::widgets {
class RecyclingGrid;
class Button;
class Image;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

class ItemInfoBase;
enum class eItemState : int32_t;

class UI_StationListItem : public scene::Component {
 public:
  using ClickCallBack = std::function<void(int32_t index)>;

  void Init(ClickCallBack callback);
  void SetItemData(const std::shared_ptr<ItemInfoBase>& item, int32_t index);
  void SetItemSelected(bool sel);
  void OnButtonClicked();
  void OnButtonReplace();

  int32_t ItemIndex() const { return mItemDataIndex; }
  const std::shared_ptr<ItemInfoBase>& ItemData() const { return mItemData; }

 private:
  void FindParts();

  std::shared_ptr<ItemInfoBase> mItemData;
  int32_t mItemDataIndex = -1;
  scene::Node* mImageSelect = nullptr;
  widgets::Button* mButtonReplace = nullptr;
  ItemCellParts parts_;
  widgets::Label* TextPower = nullptr;
  widgets::Label* TextName = nullptr;  // the item's name in its quality colour
  scene::Node* TurretRoot = nullptr;
  scene::Node* TGemRoot = nullptr;
  GemSockets TGemImgs{};
  std::array<UI_StationTurret_Item, 4> m_Turrets;
  ClickCallBack mOnClickItemCallBack;
  Connection click_, replace_;
  bool found_ = false;
};

class UI_StationListView {
 public:
  using ClickCallBack = std::function<void(int32_t index, bool same)>;
  using ItemList = std::vector<std::shared_ptr<ItemInfoBase>>;

  explicit UI_StationListView(widgets::RecyclingGrid* listView);
  UI_StationListView(const UI_StationListView&) = delete;
  UI_StationListView& operator=(const UI_StationListView&) = delete;
  ~UI_StationListView() { Destroy(); }

  void SetData(int32_t itemType, ClickCallBack callback, bool onlynormal);
  void OnItemClicked(int32_t index);
  std::shared_ptr<ItemInfoBase> GetItemInfo(int32_t index) const;
  // The item at `index` (none for -1) takes `estate` and leaves the list unless it stays
  // Normal with bNormal; `tinfo` joins it; the scroll position stays.
  void ChangeItemState(int32_t index, const std::shared_ptr<ItemInfoBase>& tinfo, eItemState estate,
                       bool bNormal);
  void Show(bool show);
  void Destroy();

  const ItemList& Items() const { return itemIndexDatas; }
  int32_t mCurrentSelectIndex = -1;

 private:
  void SetListItem(int32_t itemType, bool onlynormal);
  void OnGetItemByIndex(scene::Node& row, int32_t index);
  void Redraw(int32_t index);

  ItemList itemIndexDatas;
  widgets::RecyclingGrid* mLoopListView = nullptr;
  scene::NodeRef view_node_;
  ClickCallBack OnClickItemCallBack;
  bool initialised_ = false;
};

}  // namespace kestrune
