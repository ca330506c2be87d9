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

// The spin of the part named "Barrels" at or below `root` (added when missing), or null for a
// template without one.
scene::Component* FindAnimator(scene::Node* root);

// A weapon sound, throttled per kind; 0 when it did not play (or no sound is installed).
int PlayWeaponSound(eSoundWeaponType type, std::string_view path);
void StopSound(int serialId);

}  // namespace kestrune::battle
