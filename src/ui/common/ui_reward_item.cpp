/*
 * Shows a single reward in a cell and answers its tap. The constructor does all the set-up: it
 * looks up the item's row, lets Init find the parts and connect the button, then fills the cell.
 * Afterwards only the shown amount can change, until Destroy removes the node.
 */
#include "ui/common/ui_reward_item.h"

#include <string>

#include <fmt/format.h>

#include "core/def/game_def.h"
#include "core/ui/ui_extension.h"
#include "core/utils/tools_utils.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_info_dlg.h"
#include "ui/common/item_parts.h"

namespace kestrune {

UI_RewardItem::UI_RewardItem(scene::Node* trans, RewardItemInfo rewardItemInfo, bool bdefclick,
                             ClickCallBack OnClickItemCallBack, bool showName)
    : m_RewardItemInfo(rewardItemInfo),
      TransformRoot_(trans),
      m_bDefClick(bdefclick),
      mOnClickItemCallBack(std::move(OnClickItemCallBack)) {
  // Must precede SetItemData, which reads the row. Just its address is kept, so the row has to
  // outlive this object.
  m_ItemData = &ItemRow(m_RewardItemInfo.ItemId);
  Init();
  SetItemData(showName);
}

void UI_RewardItem::Init() {
  scene::Node* root = TransformRoot_.get();
  if (!root) return;
  parts_ = FindItemCellParts(root, kCellLevel | kCellCount | kCellTopMark);
  // The button reacts only if a tap has some effect: the default dialog, a callback or both.
  if (parts_.button) parts_.button->SetInteractable(m_bDefClick || mOnClickItemCallBack);
  TextItemName = RequirePart<widgets::Label>(root, "TextItemName");
  if (TextItemName) SetShown(&TextItemName->node(), false);
  // The cell's only listener: connecting again lets go of the previous one.
  if (parts_.button) click_ = parts_.button->on_click.Connect([this] { OnButtonClicked(); });
}

void UI_RewardItem::SetItemData(bool showName) {
  // For the generic gem icon, quality 3 gives Item_453; other icons are used as the row names
  // them.
  const RewardItemInfo& r = m_RewardItemInfo;
  // Every gem row names the generic gem; its picture goes by the reward's quality.
  const std::string icon =
      m_ItemData->Icon == "Item_450" ? "Item_45" + std::to_string(r.ItemQuality) : m_ItemData->Icon;
  parts_.Show(r.ItemQuality, icon, r.ItemLevel, r.ItemNum, r.JiPin == 1);
  if (TextItemName) {
    SetShown(&TextItemName->node(), showName);
    if (showName) {
      TextItemName->SetText(m_ItemData->Name);
      TextItemName->color = GameDef::GetQualityColor(r.ItemQuality);
    }
  }
  // Tokens sit in a cell like every other reward, so a row of rewards reads as one set.
  if (parts_.background) parts_.background->SetEnabled(true);
}

void UI_RewardItem::OnButtonClicked() {
  // The two reactions don't exclude each other: the callback gets the item's id first, then the
  // dialog opens if asked for.
  if (mOnClickItemCallBack) mOnClickItemCallBack(m_ItemData->Id);
  if (m_bDefClick) UIExtension::OpenUI<ItemInfoDlg>(m_RewardItemInfo);
}

void UI_RewardItem::MultiItemNum(int32_t multi) {
  if (!parts_.number || m_RewardItemInfo.IsCardCard()) return;
  // Multiplies the reward's own amount, not the number on show, so calls don't build up: for 50
  // items, 2 shows 100 and a later 3 shows 150. The count is switched on as well, in case the cell
  // had it hidden.
  parts_.number->SetText(ToolsUtils::AmountText(multi * m_RewardItemInfo.ItemNum));
  SetShown(parts_.numberRoot, true);
}

void UI_RewardItem::Destroy() {
  // The listener captures this object, so it goes before the node does. Clearing the reference
  // afterwards makes a second call do nothing to the node.
  click_.Disconnect();
  if (scene::Node* root = TransformRoot_.get()) root->Destroy();
  TransformRoot_ = nullptr;
}

std::string RewardListHint(size_t count, bool scrolls, std::string_view closing) {
  // A list that fits needs no count or swipe hint, so the closing words stand alone; otherwise
  // they follow the count and the hint.
  if (!scrolls) return std::string(closing);
  return fmt::format("共{}件，上下滑动查看 · {}", count, closing);
}

}  // namespace kestrune
