/*
 * Drives the spawners and builds the enemy part of the frame. Both spawn systems run one shared
 * template that gathers what spawning needs and hands each spawner its frame through its aspect.
 */
#include "battle/systems/enemies/enemy_systems.h"

#include "battle/bridge/components/spawning.h"
#include "battle/bridge/components/world.h"
#include "battle/systems/enemies/enemy_attacks.h"
#include "battle/systems/enemies/enemy_move.h"
#include "battle/systems/enemies/flocking.h"
#include "battle/systems/enemies/life_cycle.h"
#include "battle/systems/enemies/relic_spawn.h"
#include "battle/systems/enemies/spawn_aspect.h"
#include "platform/ecs/query.h"

namespace kestrune::battle::enemies {

namespace {

template <class Comp, class Aspect>
void RunSpawners(ecs::World& w, ecs::CommandBuffer& ecb) {
  // One entity holds the random state and both prefab buffers, so a single lookup serves all
  // three.
  ecs::Entity holder = w.SingletonEntity<RandomSingleton>();
  GlobalValueComponent& gvc = w.Singleton<GlobalValueComponent>();
  SpawnContext ctx{ecb, w.GetBuffer<SpawnEntityPrefab>(holder), w.GetBuffer<LoadEntityPrefab>(holder),
                   w.Get<RandomSingleton>(holder).random, gvc};
  // Scaled by the global time scale, so spawners slow down and pause along with enemy movement.
  const float dt = w.time.delta * gvc.TimeScale;
  w.Query<Comp>().ForEach([&](ecs::Entity e, Comp& c) { Aspect(e, c).Spawn(ctx, dt); });
}

}  // namespace

void SpawnWaveSystem::OnCreate(ecs::World& w) {
  RequireForUpdate<RandomSingleton, TagWorldStartComp, SpawnWaveComp>();
}
void SpawnWaveSystem::OnUpdate(ecs::World& w) { RunSpawners<SpawnWaveComp, SpawnAspect>(w, ecb_); }

void SpawnRelicSystem::OnCreate(ecs::World& w) {
  RequireForUpdate<RandomSingleton, TagWorldStartComp, SpawnRelicComp>();
}
void SpawnRelicSystem::OnUpdate(ecs::World& w) { RunSpawners<SpawnRelicComp, SpawnRelicAspect>(w, ecb_); }

void AddEnemySystems(SimulationFrame& frame) {
  ecs::World& w = frame.world();
  ecs::SystemGroup& init = frame.Initialization();
  ecs::CommandBuffer& ecb = frame.EndInitialization();
  init.Add<SpawnWaveSystem>(w, ecb);
  init.Add<SpawnRelicSystem>(w, ecb);
  // Wave movement comes before the attack systems, so they work from this frame's positions.
  init.Add<EnemyMoveSystem>(w, ecb);
  init.Add<EnemyChildMoveSystem>(w);
  init.Add<EnemyAttackSystem>(w, ecb, frame.physics());
  init.Add<RelicEnemyAttackSystem>(w, ecb);
  init.Add<EnemyForceAttackSystem>(w, ecb);
  init.Add<EnemyGroupSystem>(w, ecb);
  init.Add<EnemyGroupAttackSystem>(w, ecb);
  init.Add<EnemyColliderScaleSystem>(w, ecb);
  init.Add<DeadDelaySystem>(w, ecb);
  // Takes no command buffer, since it only writes components in place. Being last, it leaves the
  // systems above with the flock positions of the previous frame.
  init.Add<BoidEnemyMoveSystem1>(w);
}

}  // namespace kestrune::battle::enemies
