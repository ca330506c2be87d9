#pragma once
// Enemy attacks on the player's force fields: ranged enemies of the wave and relic modes search,
// turn to their target, shoot every cool-down and turn back; enemies pressing a field hurt it
// every cool-down; enemy groups release members to charge alone.
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/system.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle::enemies {

class EnemyAttackSystem : public ecs::System {
 public:
  EnemyAttackSystem(ecs::CommandBuffer& ecb, const physics::PhysicsWorld& physics)
      : System("EnemyAttackSystem"), ecb_(ecb), physics_(physics) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
  const physics::PhysicsWorld& physics_;
};

class RelicEnemyAttackSystem : public ecs::System {
 public:
  explicit RelicEnemyAttackSystem(ecs::CommandBuffer& ecb) : System("RelicEnemyAttackSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

class EnemyForceAttackSystem : public ecs::System {
 public:
  explicit EnemyForceAttackSystem(ecs::CommandBuffer& ecb) : System("EnemyForceAttackSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

class EnemyGroupAttackSystem : public ecs::System {
 public:
  explicit EnemyGroupAttackSystem(ecs::CommandBuffer& ecb) : System("EnemyGroupAttackSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

}  // namespace kestrune::battle::enemies
