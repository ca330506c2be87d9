#pragma once
// Keeps the scene objects of the steered shells (rocket, solo, electric field, gravity, boss
// bolt) on their simulation bullets: each frame an object takes its bullet's pose, and an
// object whose bullet has ended goes with it. An arriving gravity shell leaves its field.
#include "platform/ecs/system.h"

namespace kestrune::battle {

class SimulationFrame;

class SyncBulletObjectSystem : public ecs::System {
 public:
  SyncBulletObjectSystem() : System("SyncBulletObjectSystem") {}
  void OnUpdate(ecs::World& w) override;
};

// Adds the system after the life times, so it sees the bullets that end this frame.
void AddBulletSyncSystem(SimulationFrame& frame);

}  // namespace kestrune::battle
