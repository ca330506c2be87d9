#pragma once
// The game's calendar clock: the network time as it last arrived and the real time of its
// arrival. Nothing here is saved; a known network time survives a second initialisation, as
// nothing would fetch it again in this run.
#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "model/model_hooks.h"

namespace kestrune {

// A shield that enemy guns aim at: slots 0 to 7 are the ships (row × 2 + column), 8 the station.
struct ForceFieldState {
  bool IsEnable = false;
  glm::vec3 Pos{0};
  uint64_t ForceFieldId = 0;
};

class RunTimeModel {
 public:
  explicit RunTimeModel(ModelHooks& hooks) : hooks_(hooks) {}

  void Init() { BattleTime = 0; }
  // Heard before any other listener of the network time.
  void OnNetworkTime(int64_t now);
  // −1 while no network time has arrived.
  int64_t GetCurTime() const;
  void Reset() { BattleTime = 0; }

  int64_t NetWorkTime = -1;
  float StartTime = 0;
  float BattleTime = 0;
  std::array<ForceFieldState, 9> ForceFieldStates{};
  // The simulation's entity templates were converted in this run.
  bool bPreLoadEntity = false;
  // The current level's chance that an elite or boss kill drops an item.
  float DropProbability = 0;
  // A mode battle's settlement asks the hub to come back on its exploration tab.
  bool OpenMainUI = false;
  // The recovery file has been written in this run.
  bool SaveRecover = false;

 private:
  ModelHooks& hooks_;
};

}  // namespace kestrune
