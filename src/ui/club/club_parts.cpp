/*
 * Makes reward cells and timed calls whose tweens are tied to the caller's scope. The caller owns
 * the returned cells and gives them up through DestroyCells.
 */
#include "ui/club/club_parts.h"

#include "core/def/game_def.h"
#include "platform/tween/builders.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/controls.h"
#include "ui/hub/nodes.h"

namespace kestrune::club {

RewardCells FadeInRewards(scene::Node* parent, const std::vector<RewardItemInfo>& rewards, Fade fade,
                          const Scope& owner, bool defclick, bool named) {
  RewardCells cells;
  for (size_t k = 0; k < rewards.size(); ++k) {
    scene::Node* node = hub::Instantiate(GameDef::RewardItemPrefab, parent);
    // A failed copy ends the loop, so there can be fewer cells than rewards, but cell k still
    // shows reward k.
    if (!node) break;
    node->scale = glm::vec3(1);
    auto& group = node->GetOrAdd<widgets::CanvasGroup>();
    // Set at once, since a delayed cell would otherwise stand fully visible until its tween
    // starts.
    group.alpha = 0;
    // With the default fade the third cell starts after 0.2 s and is fully shown at 1.2 s.
    tween::Fade(group, 1, fade.seconds)
        .SetDelay(fade.step * static_cast<float>(k))
        .SetEase(fade.ease)
        .SetOwner(owner);
    cells.push_back(
        std::make_unique<UI_RewardItem>(node, rewards[k], defclick, UI_RewardItem::ClickCallBack{}, named));
  }
  return cells;
}

void DestroyCells(RewardCells& cells) {
  for (auto& cell : cells) cell->Destroy();
  cells.clear();
}

void After(float seconds, const Scope& owner, std::function<void()> done) {
  // The tweened value is ignored; the tween serves only as a timer for its completion call.
  tween::Value(0, 1, seconds, [](float) {}).OnComplete(std::move(done)).SetOwner(owner);
}

void SetInteractable(scene::Node* root, std::string_view name, bool on) {
  if (auto* button = hub::Find<widgets::Button>(root, name)) button->SetInteractable(on);
}

}  // namespace kestrune::club
