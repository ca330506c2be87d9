/*
 * Moves the enemy projectiles and turns what they meet into ForceFieldHurtComp records, written to
 * command buffers and not applied on the spot. Flying shots test a short ray ahead before they
 * move, so a shot that hits stays where it was and has its life set to zero. A missile's damage
 * takes two steps: Bullet151System records an EnBulletExplosionComp, and once the end buffer has
 * been played back EnBulletExplosionSystem spreads it over the fields in its radius. The shared
 * collision filter decides what rays and blasts can find.
 */
#include "battle/systems/bullets/enemy.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/systems/bullets/beams.h"
#include "battle/systems/bullets/homing.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

namespace {

constexpr physics::Filter kFilter = CollisionDef::CollisionFilterEnemyBullet;

// Each hit gets a record entity of its own, so several hits on one field in a frame stay separate.
// The type is cut to eight bits.
void RecordFieldHurt(ecs::CommandBuffer& cb, Entity field, int type, glm::vec3 at, int attack) {
  ForceFieldHurtComp h;
  h.hurtEntity = field;
  h.bulletType = uint8_t(type);
  h.position = at;
  h.Attack = attack;
  cb.Add(cb.Create(), h);
}

std::optional<physics::RayHit> Fuse(const physics::PhysicsWorld& p, const ecs::LocalTransform& t,
                                    float length) {
  return p.CastRay({t.position, t.position + t.Forward() * length, kFilter});
}

}  // namespace

void EnemyBullet1System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  const physics::PhysicsWorld& physics = physics_;
  w.Query<EnemyBullet1Comp, ecs::LocalTransform, LifeTimeComp>().ParallelForEach(
      end_, [dt, &physics](Entity, ecs::CommandBuffer& cb, EnemyBullet1Comp& b, ecs::LocalTransform& t,
                           LifeTimeComp& life) {
        // The ray covers 0.05 s of flight and so reaches past the step below while frames are
        // shorter than that: at speed 100 and dt 0.02 it checks 5 units and moves 2.
        if (auto hit = Fuse(physics, t, b.Speed * 0.05f)) {
          RecordFieldHurt(cb, hit->entity, b.bulletType, hit->position, b.Attack);
          life.LifeTime = 0;
          return;
        }
        t.position += t.Forward() * b.Speed * dt;
      });
}

void Bullet151System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<Bullet151Comp, ecs::LocalTransform, LifeTimeComp>().ForEach(
      [&](Bullet151Comp& m, ecs::LocalTransform& t, LifeTimeComp& life) {
        glm::vec3 aim = m.TargetPosition;
        // Follows the target while it has a transform, then falls back to the stored position.
        if (auto* target = w.TryGet<ecs::LocalTransform>(m.TargetEntity)) aim = target->position;
        glm::vec3 d = aim - t.position;
        // A zero vector has no direction to normalize, so the missile keeps its rotation then. The
        // clamp stops a long frame from turning past the aim.
        if (glm::dot(d, d) > 0.f)
          t.rotation = glm::slerp(t.rotation, glm::quatLookAt(glm::normalize(d), glm::vec3(0, 1, 0)),
                                  glm::clamp(dt * m.alignSpeed, 0.f, 1.f));
        // Low life sets off the same blast as contact, centred on the missile and not on the point
        // the ray met.
        if (life.LifeTime < 0.1f || Fuse(physics_, t, kMissileFuseLength)) {
          life.LifeTime = 0;
          EnBulletExplosionComp x;
          x.BulletType = uint8_t(eBulletType::EnMission);
          x.Position = t.position;
          x.Radius = float(m.ExplosionRange);
          x.Attack = m.Attack;
          x.CriticalStrike = m.CriticalStrike;
          x.MaxHurtNum = m.MaxHurtNum;
          end_.Add(end_.Create(), x);
          return;
        }
        t.position += t.Forward() * float(m.Speed) * dt;
      });
}

void BulletBolt202System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<BulletBolt202Comp, ecs::LocalTransform, LifeTimeComp>().ForEach(
      [&](BulletBolt202Comp& b, ecs::LocalTransform& t, LifeTimeComp& life) {
        // A bolt that meets nothing leaves no record, even when its life runs out.
        if (auto hit = Fuse(physics_, t, kMissileFuseLength)) {
          life.LifeTime = 0;
          RecordFieldHurt(end_, hit->entity, int(eBulletType::Bolt_202), hit->position, b.Attack);
          return;
        }
        t.position += t.Forward() * b.Speed * dt;
      });
}

void BulletBoss201System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<BulletBoss201Comp, ecs::LocalTransform>().ForEach(
      [&](BulletBoss201Comp& b, ecs::LocalTransform& t) {
        b.DamageInterval -= dt;
        bool hurts = b.DamageInterval <= 0;
        // The timer restarts before the ray is cast, so a due beam that meets nothing waits
        // another full interval. Hit positions are still recorded on each frame of contact.
        if (hurts) b.DamageInterval = kBeamHurtInterval;
        auto hit = physics_.CastRay({t.position, b.TargetPosition, kFilter});
        if (!hit) return;
        if (hurts) RecordFieldHurt(end_, hit->entity, int(eBulletType::Laser_201), hit->position, b.Attack);
        RecordHitPosition(end_, b.AttackerId, hit->position, false);
      });
}

void EnBulletExplosionSystem::OnUpdate(ecs::World& w) {
  const physics::PhysicsWorld& physics = physics_;
  w.Query<EnBulletExplosionComp>().ParallelForEach(
      end_, [&physics](Entity e, ecs::CommandBuffer& cb, EnBulletExplosionComp& x) {
        int count = 0;
        for (const physics::DistanceHit& hit : physics.PointDistanceAll(x.Position, x.Radius, kFilter)) {
          RecordFieldHurt(cb, hit.entity, x.BulletType, hit.position, x.Attack);
          // Counted after recording, so a MaxHurtNum of 0 hurts one field, just as 1 does.
          if (++count >= x.MaxHurtNum) break;
        }
        // Destroyed even when nothing was in range, so that a blast counts once.
        cb.Destroy(e);
      });
}

void AddEnemyBulletSystems(SimulationFrame& frame) {
  auto& group = frame.Bullets();
  ecs::World& w = frame.world();
  group.Add<EnemyBullet1System>(w, frame.physics(), frame.EndSimulation());
  group.Add<Bullet151System>(w, frame.physics(), frame.EndSimulation());
  group.Add<BulletBolt202System>(w, frame.physics(), frame.EndSimulation());
  group.Add<BulletBoss201System>(w, frame.physics(), frame.EndSimulation());
  group.Add<EnBulletExplosionSystem>(w, frame.physics(), frame.EndSimulation());
}

}  // namespace kestrune::battle
