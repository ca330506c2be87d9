/*
 * Shows one item in a large frame and plays two alpha effects over it. The constructor finds the
 * parts and hides both effect images, Refresh changes the item, and the effects run as tweens on
 * the images until they end or Destroy kills them.
 */
#include "ui/common/ui_item_frame.h"

#include <utility>

#include "core/def/game_def.h"
#include "model/items/item_info_base.h"
#include "platform/tween/builders.h"
#include "platform/widgets/graphic.h"
#include "ui/common/item_parts.h"

namespace kestrune {

UI_ItemFrame::UI_ItemFrame(scene::Node* transform) : m_transform(transform) {
  if (!transform) return;
  parts_ = FindItemCellParts(transform, kCellGrade | kCellTopMark);
  // Taken out of parts_ so that parts_.Show has no background to paint; Refresh gives this image
  // its own sprite.
  ImgBg = std::exchange(parts_.background, nullptr);
  ImgLvUp = RequirePart<widgets::Image>(transform, "ImgLvUp");
  ImgCompound = RequirePart(transform, "ImgCompound");
  if (ImgLvUp) ImgLvUp->color = GameDef::AlphaZero;
  SetShown(ImgCompound, false);
}

void UI_ItemFrame::Refresh(const ItemInfoBase& item) {
  parts_.Show(item);
  SetItemSprite(ImgBg, GameDef::GetItemFrameBg(item.Quality()));
}

void UI_ItemFrame::LevelUpEffect() {
  if (!ImgLvUp) return;
  auto* target = static_cast<tween::AlphaTarget*>(ImgLvUp);
  // A fade left from an earlier flash would go on writing the same alpha.
  tween::Kill(target);
  ImgLvUp->color = {1, 1, 0.1f, 0};
  tween::Fade(*target, 1, kFlashIn).SetEase(tween::Ease::OutQuad);
  // The delay equals the rise, so the two fades don't overlap: up until 0.4 s, down until 0.7 s.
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
  // The previous run ended at alpha 0, so the mark must be made opaque again. It holds for 0.3 s,
  // fades for 0.4 s and is then hidden.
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
  // Once the root node is gone the raw image pointers below may dangle, so they aren't touched.
  if (!m_transform) return;
  if (ImgLvUp) tween::Kill(static_cast<tween::AlphaTarget*>(ImgLvUp));
  if (auto* mark = ImgCompound ? ImgCompound->Get<widgets::Image>() : nullptr)
    tween::Kill(static_cast<tween::AlphaTarget*>(mark));
}

}  // namespace kestrune
