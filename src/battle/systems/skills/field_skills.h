#pragma once
// The field skills. The space rift opens for a moment, then strikes what enters it and, at its
// beat, what stays; the time field slows enemy spawning and movement while it lives and strikes
// each enemy with a chance at its beat; a tornado strikes what its trigger holds and, with a
// scene object, travels and carries the object along.
#include "battle/bridge/components/skills.h"
#include "battle/systems/skills/blade_skills.h"

namespace kestrune::battle {

class SpaceRiftSystem : public SkillSystem {
 public:
  explicit SpaceRiftSystem(ecs::CommandBuffer& end) : SkillSystem("SpaceRiftSystem", end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<SpaceRiftComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

class TimeFieldSystem : public SkillSystem {
 public:
  explicit TimeFieldSystem(ecs::CommandBuffer& end) : SkillSystem("TimeFieldSystem", end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<TimeFieldComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

class TornadoSkillSystem : public PulseSkillSystem<TornadoComp, CountDown<TornadoComp>> {
 public:
  explicit TornadoSkillSystem(ecs::CommandBuffer& end) : PulseSkillSystem("TornadoSkillSystem", end) {}
};

class TornadoMoveSystem : public ecs::System {
 public:
  TornadoMoveSystem() : ecs::System("TornadoMoveSystem") {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<TornadoMoveComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

}  // namespace kestrune::battle
