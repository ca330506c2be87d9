#pragma once
// What the fire controls find in a turret's template, and the spin of rotary barrels while
// they fire.
#include <string_view>
#include <vector>

#include "platform/scene/node.h"
#include "services/sound/sound_def.h"

namespace kestrune::battle {

// Every active node at or below `pitch` whose name contains "Emitter", depth first, `pitch`
// itself first; element 0 is the main muzzle.
std::vector<scene::NodeRef> FindEmitters(scene::Node* pitch);

// Spins its node about its own z axis while enabled: rotary barrels.
class BarrelSpin : public scene::Component {
 public:
  float speed = 720;  // degrees a second

 protected:
  void Update(float dt) override;
};

// The spin of a turret's barrels, switched on and off while the barrels live: a turret taken
// down after its scene (as when the game quits in a battle) finds nothing to switch.
class BarrelsRef {
 public:
  BarrelsRef() = default;
  explicit BarrelsRef(scene::Node* barrels) : barrels_(barrels) {}
  explicit operator bool() const { return bool(barrels_); }
  void SetEnabled(bool on) const;

 private:
  scene::NodeRef barrels_;
};

// The spin of the part named "Barrels" at or below `root` (added when missing), or none for a
// template without one.
BarrelsRef FindAnimator(scene::Node* root);

// A weapon sound, throttled per kind; 0 when it did not play (or no sound is installed).
int PlayWeaponSound(eSoundWeaponType type, std::string_view path);
void StopSound(int serialId);

}  // namespace kestrune::battle
