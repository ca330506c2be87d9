#pragma once
// World-wide simulation state: the global values, the play switch, the markers that tell battle
// entities from the lasting ones, the shared random generator and the entity templates.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ecs/entity.h"
#include "platform/ecs/random.h"
#include "platform/physics/collider.h"

namespace kestrune::battle {

struct GlobalValueComponent {
  int SpawnEnemyNum = 0;  // enemies spawned since the result system last reported them
  float TimeScale = 1.f;  // time factor of enemy spawning and movement
  glm::vec3 MainPositon{0.f};
};

// On the command system's tag entity while a battle plays.
struct TagWorldStartComp {
  static constexpr bool kEnableable = true;
};
// Request, spawner and record entities made by the handlers; clearing the battle removes them.
struct CToEComponent {};
// The lasting entities: the tag entity and the template holder. Nothing removes it.
struct CleanupComponent {};

struct RandomSingleton {
  ecs::Xorshift32 random;
};

// An entity template and the scale to give its instances.
struct SpawnEntityPrefab {
  ecs::Entity Entity;
  glm::vec3 Scale{1.f};
  std::shared_ptr<const physics::Collider> physicsCollider;
};
// The same, for templates converted at run time from the template object.
struct LoadEntityPrefab : SpawnEntityPrefab {};

// The materials a battle switches entities to, by their renderer ids.
struct MaterialChangerComp {
  int deadMaterial = 0;
  int SpaceRiftMaterial = 0;
  int ElectricMaterial = 0;
  int SwordAOEMaterial = 0;
};

struct CheckVectotyComp {
  float CheckTime = 0;  // seconds until the next victory check
};

struct LifeTimeComp {
  float LifeTime = 0;  // seconds left; removed at 0
};

}  // namespace kestrune::battle
