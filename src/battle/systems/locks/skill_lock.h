#pragma once
// Where the automatic skill caster should strike: the most advanced boss, elite and other enemy
// and how crowded each spot is. The answer does not depend on the request, so it is worked out
// once per update and written into every request.
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/simulation_frame.h"
#include "platform/ecs/system.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle {

inline constexpr float kSkillCrowdRadius = 30.f;

class Single_SkillLockSystem : public ecs::System {
 public:
  explicit Single_SkillLockSystem(const physics::PhysicsWorld& physics)
      : ecs::System("Single_SkillLockSystem"), physics_(physics) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Single_SkillLockComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;

 private:
  const physics::PhysicsWorld& physics_;
};

// Lands a skill where a small sphere swept from the caster toward the aimed point first meets
// something, or 30 % of the way when nothing is in the way.
class GetSkillPosSystem : public ecs::System {
 public:
  GetSkillPosSystem(const physics::PhysicsWorld& physics, ecs::CommandBuffer& end)
      : ecs::System("GetSkillPosSystem"), physics_(physics), end_(end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<GetSkillPosComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;

 private:
  const physics::PhysicsWorld& physics_;
  ecs::CommandBuffer& end_;
};

inline constexpr float kSkillSweepRadius = 3.f;

// Adds the skill lock to the frame's late simulation and the landing system to its bullet group.
void AddSkillLockSystem(SimulationFrame& frame);

}  // namespace kestrune::battle
