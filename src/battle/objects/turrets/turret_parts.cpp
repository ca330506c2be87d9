/*
 * Looks up muzzles and barrels by name in a turret's node tree, turns the barrels, and passes
 * weapon sounds on when a sound service is installed.
 */
#include "battle/objects/turrets/turret_parts.h"

#include <glm/gtc/quaternion.hpp>

#include "core/app/game_app.h"
#include "platform/framework/sounds.h"
#include "services/sound/sound_extension.h"

namespace kestrune::battle {

namespace {
void Collect(scene::Node* node, std::vector<scene::NodeRef>& out) {
  // An inactive node hides its whole branch, so switching one off shifts the index of the muzzles
  // after it.
  if (!node->active_self()) return;
  if (node->name().find("Emitter") != std::string::npos) out.emplace_back(node);
  for (auto& child : node->children()) Collect(child.get(), out);
}
}  // namespace

std::vector<scene::NodeRef> FindEmitters(scene::Node* pitch) {
  std::vector<scene::NodeRef> out;
  if (pitch) Collect(pitch, out);
  return out;
}

void BarrelSpin::Update(float dt) {
  // Multiplying on the right turns about the node's own axis; at speed 720 a step of 0.05 turns 36
  // degrees.
  node().rotation = node().rotation * glm::angleAxis(glm::radians(speed * dt), glm::vec3(0, 0, 1));
}

void BarrelsRef::SetEnabled(bool on) const {
  if (scene::Node* barrels = barrels_.get())
    if (auto* spin = barrels->Get<BarrelSpin>()) spin->SetEnabled(on);
}

BarrelsRef FindAnimator(scene::Node* root) {
  scene::Node* barrels = root ? root->FindDeep("Barrels") : nullptr;
  if (!barrels) return {};
  // GetOrAdd keeps a second call for the same node from adding a second spin.
  barrels->GetOrAdd<BarrelSpin>();
  return BarrelsRef(barrels);
}

int PlayWeaponSound(eSoundWeaponType type, std::string_view path) {
  if (!GameApp::Installed().sound) return 0;
  return SoundExtension::PlayWeapon(GameApp::Sound(), type, path);
}

void StopSound(int serialId) {
  if (serialId && GameApp::Installed().sound) GameApp::Sound().Stop(serialId);
}

}  // namespace kestrune::battle
