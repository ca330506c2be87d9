#pragma once
// The live counters of one wave battle, which the battle panel shows and the settlement
// windows receive.
#include <vector>

#include <glm/glm.hpp>

#include "model/bag/reward_item_info.h"

namespace kestrune::battle {

class BattleFieldRealInfo {
 public:
  BattleFieldRealInfo() { Clear(); }
  bool bChange = false;
  int KillNum = 0;
  int MetalNum = 0;
  int EnergyNum = 0;
  int Life = 10;
  // Level modes: enemies still to come; endless mode: the current wave.
  int SpawnNum = 0;
  std::vector<RewardItemInfo> ListRewardItemInfo;

  void Clear() {
    bChange = false;
    KillNum = MetalNum = EnergyNum = SpawnNum = 0;
    Life = 10;
    ListRewardItemInfo.clear();
  }
};

// What the battle world asks of the windows and helpers that others own; each is optional.
class IBattlePanel {
 public:
  virtual ~IBattlePanel() = default;
  virtual void SetBattleInfo(const BattleFieldRealInfo& info) = 0;
  virtual glm::vec3 GetDropPos() const = 0;
};

class IBattleHud {
 public:
  virtual ~IBattleHud() = default;
  virtual void RefreshLingqiSlider() = 0;
  virtual void RefreshShieldSlider() = 0;
};

// The damage numbers, drop icons and skills of a battle.
class IBattleHelper {
 public:
  virtual ~IBattleHelper() = default;
  virtual void Init() {}
  virtual void Update(float dt) {}
  virtual void Clear() {}
  virtual void Restart() {}
  virtual void Destroy() {}
};

// The drop icons that fly from a kill to the battle panel.
class IDropIcons {
 public:
  virtual ~IDropIcons() = default;
  virtual void DropItem(glm::vec3 from, glm::vec3 to, int itemId, int quality, int dropType) = 0;
};

}  // namespace kestrune::battle
