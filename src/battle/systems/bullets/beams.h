#pragma once
// The lasting beams: the player-steered laser hurts along its two ends, the locked laser along
// the line to its target (and ends when the target is gone or dying), the phalanx beam whatever
// its trigger volume touches. Each hurts on a 0.2 s rhythm.
#include "battle/systems/bullets/bullet_system.h"

namespace kestrune::battle {

inline constexpr float kBeamHurtInterval = 0.2f;

class Bullet253System : public BulletSystem {
 public:
  Bullet253System(const physics::PhysicsWorld& p, ecs::CommandBuffer& end)
      : BulletSystem("Bullet253System", p, end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Bullet253Comp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

class Bullet4System : public BulletSystem {
 public:
  Bullet4System(const physics::PhysicsWorld& p, ecs::CommandBuffer& end)
      : BulletSystem("Bullet4System", p, end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Bullet4Comp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

class Bullet8System : public BulletSystem {
 public:
  Bullet8System(const physics::PhysicsWorld& p, ecs::CommandBuffer& end)
      : BulletSystem("Bullet8System", p, end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Bullet8Comp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

}  // namespace kestrune::battle
