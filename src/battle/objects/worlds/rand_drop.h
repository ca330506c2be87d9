#pragma once
// The relic trial's loot: the items of the club's current normal box, each as often as its
// weight, drawn with the relic box's qualities. A relic run draws one for every find of its
// radar; the exploration tab's relic sweep draws a hundred.
#include <vector>

#include "model/bag/reward_item_info.h"

namespace kestrune::battle {

class RandDrop {
 public:
  RandDrop();
  RewardItemInfo GetRewardItemInfo();
  void Destroy() { DropPool.clear(); }

  std::vector<int32_t> DropPool;
};

}  // namespace kestrune::battle
