/*
 * Runs the rift's contact strikes, the time field's random strikes and the tornado's travel. The
 * first two write hit records for later, while the global time scale and the tornado's transform
 * change at once. The time field also draws from the battle's shared random generator, so its
 * draws shift the results of whoever draws next.
 */
#include "battle/systems/skills/field_skills.h"

#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/links.h"
#include "core/entity/entity_base.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

void SpaceRiftSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<SpaceRiftComp, ecs::LocalTransform, physics::TriggerEvents>().ForEach(
      [&](Entity e, SpaceRiftComp& s, ecs::LocalTransform& t, physics::TriggerEvents& contacts) {
        // Both timers run during the opening. A body that enters then has its Enter entry passed
        // over, and is first struck as a staying one at a later beat.
        s.CurTime -= dt;
        s.DelayAttack -= dt;
        bool beat = s.CurTime <= 0;
        if (beat) s.CurTime = s.AttackTime;
        // While the rift opens its beats pass unused.
        if (s.DelayAttack >= 0) return;
        int count = 0;
        // New arrivals are struck on any frame and staying bodies only on a beat, so one that
        // enters 0.1 s before a beat can be hit twice in that time.
        WalkContacts(
            w, e, contacts, beat,
            [&](Entity other, glm::vec3 at) {
              EntityHurtComp h = SkillHit(s, other, at);
              // The enemy is pulled towards the rift's heart.
              glm::vec3 in = t.position - at;
              // A body exactly at the heart has no direction, and dividing by its zero length
              // would give an invalid normal.
              float len = glm::length(in);
              h.surfaceNormal = len > 0 ? in / len : glm::vec3(0.f);
              RecordHit(end_, h);
              ++count;
            },
            [&] { return float(count) >= s.MaxHurtNum; });
      });
}

void TimeFieldSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  auto& global = w.Singleton<GlobalValueComponent>();
  ecs::Xorshift32& random = w.Singleton<RandomSingleton>().random;
  auto enemies = w.Query<EnemyComp, ecs::LocalToWorld>().Without<EnemyDeadComp>();
  w.Query<TimeFieldComp>().ForEach([&](Entity e, TimeFieldComp& f) {
    f.LifeTime -= dt;
    f.CurTime -= dt;
    global.TimeScale = f.TimeScale;
    // The end of life is tested before the beat, so a field never strikes on its last frame and
    // the normal scale is back before the entity goes.
    if (f.LifeTime <= 0) {
      global.TimeScale = 1.f;
      end_.Destroy(e);
      return;
    }
    if (f.CurTime > 0) return;
    f.CurTime = f.AttackTime;
    // One draw per enemy looked at, so the shared generator advances by that many.
    int count = 0;
    bool done = false;
    enemies.ForEach([&](Entity enemy, EnemyComp&, ecs::LocalToWorld& pose) {
      // ForEach runs on to the last enemy, so after the limit is reached the rest are passed over
      // without a draw.
      if (done) return;
      if (random.Uniform(0.f, 100.f) <= f.Probability) {
        RecordHit(end_, SkillHit(f, enemy, pose.position));
        ++count;
      }
      done = float(count) >= f.MaxHurtNum;
    });
  });
}

void TornadoMoveSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<TornadoMoveComp, ecs::LocalTransform>().ForEach([&](TornadoMoveComp& m, ecs::LocalTransform& t) {
    t.position += m.movespeed * dt;
    if (m.EntityObj) m.EntityObj->SetPosition(t.position);
  });
}

}  // namespace kestrune::battle
