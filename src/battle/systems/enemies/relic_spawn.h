#pragma once
// The relic spawner: like the wave spawner's timer, but it makes single enemies around its start
// or around the flagship and gives them to a flock that homes on the flagship.
#include "battle/bridge/components/spawning.h"
#include "battle/systems/enemies/spawn_common.h"

namespace kestrune::battle::enemies {

class SpawnRelicAspect {
 public:
  SpawnRelicAspect(ecs::Entity entity, SpawnRelicComp& comp) : m_Entity(entity), m_SpawnWaveComp(comp) {}

  void Spawn(SpawnContext& ctx, float deltaTime);
  void Create(SpawnContext& ctx);
  glm::vec3 GetPosition(ecs::Xorshift32& random, glm::vec3 mainpos);

 private:
  void SetEntity(ecs::Entity entityroot, glm::vec3 pos, const SpawnEntityPrefab& Sep, SpawnContext& ctx);
  void AddEnemyComponent(SpawnContext& ctx, ecs::Entity entity);

  ecs::Entity m_Entity;
  SpawnRelicComp& m_SpawnWaveComp;
};

}  // namespace kestrune::battle::enemies
