/*
 * Holds the two pointers that UseSimulationWorld sets together and the other functions read.
 * Neither is owned here, so they must be replaced or cleared before their objects go.
 */
#include "battle/objects/worlds/simulation_access.h"

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/requests.h"
#include "platform/ecs/query.h"
#include "platform/ecs/world.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle {

namespace {
ecs::World* g_world = nullptr;
const physics::PhysicsWorld* g_physics = nullptr;
}  // namespace

ecs::World* SimulationWorld() { return g_world; }
void UseSimulationWorld(ecs::World* world, const physics::PhysicsWorld* physics) {
  g_world = world;
  g_physics = physics;
}

std::optional<render::ParticleHit> SimulationParticleHit(glm::vec3 from, glm::vec3 to) {
  if (!g_physics) return std::nullopt;
  auto hit = g_physics->CastRay({from, to, CollisionDef::CollisionFilterBullet});
  if (!hit) return std::nullopt;
  // The entity becomes one number with the version above the index: version 2 and index 5 give
  // 0x200000005. The cast comes first so that the shift has 64 bits to work in.
  return render::ParticleHit{hit->position, hit->normal,
                             (uint64_t(hit->entity.version) << 32) | hit->entity.index};
}

void AddSimulationShield(uint64_t ownerId, float amount) {
  if (!g_world || amount == 0) return;
  g_world->Query<ForceFieldComp>().ForEach([&](ForceFieldComp& f) {
    if (f.Id == ownerId) f.Shield += amount;
  });
}

}  // namespace kestrune::battle
