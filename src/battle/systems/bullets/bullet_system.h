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

// Adds the player's bullet systems to the frame's bullet group.
void AddPlayerBulletSystems(SimulationFrame& frame);

}  // namespace kestrune::battle
