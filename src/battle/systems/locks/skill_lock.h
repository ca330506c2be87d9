#pragma once
// Where the automatic skill caster should strike: the most advanced boss, elite and other enemy
// and how crowded each spot is. The answer does not depend on the request, so it is worked out
// once per update and written into every request.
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

// Adds the skill lock to the frame's late simulation.
void AddSkillLockSystem(SimulationFrame& frame);

}  // namespace kestrune::battle
