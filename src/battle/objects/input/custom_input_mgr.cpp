#include "battle/objects/input/custom_input_mgr.h"

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/host/host.h"

namespace kestrune::battle {

CustomInputMgr& CustomInputMgr::Instance() {
  static CustomInputMgr input;
  return input;
}

void CustomInputMgr::Update(float) {
  if (GameApp::Installed().base) Update(GameApp::Base().GetInput());
}

void CustomInputMgr::Update(const host::Input& input) {
  MoveMouseX = MoveMouseY = 0;
  if (UseTouches)
    TouchSteps(input);
  else
    MouseSteps(input);
}

void CustomInputMgr::Press(bool down) {
  IsMouseDown = down;
  EventMgr::Dispatch(EventDefine::InputTouch, down);
}

void CustomInputMgr::TouchSteps(const host::Input& input) {
  const auto& touches = input.Touches();
  if (touches.empty()) {
    if (IsMouseDown) Press(false);
    return;
  }
  if (fingerId < 0) {
    fingerId = touches.front().id;
    OldMousePos = touches.front().position;
  }
  // The host drops a lifted finger from its list; a track ends when its finger is gone.
  bool tracked = false;
  for (const auto& t : touches) tracked = tracked || t.id == fingerId;
  if (!tracked) fingerId = NoFinger;
  glm::vec2 position = touches.front().position;
  MousePos = position;
  MoveMouseX = position.x - OldMousePos.x;
  MoveMouseY = position.y - OldMousePos.y;
  OldMousePos = position;
  if (!IsMouseDown) Press(true);
}

void CustomInputMgr::MouseSteps(const host::Input& input) {
  MousePos = input.PointerPosition();
  if (input.PointerPressed()) {
    OldMousePos = MousePos;
    Press(true);
  }
  if (input.PointerReleased() && IsMouseDown) Press(false);
  if (IsMouseDown) {
    MoveMouseX = MousePos.x - OldMousePos.x;
    MoveMouseY = MousePos.y - OldMousePos.y;
    OldMousePos = MousePos;
  }
}

}  // namespace kestrune::battle
