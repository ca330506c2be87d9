#pragma once
// Rockets and the solo-gun, electric-field and gravity shells: they fly, some steer toward the
// aimed point, and end when something comes within their fuse radius or their life runs low.
// The first three leave an explosion record; the gravity shell leaves a gravity field.
#include "battle/systems/bullets/bullet_system.h"

namespace kestrune::battle {

#define KESTRUNE_SHELL_SYSTEM(Name, Comp)                                                          \
  class Name : public BulletSystem {                                                               \
   public:                                                                                         \
    Name(const physics::PhysicsWorld& p, ecs::CommandBuffer& end) : BulletSystem(#Name, p, end) {} \
    void OnCreate(ecs::World& w) override { RequireForUpdate<Comp, TagWorldStartComp>(); }         \
    void OnUpdate(ecs::World& w) override;                                                         \
  };
KESTRUNE_SHELL_SYSTEM(Bullet5System, Bullet5Comp)
KESTRUNE_SHELL_SYSTEM(Bullet6System, Bullet6Comp)
KESTRUNE_SHELL_SYSTEM(Bullet7System, Bullet7Comp)
KESTRUNE_SHELL_SYSTEM(Bullet9System, Bullet9Comp)
#undef KESTRUNE_SHELL_SYSTEM

// Index of the gravity-field template.
inline constexpr int kGravityFieldIndex = 1009;

}  // namespace kestrune::battle
