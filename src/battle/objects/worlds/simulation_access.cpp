#include "battle/objects/worlds/simulation_access.h"

#include "battle/bridge/components/requests.h"
#include "platform/ecs/query.h"
#include "platform/ecs/world.h"

namespace kestrune::battle {

namespace {
ecs::World* g_world = nullptr;
}

ecs::World* SimulationWorld() { return g_world; }
void UseSimulationWorld(ecs::World* world) { g_world = world; }

void AddSimulationShield(uint64_t ownerId, float amount) {
  if (!g_world || amount == 0) return;
  g_world->Query<ForceFieldComp>().ForEach([&](ForceFieldComp& f) {
    if (f.Id == ownerId) f.Shield += amount;
  });
}

}  // namespace kestrune::battle
