#pragma once
// The handlers that build the battle world: a wave row's spawner with its boss or treasure, the
// relic spawners and the relic boss, the flagship, the parts of a relic fortress, gem drops, and
// the background and treasure requests. They change the world at once, in the command pass.
#include <functional>

#include <glm/glm.hpp>

#include "battle/bridge/command_system.h"
#include "battle/bridge/commands.h"
#include "core/registry/service_members.h"
#include "platform/ecs/random.h"

namespace kestrune::battle {

// The scene objects these handlers make and link; any may be unset, and the entity is then
// built without its scene object.
struct SpawnServices {
  // A boss object placed and scaled, linked with its entity; lock type 1 for a relic boss.
  std::function<EntityBase*(int config_id, int level, int lock_type, glm::vec3 position, float scale,
                            ecs::Entity entity, const CommandBase& command)>
      boss;
  // A treasure object placed and scaled, linked with its entity.
  std::function<EntityBase*(int config_id, glm::vec3 position, float scale, ecs::Entity entity,
                            const CommandBase& command)>
      treasure;
  // The run's generator, which places a treasure within its spawn area (the centre when unset).
  std::function<ecs::Xorshift32&()> treasure_random;
  // The part's place in its fortress; links the part with its entity and hit points.
  std::function<int(EnemyFortress* part, ecs::Entity entity, float hp)> fortress;
  // Stores the flagship's entity with the run's flagship.
  std::function<void(ecs::Entity)> flagship;

  static void Members(auto visit) {
    visit("boss", &SpawnServices::boss);
    visit("treasure", &SpawnServices::treasure);
    visit("treasure_random", &SpawnServices::treasure_random);
    visit("fortress", &SpawnServices::fortress);
    visit("flagship", &SpawnServices::flagship);
  }
};

void RegisterSpawnHandlers(CToECommandSystem& commands, SpawnServices services);

// Where fortress part `index` stands and how large it is.
struct FortressPlace {
  glm::vec3 position;
  float scale;
};
FortressPlace FortressPart(int index);

}  // namespace kestrune::battle
