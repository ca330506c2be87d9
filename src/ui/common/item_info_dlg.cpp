/*
 * Finds its parts in OnInit, connects the closing taps in AddListener and fills itself in OnOpen
 * from the RewardItemInfo passed as the open argument. OnInit has to run first, because OnOpen
 * uses the title line object without a check.
 */
#include "ui/common/item_info_dlg.h"

#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

// Reward cells open the popup by its class name.
const bool registered = UIExtension::Register<ItemInfoDlg>();

}  // namespace

void ItemInfoDlg::OnInit(const std::any& userData) {
  UIBase::OnInit(userData);
  scene::Node* root = node();
  Button_Close = RequirePart<widgets::Button>(root, "Button_Close");
  Button_Dimed = RequirePart<widgets::Button>(root, "Button_Dimed");
  Button_Popup = RequirePart<widgets::Button>(root, "Popup");
  m_TitleLine = RequirePart(root, "TitleLine");
  m_TitleLineColor = std::make_unique<UI_TitleLineColor>(m_TitleLine);
  TextDes = RequirePart<widgets::Label>(root, "TextDes");
  m_ItemTrans = RequirePart(root, "RewardItemPrefab");
  // Hidden because a tap on the backdrop or the panel already closes the popup.
  if (Button_Close) SetShown(&Button_Close->node(), false);
}

void ItemInfoDlg::AddListener() {
  UIBase::AddListener();
  for (widgets::Button* b : {Button_Close, Button_Dimed, Button_Popup})
    if (b) UIBase::OnClick(*b, [this] { OnClose(); });
}

void ItemInfoDlg::OnOpen(const std::any& userData) {
  UIBase::OnOpen(userData);
  // The pointer form of any_cast gives null for an empty argument or another type instead of
  // throwing, so a wrong opener ends in the log line.
  const auto* r = std::any_cast<RewardItemInfo>(&userData);
  if (!r) {
    log::Error("the item popup opened without an item");
    return;
  }
  m_TitleLineColor->Refresh(*r);
  // Built anew on each opening; the assignment frees the cell of the item shown before.
  m_Item = std::make_unique<UI_RewardItem>(m_ItemTrans.get(), *r, true);
  SetText(TextDes, ItemRow(r->ItemId).DescStr);
}

}  // namespace kestrune
