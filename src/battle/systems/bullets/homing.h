#pragma once
// Homing missiles steer toward their locked enemy and explode when a short ray ahead meets
// something; without a target they fly straight and ask for one every LockTime seconds.
#include "battle/systems/bullets/bullet_system.h"

namespace kestrune::battle {

class Bullet2System : public BulletSystem {
 public:
  Bullet2System(const physics::PhysicsWorld& p, ecs::CommandBuffer& end)
      : BulletSystem("Bullet2System", p, end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Bullet2Comp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

inline constexpr float kMissileFuseLength = 5.f;

}  // namespace kestrune::battle
