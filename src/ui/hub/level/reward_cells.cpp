/*
 * Builds a reward cell by copying the item prefab under the caller's parent, then scaling, placing
 * and wrapping it; a null parent or a failed copy gives null, so callers must check.
 */
#include "ui/hub/level/reward_cells.h"

#include "core/def/game_def.h"
#include "platform/widgets/rect.h"
#include "ui/hub/nodes.h"

namespace kestrune::hub {

std::unique_ptr<UI_RewardItem> MakeRewardCell(scene::Node* parent, const RewardItemInfo& item, float scale,
                                              glm::vec2 position) {
  scene::Node* cell = Instantiate(GameDef::RewardItemPrefab, parent);
  if (!cell) return nullptr;
  cell->scale = glm::vec3(scale);
  if (auto* rect = cell->Get<widgets::Rect>()) rect->SetAnchoredPosition(position);
  return std::make_unique<UI_RewardItem>(cell, item, true);
}

}  // namespace kestrune::hub
