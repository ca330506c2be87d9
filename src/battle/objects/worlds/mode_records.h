#pragma once
// What the endless, mine-field and oil-field worlds hand their settlement windows at the end of
// a run: the run's kills and collected metal and energy, and what each mode adds.
#include <vector>

#include "model/bag/reward_item_info.h"

namespace kestrune::battle {

struct InfiniteSettInfo {
  int MaxWave = 0;  // the best wave ever reached, this run included
  int AddWave = 0;  // waves gained over the previous best
  int KillNum = 0;
  int Metal = 0;
  int Energy = 0;
};

struct MineSettInfo {
  int KillNum = 0;
  int Metal = 0;
  int Energy = 0;
  std::vector<RewardItemInfo> ListRewardItemInfo;  // treasure drops, in drop order
  void Clear() { *this = {}; }
};

struct OilSettInfo {
  bool bSuccess = false;
  int KillNum = 0;
  int Metal = 0;
  int Energy = 0;
};

}  // namespace kestrune::battle
