/*
 * Turns the contacts of three lasting beams into hurt records and registers the player's bullet
 * systems. Each beam counts its DamageInterval down and, when it runs out, records hurts built by
 * HurtFrom, up to its MaxHurtNum. Hurts, hit positions and removals go into command buffers
 * instead of changing entities during the query. Bullet4System also works between beats, because
 * its end point and its target need checking every frame.
 */
#include "battle/systems/bullets/beams.h"

#include "battle/bridge/components/enemies.h"
#include "battle/systems/bullets/homing.h"
#include "battle/systems/bullets/shells.h"
#include "battle/systems/bullets/straight.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

using ecs::Entity;

void Bullet253System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  const physics::PhysicsWorld& physics = physics_;
  // Beams are handled in parallel, so each body writes through the buffer it is handed and not
  // through end_ directly.
  w.Query<Bullet253Comp, GemPropComp>().ParallelForEach(
      end_, [dt, &physics](Entity e, ecs::CommandBuffer& cb, Bullet253Comp& b, GemPropComp& gems) {
        b.DamageInterval -= dt;
        if (b.DamageInterval > 0) return;
        // The interval restarts in full and overshoot is dropped: with 0.05 s left, a frame of
        // 0.07 s hurts once and the next wait is 0.2 s, not 0.18 s.
        b.DamageInterval = kBeamHurtInterval;
        int count = 0;
        for (const physics::RayHit& hit :
             physics.CastRayAll({b.StartPos, b.EndPos, CollisionDef::CollisionFilterBullet})) {
          EntityHurtComp h = HurtFrom(b, eBulletType::Laser_Controlled);
          h.attackerId = b.AttackerId;
          h.bulletEntity = e;
          h.hurtEntity = hit.entity;
          h.position = hit.position;
          RecordHurt(cb, h, gems);
          // The count is tested after recording, so a limit of zero or less still lets one hurt
          // through, like the max with 1 in the other two beams.
          if (++count >= b.MaxHurtNum) break;
        }
      });
}

void Bullet4System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<Bullet4Comp, ecs::LocalToWorld, GemPropComp>().ForEach([&](Entity e, Bullet4Comp& b,
                                                                     ecs::LocalToWorld& pose,
                                                                     GemPropComp& gems) {
    b.DamageInterval -= dt;
    bool hurts = b.DamageInterval <= 0;
    if (hurts) b.DamageInterval = kBeamHurtInterval;
    // The true flag marks the beam as over, and its position is only a zero filler. The beam's end
    // is reported before its entity is destroyed.
    auto end_beam = [&] {
      RecordHitPosition(end_, b.AttackerId, glm::vec3(0.f), true);
      end_.Destroy(e);
    };
    const ecs::LocalToWorld* target = w.TryGet<ecs::LocalToWorld>(b.TargetEntity);
    if (!target || w.Has<EnemyDeadComp>(b.TargetEntity)) return end_beam();
    auto hits = physics_.CastRayAll({pose.position, target->position, CollisionDef::CollisionFilterBullet});
    // A ray that touches nothing ends the beam too, even while the target lives.
    if (hits.empty()) return end_beam();
    glm::vec3 end_point = target->position;
    int n = 0;
    // The loop goes past the hurt limit to find where the ray meets the target. With a limit of 2
    // and the target third, two hurts are recorded and the end point is still the third hit. If
    // the target is not among the hits, its own position serves.
    for (const physics::RayHit& hit : hits) {
      ++n;
      if (hurts && n <= std::max(b.MaxHurtNum, 1)) {
        EntityHurtComp h = HurtFrom(b, eBulletType::Laser);
        h.attackerId = b.AttackerId;
        h.bulletEntity = e;
        h.targetEntity = b.TargetEntity;
        h.hurtEntity = hit.entity;
        h.position = hit.position;
        RecordHurt(end_, h, gems);
      }
      if (hit.entity == b.TargetEntity) end_point = hit.position;
    }
    // Sent on every frame, not just on the beat, so the reported end keeps up with a moving
    // target.
    RecordHitPosition(end_, b.AttackerId, end_point, false);
  });
}

void Bullet8System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<Bullet8Comp, physics::TriggerEvents, GemPropComp>().ForEach(
      [&](Entity e, Bullet8Comp& b, physics::TriggerEvents& contacts, GemPropComp& gems) {
        b.DamageInterval -= dt;
        if (b.DamageInterval > 0) return;
        b.DamageInterval = kBeamHurtInterval;
        size_t limit = std::min(contacts.size(), size_t(std::max(b.MaxHurtNum, 1)));
        for (size_t i = 0; i < limit; ++i) {
          Entity other = contacts[i].Other(e);
          // Contacts that are just ending, or whose entity no longer exists, must not be hurt.
          if (contacts[i].state == physics::TriggerState::Exit || !w.Exists(other)) continue;
          EntityHurtComp h = HurtFrom(b, eBulletType::Phalanx);
          h.hurtEntity = other;
          if (auto* p = w.TryGet<ecs::LocalToWorld>(other)) h.position = p->position;
          RecordHurt(end_, h, gems);
        }
      });
}

// All ten systems share the end-of-simulation buffer.
void AddPlayerBulletSystems(SimulationFrame& frame) {
  auto& group = frame.Bullets();
  ecs::World& w = frame.world();
  group.Add<Bullet1System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet2System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet3System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet5System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet6System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet7System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet9System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet253System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet4System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet8System>(w, frame.physics(), frame.EndSimulation());
}

}  // namespace kestrune::battle
