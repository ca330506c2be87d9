#pragma once
// Small components that scenes carry rather than code creates: the receiver of messages from
// the phone's side, the description of a turret grid for laying out scenes, and a spinner
// that keeps facing its target. Scenes name them as <android-message>, <weapon-site> and
// <rotate-test>.
#include <string>

#include "platform/scene/node.h"

namespace kestrune::launcher {

class MonoAndroidMessage : public scene::Component {
 public:
  void DeviceIdRegisterComplete(const std::string& clientid);
  void DeviceIdRegisterComplete1(const std::string& clientid);
};

// Rows × columns of turret sites with their spacing; nothing reads it at run time.
class MonoWeaponSite : public scene::Component {
 public:
  int32_t RowNum = 5;
  int32_t ColumnNum = 5;
  float X = 5, Z = 5;
  float RowSpace = 1, ColumnSpace = 1;
  scene::NodeRef m_SiteRoot, m_Site;
};

// Faces `Look`, tipped 90 degrees about its own x axis, and spins about the world's up axis
// at `speed` degrees per second of game time.
class RotateTest : public scene::Component {
 public:
  glm::vec3 dir{0.f};
  float speed = 0;
  scene::NodeRef Look;
  // Found by name in the same scene on the first frame when Look is not set.
  std::string look_name;

 protected:
  void Update(float dt) override;

 private:
  float time_ = 0;
};

// Registers the three template elements (once per process is enough; again is harmless).
void RegisterSceneScripts();

}  // namespace kestrune::launcher
