#pragma once
// Gun bullets fly straight and test a closest-hit ray every second frame; a piercing ray hurts
// what lies on 600 units ahead of it in the frame it is made, then ends.
#include "battle/systems/bullets/bullet_system.h"

namespace kestrune::battle {

class Bullet1System : public BulletSystem {
 public:
  Bullet1System(const physics::PhysicsWorld& p, ecs::CommandBuffer& end)
      : BulletSystem("Bullet1System", p, end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Bullet1Comp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

class Bullet3System : public BulletSystem {
 public:
  Bullet3System(const physics::PhysicsWorld& p, ecs::CommandBuffer& end)
      : BulletSystem("Bullet3System", p, end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Bullet3Comp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

inline constexpr float kPiercingRayLength = 600.f;

}  // namespace kestrune::battle
