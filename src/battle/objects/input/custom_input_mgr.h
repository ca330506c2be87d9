#pragma once
// One finger (or the left mouse button) as the battle reads it once a frame: where it is, how
// far it moved since the last frame, and when a press begins and ends (InputTouch).
#include <glm/glm.hpp>

namespace kestrune::host {
class Input;
}

namespace kestrune::battle {

class CustomInputMgr {
 public:
  static constexpr int NoFinger = -99;
  static CustomInputMgr& Instance();

  // Phones track touches; elsewhere the mouse stands in for the finger.
  bool UseTouches = false;
  int fingerId = NoFinger;
  bool IsMouseDown = false;
  glm::vec2 OldMousePos{0};
  glm::vec2 MousePos{0};
  float MoveMouseX = 0, MoveMouseY = 0;

  void Update(const host::Input& input);
  // The host's input of this frame.
  void Update(float dt);
  // Back to idle without raising InputTouch.
  void Reset() {
    fingerId = NoFinger;
    IsMouseDown = false;
  }

 private:
  void TouchSteps(const host::Input& input);
  void MouseSteps(const host::Input& input);
  void Press(bool down);
};

}  // namespace kestrune::battle
