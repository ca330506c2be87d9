/*
 * Moves the reticle on each UI_ReticlePos event by taking the reported screen point out into the
 * battlefield and bringing it back as a canvas point. OnInit must have found the reticle node
 * before an event can have an effect.
 */
#include "ui/battle/reticle_hud.h"

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/ui/ui_group.h"
#include "platform/scene/camera.h"
#include "services/camera/camera_manager.h"
#include "ui/battle/overlay_space.h"
#include "ui/common/item_parts.h"

namespace kestrune {

ReticleHud::ReticleHud() {
  uiFormAssetName = std::string(kAsset);
  uiGroupName = std::string(UIGroupName(eUIGroup::Hud));
}

void ReticleHud::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  reticle_ = RequirePart(node(), "Reticle");
}

void ReticleHud::AddListener() {
  UIBase::AddListener();
  Listen(EventDefine::UI_ReticlePos, &ReticleHud::OnReticlePos);
}

void ReticleHud::OnReticlePos(glm::vec2 screen) {
  auto* cameras = GameApp::Installed().camera;
  auto* stage = GameApp::Installed().stage;
  scene::Camera* camera = cameras ? cameras->MainCamera() : stage ? scene::Camera::Main(*stage) : nullptr;
  // Without a reticle, a camera or a screen size the event is dropped and the reticle stays where
  // it last stood.
  if (!reticle_ || !camera || camera->screen.x <= 0) return;
  // Through the battlefield point under it, as the other overlays place themselves.
  glm::vec2 canvas;
  // The 100 is the depth handed in with the screen point; BattleToCanvas turns down points whose
  // depth is not positive.
  if (!overlay::BattleToCanvas(camera->ScreenToWorld({screen, 100}), canvas)) return;
  overlay::PlaceAt(*reticle_, canvas);
}

}  // namespace kestrune
