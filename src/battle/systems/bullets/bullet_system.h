#pragma once
// What the player's bullet systems share: the physics world they query, the buffer played back
// at the end of the simulation group where their records and removals go, and the hit records
// themselves.
#include <string>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/simulation_frame.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/system.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle {

class BulletSystem : public ecs::System {
 public:
  BulletSystem(std::string name, const physics::PhysicsWorld& physics, ecs::CommandBuffer& end)
      : ecs::System(std::move(name)), physics_(physics), end_(end) {}

 protected:
  const physics::PhysicsWorld& physics_;
  ecs::CommandBuffer& end_;
};

// The fields every player hit record copies from its bullet.
template <class B>
EntityHurtComp HurtFrom(const B& bullet, eBulletType type) {
  EntityHurtComp h;
  h.LocationIndex = bullet.LocationIndex;
  h.bulletType = int(type);
  h.Attack = bullet.Attack;
  h.CriticalStrike = bullet.CriticalStrike;
  h.IsControlled = bullet.IsControlled;
  h.TurretSigil = bullet.SigilByte;
  return h;
}

inline void RecordHurt(ecs::CommandBuffer& cb, const EntityHurtComp& hurt, const GemPropComp& gems) {
  ecs::Entity r = cb.Create();
  cb.Add(r, hurt);
  cb.Add(r, gems);
}

inline void RecordHitPosition(ecs::CommandBuffer& cb, uint64_t attacker, glm::vec3 position, bool ended) {
  cb.Add(cb.Create(), BulletHitPositionComp{attacker, position, uint8_t(ended ? 1 : 0)});
}

// Ends a bullet in a blast: its life runs out this frame and an explosion record carries its
// damage and gems.
template <class B>
void Explode(ecs::CommandBuffer& cb, const B& b, eBulletType type, glm::vec3 at, const GemPropComp& gems,
             LifeTimeComp& life, int sigil, glm::vec3 param1 = glm::vec3(0.f)) {
  life.LifeTime = 0;
  BulletExplosionComp x;
  x.LocationIndex = b.LocationIndex;
  x.BulletType = int(type);
  x.Position = at;
  x.Radius = float(b.ExplosionRange);
  x.Attack = b.Attack;
  x.CriticalStrike = b.CriticalStrike;
  x.IsControlled = b.IsControlled;
  x.MaxHurtNum = b.MaxHurtNum;
  x.Param1 = param1;
  x.TurretSigil = sigil;
  ecs::Entity r = cb.Create();
  cb.Add(r, x);
  cb.Add(r, gems);
}

// Adds the player's bullet systems to the frame's bullet group.
void AddPlayerBulletSystems(SimulationFrame& frame);

}  // namespace kestrune::battle
