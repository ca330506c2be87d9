#pragma once
// The frame's one set of lock candidates: every living enemy on its final transform, gathered
// and filed the first time a lock asks for it after the late simulation begins, then shared by
// every lock of that frame.
#include <memory>

#include "battle/bridge/simulation_frame.h"
#include "battle/systems/locks/candidates.h"
#include "platform/ecs/system.h"

namespace kestrune::battle {

class SharedLockCandidates {
 public:
  const LockCandidates& Get(ecs::World& w);
  void Invalidate() { built_ = false; }

 private:
  LockCandidates candidates_;
  bool built_ = false;
};

// Adds to the late simulation the system that starts each frame's set afresh.
std::shared_ptr<SharedLockCandidates> AddLockCandidates(SimulationFrame& frame);

}  // namespace kestrune::battle
