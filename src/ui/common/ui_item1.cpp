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
#include "ui/common/ui_item_frame.h"

namespace kestrune {
namespace {

constexpr int32_t kGemType = static_cast<int32_t>(eItemType::Gem);
constexpr int32_t kTurretType = static_cast<int32_t>(eItemType::Turret);

scene::Node* NodeOf(widgets::Image* image) { return image ? &image->node() : nullptr; }

}  // namespace

// The parts are found once for the cell's lifetime; the grid keeps reusing the same node.
void UI_Item1::FindParts() {
  if (found_) return;
  found_ = true;
  scene::Node* root = &node();
  m_Button = root->Get<widgets::Button>();
  ItemBg = RequirePart<widgets::Image>(root, "ItemPreb");
  ItemIcon = RequirePart<widgets::Image>(root, "ItemIcon");
  ImgSel = RequirePart(root, "Select");
  ImaState = RequirePart<widgets::Image>(root, "ImaState");
  StateRoot = RequirePart(root, "State");
  Text_Level = RequirePart<widgets::Label>(root, "Text_Level");
  LevelRoot = RequirePart(root, "Level");
  NumberRoot = RequirePart(root, "Number");
  Text_Number = RequirePart<widgets::Label>(root, "Text_Number");
  ImgStar = RequirePart<widgets::Image>(root, "ImgStar");
  RealmRoot = RequirePart(root, "ImgRealm");
  TextRealm = RequirePart<widgets::Label>(root, "TextRealm");
  JiImg = FindDeepTransform(root, "JiImg");
  GemRoot = RequirePart(root, "GemRoot");
  for (size_t i = 0; i < GemImgs.size(); ++i)
    GemImgs[i] = RequirePart<widgets::Image>(GemRoot, "Gem" + std::to_string(i));
  NewGem = RequirePart(root, "NewGem");
  Text_Sign = RequirePart<widgets::Label>(root, "Text_Sign");
}

void UI_Item1::Init(ClickCallBack OnClickItemCallBack) {
  m_ItemData = nullptr;
  FindParts();
  SetShown(NodeOf(ImgStar), false);
  SetShown(RealmRoot, false);
  if (Text_Sign) SetShown(Text_Sign->node().parent(), false);
  SetShown(NewGem, false);
  mOnClickItemCallBack = std::move(OnClickItemCallBack);
  // The cell's only listener: connecting again lets go of the previous one.
  if (m_Button) click_ = m_Button->on_click.Connect([this] { OnButtonClicked(); });
}

void UI_Item1::SetItemData(const std::shared_ptr<ItemInfoBase>& itemData, int32_t itemIndex) {
  mItemDataIndex = itemIndex;
  if (!itemData) return;
  const auto& a = itemData->m_ArchItem();
  const int32_t stars = itemData->GetStarNum();
  SetShown(LevelRoot, a.level() > 1);
  SetText(Text_Level, std::to_string(a.level()));
  SetShown(NumberRoot, a.num() > 1 && stars == 0);
  SetText(Text_Number, std::to_string(a.num()));

  const ItemInfoBase* before = m_ItemData.get();
  if (!before || before->Quality() != a.quality()) SetItemSprite(ItemBg, GameDef::GetItemBg(a.quality()));
  if (!before || before->IconPath() != itemData->IconPath()) SetItemSprite(ItemIcon, itemData->IconPath());

  std::string_view state = GameDef::GetItemState(a.itemstate());
  SetShown(StateRoot, !state.empty());
  if (!state.empty()) SetItemSprite(ImaState, state);
  const int32_t dataId = itemData->DataId();
  if (dataId >= 100 && dataId <= 299 && a.itemstate() == static_cast<int32_t>(eItemState::Using)) {
    SetShown(NumberRoot, true);
    SetText(Text_Number, itemData->strLocation());
  }

  ShowItemGrade(stars, *itemData, ImgStar, RealmRoot, TextRealm);
  m_ItemData = itemData;
  SetShown(JiImg, a.jipin() == 1);

  const int32_t type = itemData->m_ItemData().Type;
  if (type == kGemType) {
    if (auto* gem = dynamic_cast<const GemItemInfo*>(itemData.get())) {
      SetShown(NewGem, false);
      if (Text_Sign) {
        SetShown(Text_Sign->node().parent(), true);
        SetShown(&Text_Sign->node(), true);
        Text_Sign->SetText(gem->m_GemData().Sign);
      }
      const int32_t label = gem->m_GemData().Lable;
      SetShown(RealmRoot, label != 0);
      if (label > 0 && label < static_cast<int32_t>(GameDef::StrTurretLabel.size()))
        SetText(TextRealm, GameDef::StrTurretLabel[label]);
      SetShown(NewGem, gem->mNew() == 0);
    }
  }

  SetShown(GemRoot, false);
  if (type == kTurretType && stars > 0) {
    if (auto* turret = dynamic_cast<const TurretItemInfo*>(itemData.get())) {
      SetShown(GemRoot, true);
      for (size_t i = 0; i < GemImgs.size(); ++i) {
        const auto& gem = turret->m_GemInfos()[i];
        SetShown(NodeOf(GemImgs[i]), gem != nullptr);
        if (gem && GemImgs[i]) GemImgs[i]->color = GameDef::GetQualityColor(gem->Quality());
      }
    }
  }
}

void UI_Item1::SetItemSelected(bool isSelected) { SetShown(ImgSel, isSelected); }

void UI_Item1::OnButtonClicked() {
  if (m_ItemData && m_ItemData->m_ItemData().Type == kGemType)
    if (auto* gem = dynamic_cast<GemItemInfo*>(m_ItemData.get())) {
      gem->SetNew(1);
      log::Debug("gem {} seen", gem->ID());
    }
  if (mOnClickItemCallBack) mOnClickItemCallBack(mItemDataIndex);
}

}  // namespace kestrune
