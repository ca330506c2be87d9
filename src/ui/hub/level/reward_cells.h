#pragma once
// Reward cells of the level and mine-field dialogs: a copy of the reward cell template under
// a parent, scaled and placed, showing the item's icon and its count above one.
#include <glm/vec2.hpp>

#include "model/bag/reward_item_info.h"
#include "platform/scene/node.h"

namespace kestrune::hub {

scene::Node* MakeRewardCell(scene::Node* parent, const RewardItemInfo& item, float scale, glm::vec2 position);

}  // namespace kestrune::hub
