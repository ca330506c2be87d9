/*
 * Turns object descriptions into template entities and makes instances of them by index.
 * BakeSpawnAuthoring must run first: it creates the holder that ConvertTemplates and
 * InstantiatePrefab look up through RandomSingleton. Both kinds of template get their physics from
 * SetPhysics, but only baked ones carry a LocalTransform, and InstantiatePrefab uses that to tell
 * them apart.
 */
#include "battle/bridge/templates.h"

#include <glm/gtc/matrix_transform.hpp>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/enemies.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"
#include "platform/physics/bodies.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle {

using ecs::Entity;

// Box wins over sphere, and sphere over capsule, when several are set. An unknown layer is logged
// but the collider is still built.
std::shared_ptr<const physics::Collider> CreatePhysicsCollider(const TemplateObject& obj) {
  physics::Filter filter;  // belongs to all, collides with all
  if (!CollisionDef::ForLayer(obj.layer, filter)) log::Error("{} layer Eorror!={}", obj.name, obj.layer);
  const glm::vec3 s = obj.local_scale;
  if (obj.box) return physics::Collider::Box(obj.box->center, obj.box->size * s, filter);
  // A sphere has one radius, so only the x scale counts: radius 0.5 at scale (2, 1, 1) becomes 1.
  if (obj.sphere) return physics::Collider::Sphere(obj.sphere->center, obj.sphere->radius * s.x, filter);
  if (obj.capsule) {
    glm::vec3 half(0.f, obj.capsule->height * 0.5f * s.y, 0.f);
    return physics::Collider::Capsule(obj.capsule->center - half, obj.capsule->center + half,
                                      obj.capsule->radius * s.x, filter);
  }
  log::Warn("{} Collider LogWarning!", obj.name);
  return nullptr;
}

std::shared_ptr<const physics::Collider> SetPhysics(ecs::World& w, const TemplateObject& obj, Entity entity) {
  if (obj.layer <= 0) return nullptr;
  auto collider = CreatePhysicsCollider(obj);
  if (!collider) {
    log::Error("{} Collider Eorror!", obj.name);
    return nullptr;
  }
  w.Add(entity, physics::PhysicsCollider{collider});
  w.Add(entity, physics::MassOf(*collider, 1.f));
  w.Add(entity, physics::PhysicsVelocity{});
  // Without linear damping or gravity, a velocity set later is neither slowed nor bent downwards.
  w.Add(entity, physics::PhysicsDamping{0.f, 0.05f});
  w.Add(entity, physics::PhysicsGravityFactor{0.f});
  return collider;
}

// An integer hash in wrapping unsigned arithmetic, followed by one generator step. Input 1 becomes
// 63, then 63 ^ 61 = 2, times 9 is 18, and 18 ^ 1 = 19 goes into the large multiply. A value of 61
// after the addition would hash to 0, but inputs from 1 up start at 63.
uint32_t SeedFromEngineRandom(int engine_random) {
  uint32_t x = uint32_t(engine_random) + 62u;
  x = (x ^ 61u) ^ (x >> 16);
  x = x * 9u;
  x = x ^ (x >> 4);
  x = x * 0x27D4EB2Du;
  x = x ^ (x >> 15);
  x = ecs::Xorshift32::Step(x);
  return x ? x : 1u;  // the generator's state is never 0
}

Entity BakeSpawnAuthoring(ecs::World& w, const std::vector<Entity>& prefabs, MaterialChangerComp materials,
                          int engine_random) {
  Entity e = w.Create();
  auto& baked = w.AddBuffer<SpawnEntityPrefab>(e);
  // The position in prefabs becomes the template index, so the list order must match
  // eSpawnEntityIndex.
  for (Entity p : prefabs) baked.push_back({p, glm::vec3(1.f), nullptr});
  w.AddBuffer<LoadEntityPrefab>(e);
  w.Add(e, RandomSingleton{ecs::Xorshift32{SeedFromEngineRandom(engine_random)}});
  w.Add(e, materials);
  w.Add(e, CleanupComponent{});
  w.Add(e, ecs::KeepOnUnload{});
  return e;
}

Entity BakeTemplate(ecs::World& w, const TemplateObject& obj) {
  Entity e = w.Create();
  w.Add(e, ecs::Prefab{});
  // LocalTransform holds a single scale, so the x scale stands for all axes here.
  w.Add(e, ecs::LocalTransform{glm::vec3(0.f), obj.local_scale.x});
  w.Add(e, ecs::LocalToWorld{});
  SetPhysics(w, obj, e);
  if (obj.look.model) {
    w.Add(e, obj.look);
    w.Add(e, RenderMaterialComp{});
  }
  if (obj.enemy) w.Add(e, EnemyComp{0, 0, 30.f, 0, 0, 0, 0});
  return e;
}

// An entry's index is 1000 plus its place in the buffer, so the tenth object of a first call gets
// 1009. Objects without a collider are still appended, with a null one, so later indices do not
// shift. A second call would append after the existing entries.
void ConvertTemplates(ecs::World& w, const std::vector<TemplateObject>& objects) {
  Entity holder = w.SingletonEntity<RandomSingleton>();
  for (const TemplateObject& obj : objects) {
    Entity e = w.Create();
    ecs::LocalToWorld pose;
    pose.position = glm::vec3(1.f, 20000.f, 1.f);
    w.Add(e, pose);
    w.Add(e, ecs::Prefab{});
    auto collider = SetPhysics(w, obj, e);
    if (obj.look.model) w.Add(e, obj.look);
    w.GetBuffer<LoadEntityPrefab>(holder).push_back({{e, obj.local_scale, collider}});
  }
}

// Index 3 reads baked[3] and 1009 reads loaded[9]; a negative index or one past its list throws.
Entity InstantiatePrefab(ecs::World& w, int index) {
  Entity holder = w.SingletonEntity<RandomSingleton>();
  const SpawnEntityPrefab* element = nullptr;
  if (index >= 0 && index < 1000) {
    const auto& baked = w.GetBuffer<SpawnEntityPrefab>(holder);
    if (size_t(index) < baked.size()) element = &baked[index];
  } else if (index >= 1000) {
    const auto& loaded = w.GetBuffer<LoadEntityPrefab>(holder);
    if (size_t(index - 1000) < loaded.size()) element = &loaded[index - 1000];
  }
  if (!element) throw ecs::EcsError(fmt::format("no entity template {}", index));
  // Entity and scale are copied out first, since element points into a buffer of the world that
  // Instantiate is about to change.
  Entity source = element->Entity;
  glm::vec3 scale = element->Scale;
  Entity e = w.Instantiate(source);
  if (w.Has<ecs::LocalTransform>(e)) return e;
  ecs::LocalToWorld pose;
  pose.position = glm::vec3(1.f);
  w.Add(e, pose);
  // A per-axis scale does not fit LocalTransform, so it goes into a separate matrix, left out when
  // the scale is 1 on all axes.
  if (scale != glm::vec3(1.f)) w.Add(e, ecs::PostTransformMatrix{glm::scale(glm::mat4(1.f), scale)});
  w.Add(e, ecs::LocalTransform{glm::vec3(1.f, 20000.f, 1.f)});
  return e;
}

}  // namespace kestrune::battle
