#pragma once
// Missiles that ask for a target get the nearest enemy within 300 units of their search point,
// at the end of the frame on the final transforms, ready for the next frame's steering.
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/locks/shared_candidates.h"
#include "platform/ecs/system.h"

namespace kestrune::battle {

inline constexpr float kMissileLockRange = 300.f;

class BulletLockSystem : public ecs::System {
 public:
  BulletLockSystem(std::shared_ptr<SharedLockCandidates> c, ecs::CommandBuffer& end)
      : ecs::System("BulletLockSystem"), candidates_(std::move(c)), end_(end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<BulletLockComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;

 private:
  std::shared_ptr<SharedLockCandidates> candidates_;
  ecs::CommandBuffer& end_;
};

// Adds the missile lock to the frame's late simulation, on the given shared candidates or on a
// set of its own.
void AddBulletLockSystem(SimulationFrame& frame, std::shared_ptr<SharedLockCandidates> candidates = nullptr);

}  // namespace kestrune::battle
