/*
 * Flies the player's shells and decides when each one ends, by nearness, by low life or, for
 * steered shells, by reaching the aimed point. Bullet5System and Bullet7System share
 * SteerDirection, which may fix a direction in the shell for later frames. Three systems end in
 * Explode, which zeroes the life and records the blast; Bullet9System zeroes the life itself and
 * builds a gravity field from a loaded template through the end buffer.
 */
#include "battle/systems/bullets/shells.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/bridge/components/requests.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

using ecs::Entity;

namespace {

constexpr float kLowLife = 0.1f;
constexpr float kNearAim = 10.f;

// Needs a non-zero vector, since normalizing zero gives no valid rotation; callers check first.
glm::quat LookAlong(glm::vec3 d) { return glm::quatLookAt(glm::normalize(d), glm::vec3(0, 1, 0)); }
// The share of the remaining turn made this frame: dt 0.02 and align 5 give 0.1. The clamp keeps
// long frames from overshooting.
float Blend(float dt, float align) { return glm::clamp(dt * align, 0.f, 1.f); }

// The flight direction of a steered shell: its fixed one, else toward the aimed point. Near the
// point a hand-steered shell keeps the direction it has; any other goes off.
template <class B>
glm::vec3 SteerDirection(B& b, glm::vec3 position, bool& detonate, bool& from_aim) {
  // Sets detonate to true but does not clear it, so callers start it at false. from_aim tells them
  // that the result may be zero.
  from_aim = false;
  // A zero LastDir means no direction is fixed yet. Once it is set, the aimed point is no longer
  // read.
  if (b.LastDir != glm::vec3(0.f)) return b.LastDir;
  glm::vec3 d = b.TargetPosition - position;
  from_aim = true;
  // Squared lengths are compared: 8 units away gives 64 < 100, which is near.
  if (glm::dot(d, d) < kNearAim * kNearAim) {
    if (b.IsControlled)
      b.LastDir = d;
    else
      detonate = true;
  }
  return d;
}

}  // namespace

void Bullet5System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<Bullet5Comp, ecs::LocalTransform, LifeTimeComp, GemPropComp>().ForEach(
      [&](Bullet5Comp& b, ecs::LocalTransform& t, LifeTimeComp& life, GemPropComp& gems) {
        // Gains 50 units per second each second, so a start from rest takes 4 s to reach 200.
        b.Speed = std::min(b.Speed + 50.f * dt, 200.f);
        bool detonate = false, from_aim = false;
        glm::vec3 d = SteerDirection(b, t.position, detonate, from_aim);
        // Steers only between the two speeds: from rest it flies straight for 0.8 s, turns until
        // 3.6 s and then holds its course. The lerp of two rotations is not of unit length, hence
        // the normalize.
        if (b.Speed > 40.f && b.Speed < 180.f && !(from_aim && d == glm::vec3(0.f)))
          t.rotation = glm::normalize(glm::lerp(t.rotation, LookAlong(d), Blend(dt, b.alignSpeed)));
        // A quarter of the blast range, so a range of 40 goes off with something 10 units away,
        // well inside the blast.
        float fuse = float(b.ExplosionRange / 4);
        // The cheap tests come first, so the physics query is skipped when the shell ends anyway.
        if (detonate || life.LifeTime < kLowLife ||
            physics_.AnyWithin(t.position, fuse, CollisionDef::CollisionFilterBullet))
          return Explode(end_, b, eBulletType::Rocket, t.position, gems, life, b.SigilByte);
        t.position += t.Forward() * dt * b.Speed;
      });
}

void Bullet6System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<Bullet6Comp, ecs::LocalTransform, LifeTimeComp, GemPropComp>().ForEach(
      [&](Bullet6Comp& b, ecs::LocalTransform& t, LifeTimeComp& life, GemPropComp& gems) {
        float fuse = float(b.ExplosionRange / 2);
        if (physics_.AnyWithin(t.position, fuse, CollisionDef::CollisionFilterBullet) ||
            life.LifeTime < kLowLife)
          return Explode(end_, b, eBulletType::Solo, t.position, gems, life, b.SigilByte);
        t.position += t.Forward() * dt * b.Speed;
      });
}

void Bullet7System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<Bullet7Comp, ecs::LocalTransform, LifeTimeComp, GemPropComp>().ForEach(
      [&](Bullet7Comp& b, ecs::LocalTransform& t, LifeTimeComp& life, GemPropComp& gems) {
        bool detonate = false, from_aim = false;
        glm::vec3 d = SteerDirection(b, t.position, detonate, from_aim);
        float fuse = float(b.ExplosionRange / 2);
        // The last argument carries the debuff's life and defence scale, in that order, through
        // the explosion record to BulletExplosionSystem.
        if (detonate || life.LifeTime <= kLowLife ||
            physics_.AnyWithin(t.position, fuse, CollisionDef::CollisionFilterBullet))
          return Explode(end_, b, eBulletType::ElectricField, t.position, gems, life, b.SigilByte,
                         glm::vec3(b.DefLife, b.DefenceScale, 0.f));
        if (d != glm::vec3(0.f)) t.rotation = glm::slerp(t.rotation, LookAlong(d), Blend(dt, b.alignSpeed));
        t.position += t.Forward() * dt * float(b.Speed);
      });
}

void Bullet9System::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  Entity holder = w.SingletonEntity<RandomSingleton>();
  const auto& loaded = w.GetBuffer<LoadEntityPrefab>(holder);
  // Points into the buffer, which holds still during the loop because new entities are only
  // recorded.
  const LoadEntityPrefab* field = loaded.size() > 9 ? &loaded[9] : nullptr;
  w.Query<Bullet9Comp, ecs::LocalTransform, LifeTimeComp, GemPropComp>().ForEach(
      [&](Bullet9Comp& b, ecs::LocalTransform& t, LifeTimeComp& life, GemPropComp& gems) {
        float fuse = float(b.ExplosionRange / 2);
        if (!(life.LifeTime < kLowLife ||
              physics_.AnyWithin(t.position, fuse, CollisionDef::CollisionFilterBullet))) {
          t.position += t.Forward() * dt * b.Speed;
          return;
        }
        life.LifeTime = 0;
        if (!field) return;  // a scene without the field template: the shell just ends
        Entity f = end_.Instantiate(field->Entity);
        // b.LifeTime is how long the field lasts, not the shell's own remaining life, which has
        // just been zeroed.
        end_.Add(f, GravityFiledComp{b.LocationIndex, uint8_t(eBulletType::GravitationalField), t.position,
                                     b.Attack, b.TimeScale, b.LifeTime, b.ExplosionRange, b.CriticalStrike,
                                     b.IsControlled, b.MaxHurtNum, b.SigilByte});
        end_.Add(f, gems);
        end_.Add(f, ecs::LocalTransform{t.position, 1.f, t.rotation});
        ecs::LocalToWorld pose;
        pose.position = t.position;
        end_.Add(f, pose);
        // LocalTransform has one uniform scale, left at 1, so the template's per-axis scale goes
        // into this matrix.
        end_.Add(f, ecs::PostTransformMatrix{glm::scale(glm::mat4(1.f), field->Scale)});
        // GravityFiledSystem visits entities that have trigger events and gems beside the field
        // itself, so a field lacking either would neither slow nor expire.
        end_.Add(f, physics::TriggerEvents{});
      });
}

}  // namespace kestrune::battle
