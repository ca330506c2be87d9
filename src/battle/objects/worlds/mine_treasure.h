#pragma once
// The spoils of the mine field: a treasure enemy of group 901 holds one of eighteen devices,
// one of group 902 one of twenty-four pieces of equipment; the better the role's level, the
// better the quality. The mine sweep of the exploration tab draws from the same groups.
#include <vector>

#include "model/bag/reward_item_info.h"

namespace kestrune::battle {

// The item ids of a treasure group, in list order; none for another group.
std::vector<int> TreasureItems(int group);

// Quality 0 (White) to 6 (Gold) for a role level and a roll r in 0..99. A kill and a sweep roll
// against slightly different odds at role levels 80 to 139.
enum class TreasureOdds { Kill, Sweep };
int TreasureQuality(int roleLevel, int r, TreasureOdds odds);

// One item of level 1 and count 1, drawn uniformly from the group; item id 0 for an unknown group.
RewardItemInfo DrawTreasure(int group, int roleLevel, TreasureOdds odds);

}  // namespace kestrune::battle
