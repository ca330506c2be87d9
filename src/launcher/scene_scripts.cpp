/*
 * Connects template element names to their components and runs the spinner. Each callback gets or
 * adds its component on the node and copies the element's attributes into its fields. The
 * spinner's target arrives as a name and becomes a node in Update, which then derives the rotation
 * from total elapsed time.
 */
#include "launcher/scene_scripts.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/host/log.h"
#include "platform/scene/template.h"

namespace kestrune::launcher {

void MonoAndroidMessage::DeviceIdRegisterComplete(const std::string&) {
  log::Info("DeviceIdRegisterComplete---");
}

void MonoAndroidMessage::DeviceIdRegisterComplete1(const std::string& clientid) {
  log::Info("DeviceIdRegisterComplete1---{}", clientid);
}

void RotateTest::Update(float dt) {
  time_ += dt;
  if (!Look && !look_name.empty()) {
    scene::Node* root = &node();
    while (root->parent()) root = root->parent();
    Look = root->FindDeep(look_name);
    // Cleared whether or not the search succeeded, so the tree is walked once; without a match the
    // component stays idle.
    look_name.clear();
  }
  if (!Look) return;
  const glm::vec3 up(0, 1, 0);
  glm::vec3 to = Look->WorldPosition() - node().WorldPosition();
  glm::quat facing = node().WorldRotation();
  // Normalising a zero vector would give NaN, so a target at the same position leaves the current
  // rotation as the facing.
  if (glm::dot(to, to) > 0) facing = glm::quatLookAtLH(glm::normalize(to), up);
  glm::quat tip = glm::angleAxis(glm::radians(90.f), glm::vec3(1, 0, 0));
  glm::quat spin = glm::angleAxis(glm::radians(speed * time_), up);
  // Applied from right to left: tip, face, then spin about world up. A speed of 90 after 2 seconds
  // spins by 180 degrees.
  node().SetWorldRotation(spin * facing * tip);
}

void RegisterSceneScripts() {
  scene::RegisterComponent(
      "android-message", [](scene::Node& n, const scene::Attributes&) { n.GetOrAdd<MonoAndroidMessage>(); });
  scene::RegisterComponent("weapon-site", [](scene::Node& n, const scene::Attributes& a) {
    auto& s = n.GetOrAdd<MonoWeaponSite>();
    s.RowNum = a.Int("rows", s.RowNum);
    s.ColumnNum = a.Int("columns", s.ColumnNum);
    s.X = a.Float("x", s.X);
    s.Z = a.Float("z", s.Z);
    s.RowSpace = a.Float("row-space", s.RowSpace);
    s.ColumnSpace = a.Float("column-space", s.ColumnSpace);
  });
  scene::RegisterComponent("rotate-test", [](scene::Node& n, const scene::Attributes& a) {
    auto& r = n.GetOrAdd<RotateTest>();
    r.speed = a.Float("speed", 0);
    r.look_name = a.String("look");
  });
}

}  // namespace kestrune::launcher
