#pragma once
// A reward cell over a node of its owner's layout (often a copy of the reward cell template):
// the item's icon on its quality background, level, count, name and top-grade mark. Tapping it
// runs the owner's callback and, for cells with the default click, explains the item in the
// item popup. The owner keeps the cell as long as its window lives.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/bag/reward_item_info.h"
#include "platform/async/signal.h"
#include "platform/scene/node.h"
#include "ui/common/item_cell.h"

namespace kestrune::cfg {
struct ItemData;
}
namespace kestrune::widgets {
class Label;
}  // namespace kestrune::widgets

namespace kestrune {

class UI_RewardItem {
 public:
  using ClickCallBack = std::function<void(int32_t itemId)>;

  UI_RewardItem(scene::Node* trans, RewardItemInfo rewardItemInfo, bool bdefclick,
                ClickCallBack OnClickItemCallBack = {}, bool showName = false);
  UI_RewardItem(const UI_RewardItem&) = delete;
  UI_RewardItem& operator=(const UI_RewardItem&) = delete;

  void Init();
  void SetItemData(bool showName);
  void OnButtonClicked();
  // Shows the count times `multi` (after a rewarded video doubled the rewards); cards keep
  // theirs. The record is not changed.
  void MultiItemNum(int32_t multi);
  // Lets go of the button and destroys the cell's node.
  void Destroy();

  RewardItemInfo m_RewardItemInfo;
  scene::Node* TransformRoot() const { return TransformRoot_.get(); }

 private:
  scene::NodeRef TransformRoot_;
  ItemCellParts parts_;
  widgets::Label* TextItemName = nullptr;

  const cfg::ItemData* m_ItemData = nullptr;
  bool m_bDefClick = false;
  ClickCallBack mOnClickItemCallBack;
  Connection click_;
};

// The line under a list of rewards: how it closes and, when the list holds more than its panel
// shows, how many there are and that they scroll.
std::string RewardListHint(size_t count, bool scrolls, std::string_view closing);

}  // namespace kestrune
