#pragma once
// The relic run's one-thumb controls. ControllerHud is a floating joystick: a press outside the
// other controls puts the stick under the finger, dragging steers the flagship, holding still
// for half a second charges the ultimate fire (up to 3 s), which a release of that charging
// touch sets off for as long as it was charged. FlickerWin flashes the screen when the
// flagship's shield is hit. Neither takes taps.
#include <string_view>

#include <glm/glm.hpp>

#include "battle/objects/worlds/mode_records.h"
#include "core/ui/ui_base.h"
#include "platform/scene/node.h"

namespace kestrune {

namespace widgets {
class Image;
}

class ControllerHud : public UIBase {
 public:
  static constexpr std::string_view kAsset =
      "Assets/Res/HotRes/UI/WinPrefab/UI_ControllerHud/ControllerHud.prefab";
  static constexpr float kDeadZone = 20, kHoldTime = 0.5f, kKnobRadius = 140, kMaxFire = 3;
  static constexpr glm::vec2 kRest{0, 600};

  ControllerHud() : UIBase(kAsset, eUIGroup::Wnd) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void OnUpdate(float elapsed, float real_elapsed) override;

  // A press (with the point where it began) or the release of the last finger.
  void OnInputTouch(bool touching, glm::vec2 pointer);
  // One frame of a held or released stick, the pointer where it is now.
  void Tick(float dt, glm::vec2 pointer);
  void SetRotationState(bool on);

  bool bTouch = false;
  bool bRotation = false;
  float pauseTime = 0;
  float FireTime = 0;
  glm::vec3 BeginPos{0}, TouchDir{0};

 private:
  glm::vec2 Pointer() const;
  void ShowCharge(bool on);
  scene::NodeRef JoyStickRoot, pointer, FireRoot;
  widgets::Image* FireSlider = nullptr;
  bool open_ = false;
};

class FlickerWin : public UIBase, public battle::IFlicker {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Flicker/FlickerWin.prefab";
  FlickerWin() : UIBase(kAsset, eUIGroup::Wnd2) {}
  void OnInit(const std::any& user_data) override;
  // One flash, 0.4 s; a hit during a flash does not restart it.
  void OnFlicker() override;
  bool bFlicking = false;
};

}  // namespace kestrune
