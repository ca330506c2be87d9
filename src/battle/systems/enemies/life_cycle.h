#pragma once
// Around an enemy's movement and attacks: group roots without members go, group members past
// the defence line are flagged as breaches, collider rescale requests are carried out once, and
// killed enemies are pushed, shrink to nothing and are removed (also while paused).
#include <map>
#include <memory>
#include <utility>

#include "platform/ecs/command_buffer.h"
#include "platform/ecs/system.h"
#include "platform/physics/collider.h"

namespace kestrune::battle::enemies {

class EnemyGroupSystem : public ecs::System {
 public:
  explicit EnemyGroupSystem(ecs::CommandBuffer& ecb) : System("EnemyGroupSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

class EnemyColliderScaleSystem : public ecs::System {
 public:
  explicit EnemyColliderScaleSystem(ecs::CommandBuffer& ecb)
      : System("EnemyColliderScaleSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  using Shape = std::shared_ptr<const physics::Collider>;
  Shape Rescaled(const Shape& from, float scale);

  ecs::CommandBuffer& ecb_;
  // Rescaled colliders by the one they were made from and the factor: the ships of a wave share
  // one, rather than each its own copy somewhere on the heap for the physics step to fetch.
  std::map<std::pair<Shape, float>, Shape> rescaled_;
};

class DeadDelaySystem : public ecs::System {
 public:
  explicit DeadDelaySystem(ecs::CommandBuffer& ecb) : System("DeadDelaySystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

}  // namespace kestrune::battle::enemies
