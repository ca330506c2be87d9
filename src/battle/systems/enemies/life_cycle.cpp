/*
 * Handles what happens to enemies between spawning and removal. Entities are destroyed and
 * components added or removed through command buffers, while poses, velocities, materials and
 * colliders are written in place. The group pass works from roots down to their members, the
 * collider pass consumes one-time requests, and the death pass counts down a delay stored on the
 * entity itself.
 */
#include "battle/systems/enemies/life_cycle.h"

#include <cmath>

#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/render.h"
#include "battle/bridge/components/world.h"
#include "battle/systems/enemies/spawn_common.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"
#include "platform/physics/bodies.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle::enemies {

void EnemyGroupSystem::OnCreate(ecs::World& w) { RequireForUpdate<EnemyGroupComp, TagWorldStartComp>(); }

void EnemyGroupSystem::OnUpdate(ecs::World& w) {
  std::vector<ecs::Entity> roots = w.Query<ecs::LocalTransform>().With<EnemyGroupComp>().Entities();
  for (ecs::Entity root : roots) {
    // A root goes on a later update than its last member, once that member is no longer its child.
    if (!w.HasChildren(root)) {
      ecb_.Destroy(root);
      continue;
    }
    for (ecs::Entity member : w.Children(root)) {
      // The world pose is needed because a member's own transform is relative to its root. The
      // negated comparison also skips a position that is not a number.
      const auto* pose = w.TryGet<ecs::LocalToWorld>(member);
      // A killed member drifting through its dying phase is no breach.
      if (!pose || !(pose->position.z < kDefenceLineZ) || w.Has<EnemyDeadComp>(member)) continue;
      ecb_.Add(member, DestroyEntityComp{});
      log::Debug("Remove EnemyGroupComp=========== {}:{}", root.index, root.version);
    }
  }
}

void EnemyColliderScaleSystem::OnCreate(ecs::World& w) {
  RequireForUpdate<EnemyColliderScaleComp, TagWorldStartComp>();
}

void EnemyColliderScaleSystem::OnUpdate(ecs::World& w) {
  w.Query<EnemyColliderScaleComp>().ForEach([&](ecs::Entity e, EnemyColliderScaleComp& request) {
    auto* collider = w.TryGet<physics::PhysicsCollider>(e);
    auto type = physics::ShapeType(request.ColliderType);
    // The collider must already be of the kind the request names; otherwise it keeps its size. The
    // request is removed either way, so it is not tried again.
    if (collider && collider->value && collider->value->type == type &&
        (type == physics::ShapeType::Box || type == physics::ShapeType::Sphere ||
         type == physics::ShapeType::Capsule))
      collider->value = Rescaled(collider->value, request.Scale);
    ecb_.Remove<EnemyColliderScaleComp>(e);
  });
}

EnemyColliderScaleSystem::Shape EnemyColliderScaleSystem::Rescaled(const Shape& from, float scale) {
  if (!std::isfinite(scale)) return from->Rescaled(scale);  // no key to share it under
  // Clearing is harmless to ships in flight, as their components hold their own shared pointers.
  if (rescaled_.size() >= 256) rescaled_.clear();           // kinds and sizes are few: this bounds a long run
  // Looking up a new key inserts an empty pointer, which the next line fills. The key owns the
  // source collider, so its address cannot be reused while the entry exists.
  Shape& shape = rescaled_[{from, scale}];
  if (!shape) shape = from->Rescaled(scale);
  return shape;
}

// Unlike the two systems above, this one does not wait for TagWorldStartComp.
void DeadDelaySystem::OnCreate(ecs::World& w) { RequireForUpdate<EnemyDeadComp>(); }

void DeadDelaySystem::OnUpdate(ecs::World& w) {
  const float dt = w.time.delta;
  w.Query<EnemyDeadComp, ecs::LocalTransform>().ParallelForEachChunk(
      ecb_, [dt](const ecs::Chunk& c, ecs::CommandBuffer& cb) {
        auto* dead = c.Get<EnemyDeadComp>();
        auto* t = c.Get<ecs::LocalTransform>();
        auto* velocity = c.Get<physics::PhysicsVelocity>();
        auto* mass = c.Get<physics::PhysicsMass>();
        auto* material = c.Get<RenderMaterialComp>();
        auto ents = c.Entities();
        for (uint32_t i = 0; i < c.size(); ++i) {
          if (!c.Passes(i)) continue;
          EnemyDeadComp& d = dead[i];
          if (!d.isImpulse) {
            // The push happens once per enemy and needs both velocity and mass; a chunk lacking
            // either still shrinks and expires.
            if (velocity && mass)
              physics::ApplyImpulse(velocity[i], mass[i], t[i].position, t[i].rotation, -d.surfaceNormal,
                                    d.explosionPosition);
            // The dying enemy shows the material of what killed it.
            if (material) material[i].MaterialId = d.deadMaterialID;
            d.isImpulse = true;
          }
          // The factor is 1 / 1.2, so a delay of 1.2 shows full size and 0.6 shows a quarter. It
          // replaces any earlier scale.
          float s = d.delayTime * 0.8333333f;
          t[i].scale = s * s;
          d.delayTime -= dt;
          if (d.delayTime <= 0) cb.Destroy(ents[i]);
        }
      });
}

}  // namespace kestrune::battle::enemies
