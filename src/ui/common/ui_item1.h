#pragma once
// The cell of a bag grid: one item view on its quality background with level or count, its
// state badge (on a voyage, aboard, in use), grade, top-grade mark, a gem's sign, label and
// unseen mark, and a starred turret's three gem sockets. The grid reuses cells: each time it
// shows a cell for an item it runs Init and SetItemData again.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/async/signal.h"
#include "platform/scene/node.h"
#include "ui/common/item_cell.h"

namespace kestrune::widgets {
class Image;
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

class ItemInfoBase;

class UI_Item1 : public scene::Component {
 public:
  using ClickCallBack = std::function<void(int32_t index)>;

  void Init(ClickCallBack OnClickItemCallBack);
  void SetItemData(const std::shared_ptr<ItemInfoBase>& itemData, int32_t itemIndex);
  void SetItemSelected(bool isSelected);
  void OnButtonClicked();

  int32_t ItemIndex() const { return mItemDataIndex; }
  void SetItemIndex(int32_t index) { mItemDataIndex = index; }
  const std::shared_ptr<ItemInfoBase>& ItemData() const { return m_ItemData; }

 private:
  void FindParts();

  ItemCellParts parts_;
  scene::Node* ImgSel = nullptr;
  widgets::Image* ImaState = nullptr;
  scene::Node* StateRoot = nullptr;
  scene::Node* GemRoot = nullptr;
  GemSockets GemImgs{};
  scene::Node* NewGem = nullptr;
  widgets::Label* Text_Sign = nullptr;
  bool found_ = false;

  std::shared_ptr<ItemInfoBase> m_ItemData;
  int32_t mItemDataIndex = -1;
  ClickCallBack mOnClickItemCallBack;
  Connection click_;
};

}  // namespace kestrune
