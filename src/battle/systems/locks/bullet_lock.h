#pragma once
// Missiles that ask for a target get the nearest enemy within 300 units of their search point,
// at the start of the frame, before anything moves.
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/simulation_frame.h"
#include "platform/ecs/system.h"

namespace kestrune::battle {

inline constexpr float kMissileLockRange = 300.f;

class BulletLockSystem : public ecs::System {
 public:
  explicit BulletLockSystem(ecs::CommandBuffer& end) : ecs::System("BulletLockSystem"), end_(end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<BulletLockComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& end_;
};

// Adds the missile lock to the frame's initialization group.
void AddBulletLockSystem(SimulationFrame& frame);

}  // namespace kestrune::battle
