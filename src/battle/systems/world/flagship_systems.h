#pragma once
// The systems that serve the relic flagship: contact damage of force fields in both
// directions, the flagship's pose and the background's parallax, catching gem drops, radar
// searches and revealing treasure items, and the flight of caught drops home.
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/bridge/components/links.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/system.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle {

class MainForceFieldSystem : public ecs::System {
 public:
  explicit MainForceFieldSystem(ecs::CommandBuffer& ecb) : System("MainForceFieldSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

// The flagship's scene pose, when its scene object still exists.
struct FlagshipPose {
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};
using FlagshipPoseFn = std::function<std::optional<FlagshipPose>(MainSpaceCraftMove*)>;

class MainSpaceCraftSystem : public ecs::System {
 public:
  explicit MainSpaceCraftSystem(FlagshipPoseFn pose)
      : System("MainSpaceCraftSystem"), pose_(std::move(pose)) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  FlagshipPoseFn pose_;
};

// Base of the systems that ask the physics world what lies around a point.
class QuerySystem : public ecs::System {
 public:
  QuerySystem(std::string name, const physics::PhysicsWorld& physics, ecs::CommandBuffer& ecb)
      : System(std::move(name)), physics_(physics), ecb_(ecb) {}

 protected:
  const physics::PhysicsWorld& physics_;
  ecs::CommandBuffer& ecb_;
};

class PickUpSystem : public QuerySystem {
 public:
  PickUpSystem(const physics::PhysicsWorld& p, ecs::CommandBuffer& ecb)
      : QuerySystem("PickUpSystem", p, ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;
};

class SeachingSystem : public QuerySystem {
 public:
  SeachingSystem(const physics::PhysicsWorld& p, ecs::CommandBuffer& ecb)
      : QuerySystem("SeachingSystem", p, ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;
};

class ShowTreasureSystem : public QuerySystem {
 public:
  ShowTreasureSystem(const physics::PhysicsWorld& p, ecs::CommandBuffer& ecb)
      : QuerySystem("ShowTreasureSystem", p, ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;
};

class DropItemSystem : public ecs::System {
 public:
  explicit DropItemSystem(ecs::CommandBuffer& ecb) : System("DropItemSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

}  // namespace kestrune::battle
