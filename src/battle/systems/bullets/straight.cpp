/*
 * Handles the shots that keep their direction. Both systems run in parallel, so the lambdas read
 * the shared physics world and write through the command buffer they are handed. A gun bullet
 * keeps CheckFlag and CheckPoint between frames to join its ray tests into an unbroken path, while
 * a piercing ray does its work in a single visit.
 */
#include "battle/systems/bullets/straight.h"

#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

void Bullet1System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  const physics::PhysicsWorld& physics = physics_;
  w.Query<Bullet1Comp, ecs::LocalTransform, LifeTimeComp, GemPropComp>().ParallelForEach(
      end_, [dt, &physics](Entity, ecs::CommandBuffer& cb, Bullet1Comp& b, ecs::LocalTransform& t,
                           LifeTimeComp& life, GemPropComp& gems) {
        glm::vec3 forward = t.Forward();
        // Odd visits only move. At speed 100 and dt 0.02, a bullet last checked at 0 moves to 2,
        // then casts from 0 to 17 and moves to 4, which becomes the next start.
        if (++b.CheckFlag == 2) {
          b.CheckFlag = 0;
          // The ray spans the path since the last check and 0.15 s of flight ahead.
          physics::RayInput ray{b.CheckPoint, t.position + forward * float(b.Speed) * 0.15f,
                                CollisionDef::CollisionFilterBullet};
          if (auto hit = physics.CastRay(ray)) {
            EntityHurtComp h = HurtFrom(b, eBulletType::Gun);
            h.hurtEntity = hit->entity;
            h.position = hit->position;
            RecordHurt(cb, h, gems);
            life.LifeTime = 0;
            return;
          }
          t.position += forward * dt * float(b.Speed);
          b.CheckPoint = t.position;
          return;
        }
        t.position += forward * dt * float(b.Speed);
      });
}

void Bullet3System::OnUpdate(ecs::World& w) {
  const physics::PhysicsWorld& physics = physics_;
  w.Query<Bullet3Comp, ecs::LocalTransform, GemPropComp>().ParallelForEach(
      end_, [&physics](Entity e, ecs::CommandBuffer& cb, Bullet3Comp& b, ecs::LocalTransform& t,
                       GemPropComp& gems) {
        // Recorded first so that the early return below also removes the ray. Its components stay
        // readable here, because removal waits for playback.
        cb.Destroy(e);
        auto hits = physics.CastRayAll(
            {t.position, t.position + t.Forward() * kPiercingRayLength, CollisionDef::CollisionFilterBullet});
        if (hits.empty()) return;
        float farthest = 0;
        glm::vec3 end(0.f);
        int count = 0;
        for (const physics::RayHit& hit : hits) {
          EntityHurtComp h = HurtFrom(b, eBulletType::Ray);
          h.hurtEntity = hit.entity;
          h.position = hit.position;
          RecordHurt(cb, h, gems);
          glm::vec3 d = hit.position - t.position;
          // Compares squared distances and does not rely on the order of the hits. Once the limit
          // cuts the loop short, this is the farthest point among the enemies hurt, not along the
          // whole ray.
          if (glm::dot(d, d) > farthest) {
            farthest = glm::dot(d, d);
            end = hit.position;
          }
          // The hit is recorded before it is counted, so at least one enemy is hurt.
          if (++count >= b.MaxHurtNum) break;
        }
        // One position for the whole ray, however many enemies it hurt.
        RecordHitPosition(cb, b.AttackerId, end, false);
      });
}

}  // namespace kestrune::battle
