#pragma once
// What the endless, mine-field and oil-field worlds hand their settlement windows at the end of
// a run: the run's kills and collected metal and energy, and what each mode adds.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "model/bag/reward_item_info.h"

namespace kestrune::battle {

// The words the confetti shows over a settled battle until its settlement window opens: the
// outcome, what the run reached and its figures.
struct ConfettiNote {
  bool win = true;
  std::string title;
  std::string line;
  std::string figures;
};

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

// One relic run: the crystals not yet spent, how it ended, and the loot found (equal item id and
// quality share a line). The run's panel, its settlement and the transmit offer share it.
struct WorldRelicInfo {
  int GemNum = 0;
  int iUI_Settlement = 0;  // 0 running, 1 the craft destroyed, 2 a success
  std::vector<RewardItemInfo> ListRewardItemInfo;
  std::vector<RewardItemInfo> LockListRewardItemInfo;
};

// What the relic world asks of the run's panel, which opens with the run's record.
class IRelicPanel {
 public:
  virtual ~IRelicPanel() = default;
  virtual void UserRelicAddProp() = 0;                 // the battle has begun
  virtual void ChangeForceShield(float fraction) = 0;  // after each hit on the flagship's field
  virtual glm::vec3 GetDropPos() = 0;                  // where a found item's icon flies to
};

// What the relic world asks of the hit-flash overlay.
class IFlicker {
 public:
  virtual ~IFlicker() = default;
  virtual void OnFlicker() = 0;
};

}  // namespace kestrune::battle
