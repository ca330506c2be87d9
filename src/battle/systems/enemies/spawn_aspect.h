#pragma once
// The wave spawner: one spawner entity per wave row counts down to its spawn events and at each
// makes PerNum single enemies or PerNum enemy groups, parked out of sight until their movement
// puts them on the wave path in the next frame.
#include "battle/bridge/components/spawning.h"
#include "battle/systems/enemies/spawn_common.h"

namespace kestrune::battle::enemies {

class SpawnAspect {
 public:
  SpawnAspect(ecs::Entity entity, SpawnWaveComp& comp) : m_Entity(entity), m_SpawnWaveComp(comp) {}

  void Spawn(SpawnContext& ctx, float deltaTime);
  void Create(SpawnContext& ctx);
  void CreateEnemyGroup(SpawnContext& ctx);

  glm::vec3 GetPosition(ecs::Xorshift32& random, int index) const;
  glm::vec3 GetDestPosition(glm::vec3 pos) const;

 private:
  void SetEntity(ecs::Entity entityroot, glm::vec3 pos, const SpawnEntityPrefab& Sep, SpawnContext& ctx);
  void AddEnemyComponent(SpawnContext& ctx, ecs::Entity entity);
  ecs::Entity CreateGroupRoot(SpawnContext& ctx, int index, bool with_attack);
  void CreateGroupGrid(SpawnContext& ctx, int index, const SpawnEntityPrefab& element);
  void CreateGroupRandomSphere(SpawnContext& ctx, int index, const SpawnEntityPrefab& element, bool solid);

  ecs::Entity m_Entity;
  SpawnWaveComp& m_SpawnWaveComp;
};

}  // namespace kestrune::battle::enemies
