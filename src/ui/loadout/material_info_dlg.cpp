/*
 * Shows one stack of materials and carries out its sale, use, merge or strengthening. The stack's
 * id, data id and quality are copied at opening, and the count is asked of the bag each time, so
 * the dialog keeps working as the stack shrinks. An action that goes through changes the bag and
 * ends in Report, which redraws the count, notifies the material view and closes the dialog at
 * zero. Closing saves the game.
 */
#include "ui/loadout/material_info_dlg.h"

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_group.h"
#include "model/hub/game_model.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/scroll/grid_layout.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

// The quality from which merging is refused and at which strengthening is offered.
constexpr int32_t kGold = 6;

}  // namespace

void MaterialInfoDlg::AddListener() {
  UIBase::AddListener();
  OnClick("Button_Close", [this] { DoClose(); });
  OnClick("Button_Dimed", [this] { DoClose(); });
  OnClick("Btn_Sale", [this] { OnSale(); });
  OnClick("Btn_Use", [this] { OnUse(); });
  OnClick("Btn_Once", [this] { OnOnce(); });
  OnClick("Btn_Strength", [this] { OnStrength(); });
}

void MaterialInfoDlg::OnOpen(const std::any& user_data) {
  UIBase::OnOpen(user_data);
  // any_cast needs the exact stored type, so both pointer types are tried.
  if (auto* item = std::any_cast<std::shared_ptr<ItemInfoBase>>(&user_data)) itemInfo = *item;
  if (auto* mat = std::any_cast<std::shared_ptr<MatItemInfo>>(&user_data)) itemInfo = *mat;
  if (!itemInfo) return;
  id_ = itemInfo->ID();
  dataId_ = itemInfo->DataId();
  quality_ = itemInfo->Quality();
  scene::Node* root = node();
  for (auto [button, label] :
       {std::pair{"Btn_Sale", "出售"}, {"Btn_Use", "使用"}, {"Btn_Once", "合成"}, {"Btn_Strength", "强化"}})
    SetText(RequirePart<widgets::Label>(RequirePart(root, button), "Text"), label);
  SetText(RequirePart<widgets::Label>(root, "LineText"), itemInfo->GetName());
  SetText(RequirePart<widgets::Label>(root, "TextDes"), itemInfo->GetDescStr());
  SetItemSprite(RequirePart<widgets::Image>(root, "ItemFrame"), GameDef::GetItemFrameBg(itemInfo->Quality()));
  SetItemSprite(RequirePart<widgets::Image>(root, "ItemIcon"), itemInfo->IconPath());
  SetText(RequirePart<widgets::Label>(root, "Text_Number"), std::to_string(Count()));
  const auto* property = GameApp::Models().runTime.shipAddProperty;
  const bool strengthen = itemInfo->Quality() == kGold && property && property->id() > 1;
  // Strengthening is offered for a gold material while the chosen ship property has an id above 1.
  SetShown(RequirePart(root, "Btn_Strength"), strengthen);
  // The shown buttons share the row.
  if (auto* row = RequirePart<widgets::GridLayout>(root, "Buttons")) {
    // The cells divide what the gaps leave: with 3 columns and a spacing of 10, 900 - 64 - 20 =
    // 816 gives 272 each.
    row->columns = strengthen ? 4 : 3;
    const float width = 900 - 64 - row->spacing.x * static_cast<float>(row->columns - 1);
    row->cell_size.x = width / static_cast<float>(row->columns);
  }
}

void MaterialInfoDlg::BeforeClose() {
  UIBase::BeforeClose();
  GameApp::Archives().SaveGameData();
}

// The stack's count in the bag now: the view may outlive a stack that is gone.
int32_t MaterialInfoDlg::Count() const {
  return itemInfo ? GameApp::Models().bag.GetMatItemNum(dataId_, quality_) : 0;
}

// Id 0 tells the listeners that the stack is gone. The event is sent before the close, while the
// dialog's fields still stand.
void MaterialInfoDlg::Report() {
  const int32_t left = Count();
  SetText(RequirePart<widgets::Label>(node(), "Text_Number"), std::to_string(left));
  EventMgr::Dispatch(EventDefine::UI_RefreshMaterialView, left > 0 ? id_ : uint64_t{0});
  if (left <= 0) DoClose();
}

void MaterialInfoDlg::Take(int32_t num) {
  GameApp::Models().bag.RemoveMaterialItem(id_, num);
  Report();
}

void MaterialInfoDlg::OnSale() {
  if (!itemInfo || Count() <= 0) return;
  // Only a rare material asks first; either way one piece is sold.
  if (!itemInfo->IsRare()) {
    cbSale();
    return;
  }
  const std::string ask = fmt::format("稀有的材料，价值{0}灵石\n确定要出售吗？", itemInfo->GetPrice());
  MessageBox::Instance().ShowMessageBox(MessageBoxInfo(eMessageBoxType::OK_Cancel, ask),
                                        [this] { cbSale(); });
}

// A sale is credited as energy, with the energy tip.
void MaterialInfoDlg::cbSale() {
  // Checked again because the confirm box answers later, when the stack may have changed.
  if (!itemInfo || Count() <= 0) return;
  auto& bag = GameApp::Models().bag;
  // Read before the removal, since the item's record can go with the last piece.
  const int32_t price = itemInfo->GetPrice();
  bag.RemoveMaterialItem(id_, 1);
  bag.ChangeBasicRes(price, 0, 0, true, true);
  Report();
}

void MaterialInfoDlg::OnUse() {
  if (!itemInfo || Count() <= 0) return;
  // The event goes out before the piece is taken, so its listeners run while the stack still holds
  // it.
  EventMgr::Dispatch(EventDefine::UseMaterial, itemInfo);
  Take(1);
}

void MaterialInfoDlg::OnOnce() {
  if (!itemInfo) return;
  if (quality_ >= kGold) {
    MessageBox::Instance().ShowTip("材料已经是最高品质");
  } else if (Count() <= 2) {
    // A merge needs three pieces, so 2 is refused and 3 passes.
    MessageBox::Instance().ShowTip("材料数量不足，不能合成");
  } else {
    GameApp::Models().bag.MaterialOnce(*itemInfo);
    // The merge may have used up the stack, in which case this closes the dialog.
    Report();
  }
}

void MaterialInfoDlg::OnStrength() {
  auto& runTime = GameApp::Models().runTime;
  if (!itemInfo || !runTime.spaceShipItemInfo || !runTime.shipAddProperty) return;
  // The ship's stars set the limit: 12 stars allow 12 - 9 = 3 strengthenings, so counts 0 to 2
  // pass and 3 is refused. At 9 stars or fewer none is allowed.
  if (runTime.shipAddProperty->strengtheningnum() < runTime.spaceShipItemInfo->GetStarNum() - 9) {
    EventMgr::Dispatch(EventDefine::MaterialStrength, itemInfo);
    Take(1);
  } else {
    MessageBox::Instance().ShowTip("战舰的品阶不足!");
  }
}

}  // namespace kestrune
