#pragma once
// The sigil side of the simulation. A sigil skill waits out its short delay and then blasts the
// enemies around its point, the Burst and Ignite kinds marking those it hits; every marked enemy's
// sigils age, Ignite burns its bearer five times a second, and a boss whose set of sigils changes
// is reported so its display can follow.
#include "battle/bridge/components/skills.h"
#include "battle/systems/skills/skill_system.h"
#include "platform/ecs/query.h"

namespace kestrune::battle {

// The statistics and marks of a sigil blast: the sigil bits it puts on the enemies it hits, and
// the fixed value that stands in for a turret's sigils.
inline constexpr int kSigilBlastTurretSigil = 10000;
// What the damage rules recognise a burn tick by.
inline constexpr int kBurnTurretSigil = 10101;
inline constexpr int kBurnHitType = 300;
inline constexpr float kBurnInterval = 0.2f;

BulletExplosionComp SigilBlast(const SigilSkillComp& s, int skill_sigil, int turret_sigil);

template <class C, int SkillSigil, int TurretSigil>
class SigilSkillSystem : public SkillSystem {
 public:
  using SkillSystem::SkillSystem;
  void OnCreate(ecs::World& w) override { RequireForUpdate<C, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override {
    float dt = w.time.delta;
    w.Query<C>().ForEach([&](ecs::Entity e, C& s) {
      s.DelayHurt -= dt;
      if (s.DelayHurt > 0) return;
      RecordBlast(end_, SigilBlast(s, SkillSigil, TurretSigil));
      end_.Destroy(e);
    });
  }
};

class SigilSkill380System : public SigilSkillSystem<SigilSkill_380_Comp, 0, 0> {
 public:
  explicit SigilSkill380System(ecs::CommandBuffer& end) : SigilSkillSystem("SigilSkill380System", end) {}
};
class SigilSkill381System : public SigilSkillSystem<SigilSkill_381_Comp, 2, kSigilBlastTurretSigil> {
 public:
  explicit SigilSkill381System(ecs::CommandBuffer& end) : SigilSkillSystem("SigilSkill381System", end) {}
};
class SigilSkill383System : public SigilSkillSystem<SigilSkill_383_Comp, 8, kSigilBlastTurretSigil> {
 public:
  explicit SigilSkill383System(ecs::CommandBuffer& end) : SigilSkillSystem("SigilSkill383System", end) {}
};

class SigilSystem : public SkillSystem {
 public:
  explicit SigilSystem(ecs::CommandBuffer& end) : SkillSystem("SigilSystem", end) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;
};

}  // namespace kestrune::battle
