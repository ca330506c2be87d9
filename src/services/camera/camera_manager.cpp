/*
 * Keeps the scene's camera nodes and answers events by switching which virtual camera is active.
 * The constructor finds the nodes, subscribes, then fits the views to the screen; InitTopCameraPos
 * only computes the top view's numbers, and PlaceTop puts them on the camera.
 * OnChangeVirtualCamera records the view and its target id, and Look reads both later, through the
 * installed resolver, to find the aimed entity and the skill's starting point. A camera node that
 * was not found stays null and its steps are skipped.
 */
#include "services/camera/camera_manager.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "services/camera/craft_framing.h"
#include "services/camera/top_framing.h"
#include "services/player_view.h"

namespace kestrune {

CameraManager::CameraManager(scene::Stage& stage, glm::vec2 screen_pixels)
    : stage_(stage), panel_top_(TopFraming::PanelTop) {
  if (auto* main = scene::Camera::Main(stage)) main_ = &main->node();
  ui_ = stage.Find("GameEntry/Builtin/UI/UICamera");
  top_ = stage.Find("GameEntry/CameraRoot/TopVirtualCamera");
  ship_ = stage.Find("GameEntry/CameraRoot/ShipVirtualCamera");
  turret_ = stage.Find("GameEntry/CameraRoot/TurretVirtualCamera");
  spacecraft_ = stage.Find("GameEntry/CameraRoot/SpacecraftVirtualCamera");
  custom_ = stage.Find("GameEntry/CameraRoot/CustomVirtualCamera");
  for (auto* n : {&top_, &ship_, &turret_, &spacecraft_, &custom_})
    if (*n) (*n)->SetActive(false);

  Listen(scope_, EventDefine::SceneChangeAfter, this, &CameraManager::OnSceneChangeAfter);
  Listen(scope_, EventDefine::ChangeVirtualCamera, this, &CameraManager::OnChangeVirtualCamera);
  Listen(scope_, EventDefine::KeyChangeCamera, this, &CameraManager::OnKeyChangeCamera);
  // Last, because it reads spacecraft_ to set that camera's angle; before the lookups the angle
  // would be skipped.
  InitTopCameraPos(screen_pixels);
}

scene::Camera* CameraManager::MainCamera() const { return main_ ? main_->Get<scene::Camera>() : nullptr; }
scene::Camera* CameraManager::UICamera() const { return ui_ ? ui_->Get<scene::Camera>() : nullptr; }

void CameraManager::InitTopCameraPos(glm::vec2 screen_pixels) {
  log::Info("{}=resolution={}x{}", screen_pixels.x > 0 ? screen_pixels.y / screen_pixels.x : 0.f,
            screen_pixels.x, screen_pixels.y);
  screen_pixels_ = screen_pixels;
  TopFraming framing = TopFraming::For(screen_pixels, panel_top_);
  TopCameraPosition = framing.positions;
  TopCameraFov = framing.fov_y;
  TopCameraPitch = framing.pitch;
  if (auto* c = SpacecraftVirtualCamera())
    c->fov_y = CraftFraming::FovFor(screen_pixels, glm::length(c->follow_offset));
}

void CameraManager::SetPanelTop(float panel_top) {
  if (panel_top == panel_top_) return;
  panel_top_ = panel_top;
  InitTopCameraPos(screen_pixels_);
  // CurCameraType starts as Top while the node is still inactive, so the type alone does not prove
  // that the top view shows.
  if (CurCameraType == eCameraType::Top && top_ && top_->active_self()) PlaceTop();
}

void CameraManager::PlaceTop() {
  // Clamped to the seven positions: a step of 9 gives 6, and -1 gives 0.
  int step = std::clamp(services::Player().CameraId(), 0, static_cast<int>(TopCameraPosition.size()) - 1);
  if (top_) {
    top_->SetWorldPosition(TopCameraPosition[static_cast<size_t>(step)]);
    top_->SetWorldRotation(glm::angleAxis(glm::radians(TopCameraPitch), glm::vec3(1, 0, 0)));
  }
  if (auto* c = TopVirtualCamera()) c->fov_y = TopCameraFov;
}

void CameraManager::OnSceneChangeAfter(std::string sceneName) {
  // Cameras that came with a loaded battle scene go quiet; only the game's own render.
  for (auto& root : stage_.roots()) {
    std::vector<scene::Camera*> cameras;
    root->GetInChildren(cameras);
    for (auto* c : cameras) {
      scene::Node* n = &c->node();
      // The tag spares the main camera and the pointer the interface camera; for the others the
      // whole node is switched off, not just the camera.
      if (!c->IsActiveAndEnabled() || n->tag == "MainCamera" || n == ui_.get()) continue;
      n->SetActive(false);
    }
  }
}

void CameraManager::OnChangeVirtualCamera(eCameraType ctype, uint64_t lookatid, scene::Node* follow,
                                          scene::Node* lookat, glm::vec3 followoffset) {
  // The free view is left out, so it stays up through a change of view.
  for (auto* n : {&top_, &ship_, &turret_, &spacecraft_})
    if (*n) (*n)->SetActive(false);
  auto* rig = main_ ? main_->Get<scene::CameraRig>() : nullptr;
  // Read before CurCameraType is overwritten below: leaving the spacecraft view cuts, as entering
  // it does, while Ship to Turret eases.
  auto blend = CurCameraType == eCameraType::Spacecraft ? m_Cut : m_EaseInOut;
  LookAtId = lookatid;

  auto activate = [](const scene::NodeRef& n) {
    if (n) n->SetActive(true);
    return Virtual(n);
  };
  auto set_priorities = [this](int top, int ship, int turret) {
    if (auto* c = TopVirtualCamera()) c->priority = top;
    if (auto* c = ShipVirtualCamera()) c->priority = ship;
    if (auto* c = TurretVirtualCamera()) c->priority = turret;
  };
  auto aim = [&](scene::VirtualCamera* c, bool with_offset) {
    if (!c) return;
    c->follow = follow;
    c->look_at = lookat;
    if (with_offset) c->follow_offset = followoffset;
  };
  switch (ctype) {
    case eCameraType::Top: {
      activate(top_);
      // The shown view gets 100 and the other two 10, all under the free view's 101.
      set_priorities(100, 10, 10);
      PlaceTop();
      break;
    }
    case eCameraType::Ship:
      aim(activate(ship_), true);
      set_priorities(10, 100, 10);
      break;
    case eCameraType::Turret:
      aim(activate(turret_), true);
      set_priorities(10, 10, 100);
      break;
    case eCameraType::Spacecraft:
      blend = m_Cut;
      // Keeps the camera's own offset and ignores followoffset, since InitTopCameraPos derived the
      // angle from that offset's length.
      aim(activate(spacecraft_), false);
      break;
  }
  if (rig) rig->default_blend = blend;
  CurCameraType = ctype;
}

void CameraManager::OnKeyChangeCamera(int32_t id) {
  auto* custom = CustomVirtualCamera();
  if (!custom) return;
  if (id == 0) {
    custom->priority = 101;
    custom_->SetActive(true);
  } else if (id == 1) {
    custom->priority = 1;
    custom_->SetActive(false);
  }
}

CameraManager::LookTarget CameraManager::Look() const {
  bool object_view = CurCameraType == eCameraType::Top || CurCameraType == eCameraType::Ship ||
                     CurCameraType == eCameraType::Turret;
  // The spacecraft view has no target here, and an empty LookTarget makes both callers below
  // return nothing.
  if (!object_view || !resolver_) {
    log::Info("LookAtId={}", LookAtId);
    return {};
  }
  return resolver_(CurCameraType, LookAtId);
}

EntityBase* CameraManager::GetLookEntity() const { return Look().entity; }

std::optional<glm::vec3> CameraManager::GetSkillFiringPoint() const {
  scene::Node* n = Look().node;
  if (!n) return std::nullopt;
  // From a node at the origin facing (0, 0, 1), the top view starts at (0, 10, 30) and the ship
  // and turret views at (0, 10, 25).
  float d = CurCameraType == eCameraType::Top ? 30.f : 25.f;
  return n->WorldPosition() + n->Forward() * d + glm::vec3(0, 10, 0);
}

}  // namespace kestrune
