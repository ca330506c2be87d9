/*
 * Turns one touch into steering, charging and the charged fire, and plays a short screen flash.
 * Touch events set the state in OnInputTouch, and Tick reads it each frame to send moves, count a
 * hold, and fill or drain the fire ring. The battle hears of all this only through events.
 * FireTime is both the charge gathered and the fire time left, so the two phases must not run in
 * the same frame.
 */
#include "ui/modes/ship_controller.h"

#include "battle/objects/worlds/world_base.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_group.h"
#include "platform/host/host.h"
#include "platform/tween/builders.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "ui/battle/battle_widgets.h"
#include "ui/common/item_parts.h"

namespace kestrune {

// --- the joystick ---

void ControllerHud::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  JoyStickRoot = RequirePart(node(), "JoyStickRoot");
  pointer = RequirePart(node(), "pointer");
  FireRoot = RequirePart(node(), "FireRoot");
  FireSlider = RequirePart<widgets::Image>(node(), "FireSlider");
  SetShown(FireRoot.get(), false);
  pauseTime = FireTime = 0;
  bRotation = bTouch = false;
  Anchor(JoyStickRoot.get(), kRest);
  Anchor(pointer.get(), {0, 0});
  open_ = true;
}

void ControllerHud::AddListener() {
  UIBase::AddListener();
  Listen(EventDefine::InputTouch, [this](bool touching) { OnInputTouch(touching, Pointer()); });
}

void ControllerHud::RemoveListener() {
  // Closed first, so a touch or tick that still arrives is ignored.
  open_ = false;
  bTouch = false;
  UIBase::RemoveListener();
}

glm::vec2 ControllerHud::Pointer() const {
  return GameApp::Installed().base ? GameApp::Base().GetInput().PointerPosition() : glm::vec2(0);
}

void ControllerHud::ShowCharge(bool on) { SetShown(FireRoot.get(), on); }

void ControllerHud::SetRotationState(bool on) {
  if (!on) pauseTime = 0;
  bRotation = on;
}

void ControllerHud::OnInputTouch(bool touching, glm::vec2 at) {
  if (!open_) return;
  // A press on the panel's buttons is theirs; a release always ends the touch.
  if (touching && battle::WorldBase::OverWindow && battle::WorldBase::OverWindow(at)) return;
  // Read before the release clears bRotation, since the fire below depends on it.
  const bool wasCharging = bRotation;
  bTouch = touching;
  if (touching) {
    BeginPos = glm::vec3(at, 0);
    // The stick is anchored at the bottom centre of the canvas.
    Anchor(JoyStickRoot.get(), at - glm::vec2(widgets::kCanvasSize.x / 2, 0));
    return;
  }
  pauseTime = 0;
  bRotation = false;
  // Only the charging touch sets the fire off: steering and taps while the ring drains do not.
  if (wasCharging && FireTime > 0) EventMgr::Dispatch(EventDefine::SpaceCraftUltimateFire, true);
  Anchor(JoyStickRoot.get(), kRest);
  Anchor(pointer.get(), {0, 0});
  // A zero direction without aiming tells listeners that steering has ended.
  EventMgr::Dispatch(EventDefine::SpaceCraftMove, glm::vec3(0), false);
}

void ControllerHud::OnUpdate(float elapsed, float) { Tick(elapsed, Pointer()); }

void ControllerHud::Tick(float dt, glm::vec2 at) {
  if (!open_) return;
  if (bTouch) {
    glm::vec2 knob = at - glm::vec2(BeginPos);
    TouchDir = glm::vec3(at, 0) - BeginPos;
    // Tested on each axis, so leaving the zone on one is enough to steer. The direction is then
    // cut to length 1, and the finger's distance does not affect it.
    if (std::abs(TouchDir.x) > kDeadZone || std::abs(TouchDir.y) > kDeadZone) {
      const float length = glm::length(TouchDir);
      TouchDir = length > 0.00001f ? TouchDir / length : glm::vec3(0);
      EventMgr::Dispatch(EventDefine::SpaceCraftMove, TouchDir, bRotation);
    } else if (!bRotation && FireTime <= 0) {
      // A hold counts only inside the dead zone and once the ring is empty. Steering away does not
      // reset the count; only the release does, so short rests within one touch add up.
      pauseTime += dt;
      if (pauseTime > kHoldTime) {
        bRotation = true;
        ShowCharge(true);
        FireTime = 0;
        EventMgr::Dispatch(EventDefine::SpaceCraftMove, glm::vec3(0), true);
      }
    }
    if (glm::length(knob) > kKnobRadius) knob = glm::normalize(knob) * kKnobRadius;
    Anchor(pointer.get(), knob);
    if (bRotation) {
      // Charge grows by the time held, up to kMaxFire. The return keeps the drain below from
      // eating it in the same frame.
      FireTime = std::min(FireTime + dt, kMaxFire);
      if (FireSlider) FireSlider->fill_amount = FireTime / kMaxFire;
      return;
    }
  }
  if (FireTime > 0) {
    // Drains at the rate it was filled: 1.5 seconds of charge give 1.5 seconds of fire. A steering
    // touch does not stop it, and the end event goes out once, as FireTime is then 0.
    FireTime -= dt;
    if (FireTime <= 0) {
      FireTime = 0;
      ShowCharge(false);
      EventMgr::Dispatch(EventDefine::SpaceCraftUltimateFire, false);
    }
  }
  if (FireSlider) FireSlider->fill_amount = FireTime / kMaxFire;
}

// --- the flash ---

void FlickerWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  if (auto* group = RequirePart<widgets::CanvasGroup>(node(), "imgroot")) group->alpha = 0;
  bFlicking = false;
}

void FlickerWin::OnFlicker() {
  auto* group = OptionalPart<widgets::CanvasGroup>(node(), "imgroot");
  // A flash already under way is left to finish, so calls in quick succession do not restart it.
  if (bFlicking || !group) return;
  bFlicking = true;
  group->alpha = 0;
  // Two yoyo loops of 0.2 seconds fade in and back out, 0.4 seconds in all, and only then is the
  // next flash accepted.
  tween::Fade(*group, 1, 0.2f)
      .SetEase(tween::Ease::InCubic)
      .SetLoops(2, tween::LoopType::Yoyo)
      .OnComplete([this] { bFlicking = false; })
      .SetOwner(scope());
}

}  // namespace kestrune
