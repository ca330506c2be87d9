#pragma once
// Bosses and treasures are shown by scene objects: every frame these systems hand the objects
// their entity's pose. A treasure that flies past z = -100 escapes: its life ends and its death
// is announced without a kill.
#include "platform/ecs/system.h"

namespace kestrune::battle::enemies {

class BossSystem : public ecs::System {
 public:
  BossSystem() : System("BossSystem") {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;
};

class TreasureSystem : public ecs::System {
 public:
  TreasureSystem() : System("TreasureSystem") {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;
};

}  // namespace kestrune::battle::enemies
