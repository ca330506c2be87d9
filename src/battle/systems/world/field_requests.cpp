/*
 * Answers one-shot requests that arrive as components on entities. The reticle system writes its
 * result back into the request itself, while the two field builders instantiate prefab templates
 * through the command buffer and then destroy the request. Both builders take the templates and
 * the random generator from the entity that holds RandomSingleton, so their draws advance one
 * shared sequence.
 */
#include "battle/systems/world/field_requests.h"

#include <glm/gtc/matrix_transform.hpp>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/drops.h"
#include "battle/bridge/components/render.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/components/world.h"
#include "battle/systems/enemies/spawn_common.h"
#include "core/def/game_def.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

void ReticleSystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, ReticleComp>(); }

void ReticleSystem::OnUpdate(ecs::World& w) {
  // With two requests at once neither is aimed: each is answered as it was made.
  std::vector<ecs::Entity> requests = w.Query<ReticleComp>().Entities();
  if (requests.size() != 1) return;
  ReticleComp& r = w.Get<ReticleComp>(requests[0]);
  // A swept sphere also catches a target that the bare line from Pos0 to Pos1 would narrowly miss.
  auto hit = physics_.CastSphere({r.Pos0, r.Pos1, CollisionDef::CollisionFilterBullet}, 5.f);
  if (hit) {
    r.TargetEntity = hit->entity;
    r.TargetPosition = hit->position;
  } else {
    // On a miss only the entity is cleared and TargetPosition keeps its earlier value, so test
    // TargetEntity before using the position.
    r.TargetEntity = ecs::Entity::Null();
  }
}

void CreateSpaceBgSystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, CreateSpaceBgComp>(); }

void CreateSpaceBgSystem::OnUpdate(ecs::World& w) {
  std::vector<ecs::Entity> requests = w.Query<CreateSpaceBgComp>().Entities();
  if (requests.size() != 1) return;
  const CreateSpaceBgComp bg = w.Get<CreateSpaceBgComp>(requests[0]);
  ecs::Entity holder = w.SingletonEntity<RandomSingleton>();
  ecs::Xorshift32& random = w.Get<RandomSingleton>(holder).random;
  const auto& templates = w.GetBuffer<LoadEntityPrefab>(holder);

  const glm::vec3 birth = GameDef::m_SpaceCraftBron;
  ecs::Entity root = ecb_.Create();
  ecs::LocalToWorld pose;
  pose.position = birth;
  ecb_.Add(root, pose);
  ecb_.Add(root, ecs::LocalTransform{birth});
  ecb_.Add(root, SpaceBgComp{});
  // A template list with fewer than seven entries leaves the root without children, yet the
  // request is still consumed.
  if (size_t(kSpaceBgTemplate) < templates.size()) {
    const SpawnEntityPrefab& element = templates[kSpaceBgTemplate];
    for (int i = 0; i < bg.num; ++i) {
      ecs::Entity copy = ecb_.Instantiate(element.Entity);
      glm::vec3 p;
      // These are offsets from the root, because the copy becomes its child. The width is a full
      // extent here: wide = 200 gives x from -100 to 100.
      p.x = random.Uniform(-float(bg.wide) / 2.f, float(bg.wide) / 2.f);
      p.y = random.Uniform(-300.f, -50.f);
      p.z = random.Uniform(-float(bg.height) / 2.f, float(bg.height) / 2.f);
      const glm::quat rotation = random.Rotation();
      const float scale = random.Uniform(15.f, 40.f);
      enemies::AddTransform(ecb_, copy, element, ecs::LocalTransform{p, scale, rotation});
      ecb_.SetParent(copy, root);
    }
  }
  // Left alive, the request would build another background on the next update.
  ecb_.Destroy(requests[0]);
}

void CreateTreasureBgSystem::OnCreate(ecs::World&) {
  RequireForUpdate<TagWorldStartComp, CreateTreasureBgComp>();
}

void CreateTreasureBgSystem::OnUpdate(ecs::World& w) {
  ecs::Entity holder = w.SingletonEntity<RandomSingleton>();
  ecs::Xorshift32& random = w.Get<RandomSingleton>(holder).random;
  const auto& templates = w.GetBuffer<LoadEntityPrefab>(holder);
  // Every pending request is served here, so two requests give two fields.
  w.Query<CreateTreasureBgComp>().ForEach([&](ecs::Entity request, CreateTreasureBgComp& bg) {
    if (size_t(kTreasureItemTemplate) < templates.size()) {
      const SpawnEntityPrefab& element = templates[kTreasureItemTemplate];
      const float wide = float(bg.wide), height = float(bg.height);
      for (int i = 0; i < bg.num; ++i) {
        ecs::Entity item = ecb_.Instantiate(element.Entity);
        glm::vec3 p;
        // The width counts to each side here: pos.x = 50 and wide = 200 give x from -150 to 250.
        p.x = random.Uniform(bg.pos.x - wide, bg.pos.x + wide);
        random.Uniform();  // the height is drawn and not used: items lie on the plane
        p.y = 0;
        p.z = random.Uniform(bg.pos.z - height, bg.pos.z + height);
        enemies::AddTransform(ecb_, item, element, ecs::LocalTransform{p, 5.f});
        ecb_.Add(item, TreasureItemComp{});
        // Items start hidden, and ShowTreasureSystem reveals them by removing this component.
        ecb_.Add(item, DisableRendering{});
      }
    }
    ecb_.Destroy(request);
  });
}

}  // namespace kestrune::battle
