/*
 * Fills one reusable grid cell from an item and passes its taps on by index. Init must come before
 * SetItemData: it finds the parts, clears what the last item left and connects the button.
 * SetItemData then turns on what the new item needs, with extra steps for gems and starred
 * turrets.
 */
#include "ui/common/ui_item1.h"

#include <string>
#include <string_view>

#include "core/def/game_def.h"
#include "model/items/small_items.h"
#include "model/items/turret_item_info.h"
#include "platform/host/log.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"

namespace kestrune {
namespace {

constexpr int32_t kGemType = static_cast<int32_t>(eItemType::Gem);
constexpr int32_t kTurretType = static_cast<int32_t>(eItemType::Turret);

}  // namespace

// The parts are found once for the cell's lifetime; the grid keeps reusing the same node.
void UI_Item1::FindParts() {
  if (found_) return;
  found_ = true;
  scene::Node* root = &node();
  parts_ = FindItemCellParts(root, kCellLevel | kCellCount | kCellGrade | kCellTopMark, "ItemPreb");
  ImgSel = RequirePart(root, "Select");
  ImaState = RequirePart<widgets::Image>(root, "ImaState");
  StateRoot = RequirePart(root, "State");
  GemRoot = RequirePart(root, "GemRoot");
  GemImgs = FindGemSockets(GemRoot, "Gem");
  NewGem = RequirePart(root, "NewGem");
  Text_Sign = RequirePart<widgets::Label>(root, "Text_Sign");
}

void UI_Item1::Init(ClickCallBack OnClickItemCallBack) {
  // SetItemData returns early on a null item, so without this a tap could still mark the previous
  // item's gem as seen.
  m_ItemData = nullptr;
  FindParts();
  parts_.HideGrade();
  // Just gems turn the sign on again, so a cell that last held a gem must hide it here.
  if (Text_Sign) SetShown(Text_Sign->node().parent(), false);
  SetShown(NewGem, false);
  mOnClickItemCallBack = std::move(OnClickItemCallBack);
  // The cell's only listener: connecting again lets go of the previous one.
  if (parts_.button) click_ = parts_.button->on_click.Connect([this] { OnButtonClicked(); });
}

void UI_Item1::SetItemData(const std::shared_ptr<ItemInfoBase>& itemData, int32_t itemIndex) {
  mItemDataIndex = itemIndex;
  if (!itemData) return;
  const auto& a = itemData->m_ArchItem();
  parts_.Show(*itemData);

  std::string_view state = GameDef::GetItemState(a.itemstate());
  SetShown(StateRoot, !state.empty());
  if (!state.empty()) SetItemSprite(ImaState, state);
  // A ship or turret in use tells where it stands in place of its count.
  const int32_t dataId = itemData->DataId();
  // Comes after parts_.Show, which fills the same number label with the ordinary level or count.
  if (dataId >= 100 && dataId <= 299 && a.itemstate() == static_cast<int32_t>(eItemState::Using)) {
    SetShown(parts_.numberRoot, true);
    SetText(parts_.number, itemData->strLocation());
  }
  m_ItemData = itemData;

  const int32_t type = itemData->m_ItemData().Type;
  if (type == kGemType) {
    if (auto* gem = dynamic_cast<const GemItemInfo*>(itemData.get())) {
      if (Text_Sign) {
        SetShown(Text_Sign->node().parent(), true);
        SetShown(&Text_Sign->node(), true);
        Text_Sign->SetText(gem->m_GemData().Sign);
      }
      // The realm label doubles as the place for a gem's label. Zero hides it, and the bounds
      // check keeps the index inside the text table.
      const int32_t label = gem->m_GemData().Lable;
      SetShown(parts_.realmRoot, label != 0);
      if (label > 0 && label < static_cast<int32_t>(GameDef::StrTurretLabel.size()))
        SetText(parts_.realm, GameDef::StrTurretLabel[label]);
      // Zero means not yet seen; OnButtonClicked sets it to 1.
      SetShown(NewGem, gem->mNew() == 0);
    }
  }

  // Hidden for each item first, so sockets of an earlier turret don't stay on a reused cell.
  SetShown(GemRoot, false);
  if (type == kTurretType && itemData->GetStarNum() > 0)
    if (auto* turret = dynamic_cast<const TurretItemInfo*>(itemData.get()))
      ShowGemSockets(GemRoot, GemImgs, *turret);
}

void UI_Item1::SetItemSelected(bool isSelected) { SetShown(ImgSel, isSelected); }

void UI_Item1::OnButtonClicked() {
  if (m_ItemData && m_ItemData->m_ItemData().Type == kGemType)
    if (auto* gem = dynamic_cast<GemItemInfo*>(m_ItemData.get())) {
      // Marked before the callback runs, so a redraw set off by the tap already reads the gem as
      // seen.
      gem->SetNew(1);
      log::Debug("gem {} seen", gem->ID());
    }
  if (mOnClickItemCallBack) mOnClickItemCallBack(mItemDataIndex);
}

}  // namespace kestrune
