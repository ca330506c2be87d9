#include "ui/common/ui_item_frame.h"

#include "core/def/game_def.h"
#include "model/items/item_info_base.h"
#include "platform/tween/builders.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/common/item_parts.h"

namespace kestrune {

void ShowItemGrade(int32_t stars, const ItemInfoBase& item, widgets::Image* star, scene::Node* realm,
                   widgets::Label* realmText) {
  SetShown(realm, false);
  if (star) SetShown(&star->node(), false);
  if (stars > 9) {
    SetShown(realm, true);
    SetText(realmText, item.GetUI_RealmStr());
  } else if (stars >= 1 && star) {
    SetShown(&star->node(), true);
    SetItemSprite(star, GameDef::GetItemStar(stars));
  }
}

UI_ItemFrame::UI_ItemFrame(scene::Node* transform) : m_transform(transform) {
  if (!transform) return;
  ImgBg = transform->Get<widgets::Image>();
  Icon = RequirePart<widgets::Image>(transform, "ItemIcon");
  ImgLvUp = RequirePart<widgets::Image>(transform, "ImgLvUp");
  ImgCompound = RequirePart(transform, "ImgCompound");
  ImgStar = RequirePart<widgets::Image>(transform, "ImgStar");
  RealmRoot = RequirePart(transform, "ImgRealm");
  TextRealm = RequirePart<widgets::Label>(transform, "TextRealm");
  JiImg = FindDeepTransform(transform, "JiImg");
  if (ImgLvUp) ImgLvUp->color = GameDef::AlphaZero;
  SetShown(ImgCompound, false);
  if (ImgStar) SetShown(&ImgStar->node(), false);
  SetShown(RealmRoot, false);
}

void UI_ItemFrame::Refresh(const ItemInfoBase& item) {
  SetItemSprite(ImgBg, GameDef::GetItemFrameBg(item.Quality()));
  SetItemSprite(Icon, item.IconPath());
  ShowItemGrade(item.GetStarNum(), item, ImgStar, RealmRoot, TextRealm);
  SetShown(JiImg, item.m_ArchItem().jipin() == 1);
}

void UI_ItemFrame::LevelUpEffect() {
  if (!ImgLvUp) return;
  auto* target = static_cast<tween::AlphaTarget*>(ImgLvUp);
  tween::Kill(target);
  ImgLvUp->color = {1, 1, 0.1f, 0};
  tween::Fade(*target, 1, kFlashIn).SetEase(tween::Ease::OutQuad);
  tween::Fade(*target, 0, kFlashOut).SetDelay(kFlashIn).SetEase(tween::Ease::InCubic);
}

// The mark bursts in and fades away, so the new item's icon shows again.
void UI_ItemFrame::CompoundEffect() {
  if (!ImgCompound) return;
  SetShown(ImgCompound, true);
  auto* mark = ImgCompound->Get<widgets::Image>();
  if (!mark) return;
  auto* target = static_cast<tween::AlphaTarget*>(mark);
  tween::Kill(target);
  mark->color.a = 1;
  scene::NodeRef node = ImgCompound;
  tween::Fade(*target, 0, kCompoundFade)
      .SetDelay(kCompoundHold)
      .SetEase(tween::Ease::InCubic)
      .OnComplete([node] {
        if (node) SetShown(node.get(), false);
      });
}

void UI_ItemFrame::Destroy() {
  if (!m_transform) return;
  if (ImgLvUp) tween::Kill(static_cast<tween::AlphaTarget*>(ImgLvUp));
  if (auto* mark = ImgCompound ? ImgCompound->Get<widgets::Image>() : nullptr)
    tween::Kill(static_cast<tween::AlphaTarget*>(mark));
}

}  // namespace kestrune
