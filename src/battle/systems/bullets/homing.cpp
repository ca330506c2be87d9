/*
 * Steers each missile by its target's world pose, and falls back to straight flight when the
 * target has no pose or is marked dead. Both paths blow up on low life, but the ray ahead is cast
 * only while there is a target.
 */
#include "battle/systems/bullets/homing.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/bridge/components/enemies.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

void Bullet2System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<Bullet2Comp, ecs::LocalTransform, LifeTimeComp, GemPropComp>().ForEach(
      [&](Entity e, Bullet2Comp& m, ecs::LocalTransform& t, LifeTimeComp& life, GemPropComp& gems) {
        auto explode = [&](int sigil) {
          Explode(end_, m, eBulletType::Missile, t.position, gems, life, sigil);
        };
        auto move = [&] { t.position += t.Forward() * dt * float(m.Speed); };
        const ecs::LocalToWorld* target = w.TryGet<ecs::LocalToWorld>(m.TargetEntity);
        // A dead enemy can still have a pose, so the mark is checked as well.
        if (target && !w.Has<EnemyDeadComp>(m.TargetEntity)) {
          glm::vec3 d = target->position - t.position;
          if (d != glm::vec3(0.f)) {
            glm::quat look = glm::quatLookAt(glm::normalize(d), glm::vec3(0, 1, 0));
            t.rotation = glm::slerp(t.rotation, look, glm::clamp(dt * m.alignSpeed, 0.f, 1.f));
          }
          physics::RayInput fuse{t.position, t.position + t.Forward() * kMissileFuseLength,
                                 CollisionDef::CollisionFilterBullet};
          if (life.LifeTime < 0.1f || physics_.CastRay(fuse)) return explode(m.SigilByte);
          return move();
        }
        // A blast without a target carries sigil 0 in place of the missile's own.
        if (life.LifeTime < 0.1f) explode(0);
        // Counts down only while there is no live target, so a missile that loses its target goes
        // on from the time left before.
        m.LockCoolTime -= dt;
        move();
        if (m.LockCoolTime <= 0) {
          m.LockCoolTime = m.LockTime;
          w.SetEnabled<BulletLockComp>(e, true);
        }
      });
}

}  // namespace kestrune::battle
