#pragma once
// Reward cells of the level and mine-field dialogs: a copy of the reward cell template under
// a parent, scaled and placed, showing the item on its quality frame; a tap explains the item.
#include <memory>

#include <glm/vec2.hpp>

#include "model/bag/reward_item_info.h"
#include "platform/scene/node.h"
#include "ui/common/ui_reward_item.h"

namespace kestrune::hub {

std::unique_ptr<UI_RewardItem> MakeRewardCell(scene::Node* parent, const RewardItemInfo& item, float scale,
                                              glm::vec2 position);

}  // namespace kestrune::hub
