#pragma once
// The fire handlers: every projectile starts as one fire command, whose handler builds the
// bullet's entity by kind (driver component, life time, gem slots, pose and extras), and the
// handler that ends a weapon's beams. They run in the command system's pass, on the main thread,
// and change the world directly so the bullet exists for every later system of the frame.
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/bridge/command_system.h"
#include "battle/bridge/components/bullets.h"
#include "config/rows/weapon_rows.h"
#include "core/registry/service_members.h"

namespace kestrune::battle {

// What the handlers need from outside the simulation.
struct FireServices {
  // The bullet row of an id; null when the table has none (the command is then dropped).
  std::function<const cfg::BulletData*(int id)> bullet_row;
  // Whether muzzle flashes are shown (the graphics-quality setting); none when unset.
  std::function<bool()> muzzle_flashes;
  // Creates the scene object that shows a shell of the id at the pose; may be unset or give null.
  std::function<BulletBase*(int id, glm::vec3 position, glm::quat rotation)> create_bullet_object;
  // The three gem slots of a turret's item view; no gems when unset.
  std::function<GemPropComp(const TurretItemInfo& turret)> gem_slots;

  static void Members(auto visit) {
    visit("bullet_row", &FireServices::bullet_row);
    visit("muzzle_flashes", &FireServices::muzzle_flashes);
    visit("create_bullet_object", &FireServices::create_bullet_object);
    visit("gem_slots", &FireServices::gem_slots);
  }
};

// Registers the handlers of the fire and beam-ending commands.
void RegisterFireHandlers(CToECommandSystem& commands, FireServices services);

// The weapon's gem slots as the bullet carries them; none without an item view.
GemPropComp CreateGemPropComp(const FireServices& services, const ctoe_Fire& fire);
// `time` lengthened by the percentage of the first gem of function 26, if any.
float GetLeftTime(const GemPropComp& gems, float time);

// Template index of the muzzle flash.
inline constexpr int kGunMuzzleIndex = 2;

}  // namespace kestrune::battle
