/*
 * Spins the crushing blade and drives the three skills here that find targets without a trigger
 * buffer. They leave hit or blast records in the end-of-simulation buffer and change no enemy
 * themselves. The slash also keeps its last sweep position and its count of successful sweeps in
 * its component between frames.
 */
#include "battle/systems/skills/blade_skills.h"

#include <optional>

#include "battle/bridge/collision_def.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

namespace {
constexpr float kDegrees = 0.017453292f;
}

void CrushingSkillSystem::Move(ecs::World& w, Entity e, CrushingComp& skill, float dt) {
  // RotationY holds the spin without the tilt, which is multiplied in afresh each frame so that it
  // never builds up. A frame of 0.05 s turns the blade 3 degrees.
  skill.RotationY = glm::angleAxis(60.f * dt * kDegrees, glm::vec3(0, 1, 0)) * skill.RotationY;
  if (auto* t = w.TryGet<ecs::LocalTransform>(e)) t->rotation = skill.RotationY * kCrushingTilt;
}

void DivisionCompBeforeSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<DivisionCompBefore, ecs::LocalTransform>().ForEach(
      [&](DivisionCompBefore& s, ecs::LocalTransform& t) {
        // The entity is not destroyed here, so a blast follows every AttackTime while it lives.
        if (!CountDown(s, dt)) return;
        RecordBlast(end_, SkillBlast(s.SkillId, t.position, s.AttackRadius, s.Attack, s.CriticalStrike,
                                     int(s.MaxHurtNum), s.Sigil));
      });
}

void TheForceBurstSystem::OnUpdate(ecs::World& w) {
  w.Query<TheForceBurstComp>().ForEach([&](Entity e, TheForceBurstComp& s) {
    RecordBlast(end_, SkillBlast(s.SkillId, s.Position, s.ExplosionRadius, int(s.Attack), s.CriticalStrike,
                                 int(s.MaxHurtNum), s.Sigil));
    end_.Destroy(e);
  });
}

void SwordslashSkillSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  // One sweep radius serves the whole update: the first slash's.
  std::optional<float> radius;
  w.Query<SwordslashComp, ecs::LocalTransform>().ForEach([&](Entity e, SwordslashComp& s,
                                                             ecs::LocalTransform& t) {
    if (!radius) radius = s.AttackRadius;
    s.CurTime += dt;
    t.position += s.velocity * dt;
    if (s.CurTime < s.AttackTime) return;
    s.CurTime = 0;
    // Starting where the last cast ended leaves no gap in the path between sweeps.
    auto hits = physics_.CastSphereAll({s.oldpos, t.position, CollisionDef::CollisionFilterBullet}, *radius);
    s.oldpos = t.position;
    // A sweep counts once however many bodies it crosses, and one that meets nothing does not
    // count.
    if (!hits.empty()) ++s.CurAttacknum;
    int count = 0;
    for (const physics::RayHit& hit : hits) {
      RecordHit(end_, SkillHit(s, hit.entity, hit.position));
      if (++count >= s.MaxHurtNum) break;
    }
    if (s.CurAttacknum >= s.MaxAttacknum) end_.Destroy(e);
  });
}

}  // namespace kestrune::battle
