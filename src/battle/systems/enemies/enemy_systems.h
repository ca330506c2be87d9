#pragma once
// The enemy side of a battle frame: the spawn drivers and every enemy system, added to the
// initialization group in frame order.
#include "battle/bridge/simulation_frame.h"
#include "platform/ecs/system.h"

namespace kestrune::battle::enemies {

// Hands every wave spawner its frame.
class SpawnWaveSystem : public ecs::System {
 public:
  explicit SpawnWaveSystem(ecs::CommandBuffer& ecb) : System("SpawnWaveSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

// Hands every relic spawner its frame.
class SpawnRelicSystem : public ecs::System {
 public:
  explicit SpawnRelicSystem(ecs::CommandBuffer& ecb) : System("SpawnRelicSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

void AddEnemySystems(SimulationFrame& frame);

}  // namespace kestrune::battle::enemies
