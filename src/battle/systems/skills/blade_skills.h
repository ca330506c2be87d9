#pragma once
// The blade and burst skills. The crushing blade, the sword area and the division blade strike
// whatever their trigger holds at a steady beat (the crushing blade spinning as it goes); the
// division cast opens with blasts around its point; the force burst is one blast; the sword
// slash flies and sweeps its path.
#include "battle/bridge/components/skills.h"
#include "battle/systems/skills/skill_system.h"
#include "platform/ecs/query.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle {

// A skill whose trigger strikes everything inside it each time its timer comes due.
template <class C, bool (*Due)(C&, float)>
class PulseSkillSystem : public SkillSystem {
 public:
  using SkillSystem::SkillSystem;
  void OnCreate(ecs::World& w) override { RequireForUpdate<C, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override {
    float dt = w.time.delta;
    w.Query<C, physics::TriggerEvents>().ForEach(
        [&](ecs::Entity e, C& skill, physics::TriggerEvents& contacts) {
          Move(w, e, skill, dt);
          if (Due(skill, dt)) ContactPulse(w, end_, e, contacts, skill, skill.MaxHurtNum);
        });
  }

 protected:
  virtual void Move(ecs::World&, ecs::Entity, C&, float) {}
};

class CrushingSkillSystem : public PulseSkillSystem<CrushingComp, CountDown<CrushingComp>> {
 public:
  explicit CrushingSkillSystem(ecs::CommandBuffer& end) : PulseSkillSystem("CrushingSkillSystem", end) {}

 protected:
  // The tilted blade turns about the vertical at 60 degrees a second.
  void Move(ecs::World& w, ecs::Entity e, CrushingComp& skill, float dt) override;
};

class SwordAoeSkillSystem : public PulseSkillSystem<SwordAoeComp, CountDown<SwordAoeComp>> {
 public:
  explicit SwordAoeSkillSystem(ecs::CommandBuffer& end) : PulseSkillSystem("SwordAoeSkillSystem", end) {}
};

class DivisionSystem : public PulseSkillSystem<DivisionComp, CountUp<DivisionComp>> {
 public:
  explicit DivisionSystem(ecs::CommandBuffer& end) : PulseSkillSystem("DivisionSystem", end) {}
};

class DivisionCompBeforeSystem : public SkillSystem {
 public:
  explicit DivisionCompBeforeSystem(ecs::CommandBuffer& end) : SkillSystem("DivisionCompBeforeSystem", end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<DivisionCompBefore, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

class TheForceBurstSystem : public SkillSystem {
 public:
  explicit TheForceBurstSystem(ecs::CommandBuffer& end) : SkillSystem("TheForceBurstSystem", end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<TheForceBurstComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

// Every AttackTime a slash sweeps the path it flew since its last sweep and strikes what it
// crossed; it ends once enough sweeps have hit.
class SwordslashSkillSystem : public SkillSystem {
 public:
  SwordslashSkillSystem(const physics::PhysicsWorld& physics, ecs::CommandBuffer& end)
      : SkillSystem("SwordslashSkillSystem", end), physics_(physics) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<SwordslashComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;

 private:
  const physics::PhysicsWorld& physics_;
};

}  // namespace kestrune::battle
