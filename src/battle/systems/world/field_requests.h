#pragma once
// One-shot requests the battle answers inside the simulation: what the aiming reticle points
// at, the field of space-background objects around the flagship's start, and a field of hidden
// treasure items.
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/system.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle {

class ReticleSystem : public ecs::System {
 public:
  explicit ReticleSystem(const physics::PhysicsWorld& physics) : System("ReticleSystem"), physics_(physics) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  const physics::PhysicsWorld& physics_;
};

class CreateSpaceBgSystem : public ecs::System {
 public:
  explicit CreateSpaceBgSystem(ecs::CommandBuffer& ecb) : System("CreateSpaceBgSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

class CreateTreasureBgSystem : public ecs::System {
 public:
  explicit CreateTreasureBgSystem(ecs::CommandBuffer& ecb) : System("CreateTreasureBgSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

// Template entries of the converted list: a space-background object and a treasure item.
inline constexpr int kSpaceBgTemplate = 6;
inline constexpr int kTreasureItemTemplate = 28;

}  // namespace kestrune::battle
