#pragma once
// The enemies' projectiles: straight gun bullets, turning missiles, boss bolts and the boss
// laser, and the blasts of enemy missiles. They only meet the player's force fields and report
// every hit as a force-field hit record.
#include "battle/systems/bullets/bullet_system.h"

namespace kestrune::battle {

#define KESTRUNE_ENEMY_BULLET_SYSTEM(Name, Comp)                                                   \
  class Name : public BulletSystem {                                                               \
   public:                                                                                         \
    Name(const physics::PhysicsWorld& p, ecs::CommandBuffer& end) : BulletSystem(#Name, p, end) {} \
    void OnCreate(ecs::World& w) override { RequireForUpdate<Comp, TagWorldStartComp>(); }         \
    void OnUpdate(ecs::World& w) override;                                                         \
  };
KESTRUNE_ENEMY_BULLET_SYSTEM(EnemyBullet1System, EnemyBullet1Comp)
KESTRUNE_ENEMY_BULLET_SYSTEM(Bullet151System, Bullet151Comp)
KESTRUNE_ENEMY_BULLET_SYSTEM(BulletBolt202System, BulletBolt202Comp)
KESTRUNE_ENEMY_BULLET_SYSTEM(BulletBoss201System, BulletBoss201Comp)
KESTRUNE_ENEMY_BULLET_SYSTEM(EnBulletExplosionSystem, EnBulletExplosionComp)
#undef KESTRUNE_ENEMY_BULLET_SYSTEM

// Adds the enemy bullet systems to the frame's bullet group.
void AddEnemyBulletSystems(SimulationFrame& frame);

}  // namespace kestrune::battle
