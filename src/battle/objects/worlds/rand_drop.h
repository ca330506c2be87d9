#pragma once
// The relic trial's loot: the items of the club's current normal box, each as often as its
// weight, drawn with the relic box's qualities. A relic run draws one for every find of its
// radar; the exploration tab's relic sweep draws a hundred. The box pays a whole sweep of the
// last level won in energy or metal; a find pays a share of that, so that a run's finds come to
// about a battle's rewards.
#include <vector>

#include "model/bag/reward_item_info.h"

namespace kestrune::battle {

class RandDrop {
 public:
  // A find's share of the box's energy and metal.
  static constexpr float FindShare = 0.25f;

  RandDrop();
  RewardItemInfo GetRewardItemInfo();
  void Destroy() { DropPool.clear(); }

  std::vector<int32_t> DropPool;
};

}  // namespace kestrune::battle
