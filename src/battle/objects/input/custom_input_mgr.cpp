/*
 * Turns the host's touches or mouse into one position, a movement per frame and a press state.
 * Update clears the movement and runs one of the two step methods; both report a press through
 * Press, which raises InputTouch.
 */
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
  // Cleared first, so that a frame without a held press reports no movement.
  MoveMouseX = MoveMouseY = 0;
  if (UseTouches)
    TouchSteps(input);
  else
    MouseSteps(input);
}

void CustomInputMgr::Press(bool down) {
  // Set before the event goes out, so listeners that read IsMouseDown see the new state.
  IsMouseDown = down;
  EventMgr::Dispatch(EventDefine::InputTouch, down);
}

void CustomInputMgr::TouchSteps(const host::Input& input) {
  const auto& touches = input.Touches();
  if (touches.empty()) {
    if (IsMouseDown) Press(false);
    return;
  }
  // The host drops a lifted finger from its list: then the first finger left starts a new
  // track, whose first frame moves by nothing.
  const host::Touch* tracked = nullptr;
  for (const auto& t : touches)
    if (t.id == fingerId) tracked = &t;
  if (!tracked) {
    tracked = &touches.front();
    fingerId = tracked->id;
    OldMousePos = tracked->position;
  }
  glm::vec2 position = tracked->position;
  MousePos = position;
  MoveMouseX = position.x - OldMousePos.x;
  MoveMouseY = position.y - OldMousePos.y;
  OldMousePos = position;
  // Comes after MousePos is updated, because listeners may read the position at once, as the
  // aiming skill does when it is set up.
  if (!IsMouseDown) Press(true);
}

void CustomInputMgr::MouseSteps(const host::Input& input) {
  MousePos = input.PointerPosition();
  if (input.PointerPressed()) {
    // The track starts at the press point: the first frame moves by nothing.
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
