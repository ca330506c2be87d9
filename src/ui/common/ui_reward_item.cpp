#include "ui/common/ui_reward_item.h"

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
  m_ItemData = &ItemRow(m_RewardItemInfo.ItemId);
  Init();
  SetItemData(showName);
}

void UI_RewardItem::Init() {
  scene::Node* root = TransformRoot_.get();
  if (!root) return;
  m_Button = root->Get<widgets::Button>();
  if (m_Button) m_Button->SetInteractable(m_bDefClick || mOnClickItemCallBack);
  ItemBg = root->Get<widgets::Image>();
  ItemIcon = RequirePart<widgets::Image>(root, "ItemIcon");
  Text_Level = RequirePart<widgets::Label>(root, "Text_Level");
  LevelRoot = RequirePart(root, "Level");
  NumberRoot = RequirePart(root, "Number");
  Text_Number = RequirePart<widgets::Label>(root, "Text_Number");
  TextItemName = RequirePart<widgets::Label>(root, "TextItemName");
  JiImg = FindDeepTransform(root, "JiImg");
  if (TextItemName) SetShown(&TextItemName->node(), false);
  // The cell's only listener: connecting again lets go of the previous one.
  if (m_Button) click_ = m_Button->on_click.Connect([this] { OnButtonClicked(); });
}

void UI_RewardItem::SetItemData(bool showName) {
  const RewardItemInfo& r = m_RewardItemInfo;
  SetText(Text_Level, std::to_string(r.ItemLevel));
  SetShown(LevelRoot, r.ItemLevel > 1);
  SetShown(NumberRoot, r.ItemNum > 1);
  SetText(Text_Number, ToolsUtils::NumToString(r.ItemNum));
  SetItemSprite(ItemBg, GameDef::GetItemBg(r.ItemQuality));
  // Every gem row names the generic gem; its picture goes by the reward's quality.
  if (m_ItemData->Icon == "Item_450")
    SetItemSprite(ItemIcon, "Item_45" + std::to_string(r.ItemQuality));
  else
    SetItemSprite(ItemIcon, m_ItemData->Icon);
  SetShown(JiImg, r.JiPin == 1);
  if (TextItemName) {
    SetShown(&TextItemName->node(), showName);
    if (showName) {
      TextItemName->SetText(m_ItemData->Name);
      TextItemName->color = GameDef::GetQualityColor(r.ItemQuality);
    }
  }
  if (ItemBg) ItemBg->SetEnabled(m_ItemData->Type < 12 || m_ItemData->Type > 15);
}

void UI_RewardItem::OnButtonClicked() {
  if (mOnClickItemCallBack) mOnClickItemCallBack(m_ItemData->Id);
  if (m_bDefClick) UIExtension::OpenUI<ItemInfoDlg>(m_RewardItemInfo);
}

void UI_RewardItem::MultiItemNum(int32_t multi) {
  if (!Text_Number || m_RewardItemInfo.IsCardCard()) return;
  Text_Number->SetText(ToolsUtils::NumToString(multi * m_RewardItemInfo.ItemNum));
  SetShown(NumberRoot, true);
}

void UI_RewardItem::Destroy() {
  click_.Disconnect();
  if (scene::Node* root = TransformRoot_.get()) root->Destroy();
  TransformRoot_ = nullptr;
}

}  // namespace kestrune
