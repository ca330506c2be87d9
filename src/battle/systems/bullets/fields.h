#pragma once
// What the player's area weapons leave behind: explosion records become hit records (and, for
// electric blasts, debuff requests), gravity fields slow the enemies staying inside them and end
// in one blast, and an enemy's electric debuff wears off.
#include "battle/systems/bullets/bullet_system.h"

namespace kestrune::battle {

class BulletExplosionSystem : public BulletSystem {
 public:
  BulletExplosionSystem(const physics::PhysicsWorld& p, ecs::CommandBuffer& end)
      : BulletSystem("BulletExplosionSystem", p, end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<BulletExplosionComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

class GravityFiledSystem : public BulletSystem {
 public:
  GravityFiledSystem(const physics::PhysicsWorld& p, ecs::CommandBuffer& end)
      : BulletSystem("GravityFiledSystem", p, end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<GravityFiledComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

class ElectricFiledSystem : public BulletSystem {
 public:
  ElectricFiledSystem(const physics::PhysicsWorld& p, ecs::CommandBuffer& end)
      : BulletSystem("ElectricFiledSystem", p, end) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<ElectricFiledComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;
};

// Adds the explosion system to the bullet group and the two field systems to the common group.
void AddFieldSystems(SimulationFrame& frame);

}  // namespace kestrune::battle
