#pragma once
// The game's cameras: the main camera with its rig, the interface camera and five virtual
// cameras (top view of the station, behind a ship, behind a turret, the spacecraft view and a
// free view for development). Battle objects switch views with ChangeVirtualCamera; the
// manager remembers what the view looks at and where a skill aimed from it starts.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/events/game_types.h"
#include "platform/async/scope.h"
#include "platform/scene/camera.h"
#include "platform/scene/camera_rig.h"
#include "services/camera/top_framing.h"

namespace kestrune {

enum class eCameraType : int { Top = 0, Ship = 1, Turret = 2, Spacecraft = 3 };

class CameraManager {
 public:
  // What a view looks at: the battle object and its node. For the turret view the battle
  // layer answers with the object that carries the turret.
  struct LookTarget {
    EntityBase* entity = nullptr;
    scene::Node* node = nullptr;
  };
  using LookResolver = std::function<LookTarget(eCameraType view, uint64_t entity_id)>;

  // Where the views sit behind what they follow, in its frame.
  static constexpr glm::vec3 TurretFollowOffset{0, 30, -40};
  static constexpr glm::vec3 ShipFollowOffset{0, 100, -78};
  static constexpr std::array<glm::vec3, 2> SiteFollowOffsets{{{0, 23, -25}, {0, 25, -34}}};

  // Finds the cameras in the start scene and deactivates the five virtual ones.
  CameraManager(scene::Stage& stage, glm::vec2 screen_pixels);

  // Fits the top view and the spacecraft view to the screen.
  void InitTopCameraPos(glm::vec2 screen_pixels);
  // Frames the top view over a bottom panel ending that high on the canvas (the skill bar's
  // by default), moving the view at once when it is the current one.
  void SetPanelTop(float panel_top);
  void OnSceneChangeAfter(std::string sceneName);
  void OnChangeVirtualCamera(eCameraType ctype, uint64_t lookatid, scene::Node* follow, scene::Node* lookat,
                             glm::vec3 followoffset);
  // 0 puts the free view above every other; 1 takes it away.
  void OnKeyChangeCamera(int32_t id);

  void SetLookResolver(LookResolver resolver) { resolver_ = std::move(resolver); }
  const LookResolver& Resolver() const { return resolver_; }
  EntityBase* GetLookEntity() const;
  // Where a skill aimed from the current view starts; none when the view looks at nothing.
  std::optional<glm::vec3> GetSkillFiringPoint() const;

  scene::Camera* MainCamera() const;
  scene::Camera* UICamera() const;
  scene::VirtualCamera* TopVirtualCamera() const { return Virtual(top_); }
  scene::VirtualCamera* ShipVirtualCamera() const { return Virtual(ship_); }
  scene::VirtualCamera* TurretVirtualCamera() const { return Virtual(turret_); }
  scene::VirtualCamera* SpacecraftVirtualCamera() const { return Virtual(spacecraft_); }
  scene::VirtualCamera* CustomVirtualCamera() const { return Virtual(custom_); }

  eCameraType CurCameraType = eCameraType::Top;
  uint64_t LookAtId = 0;
  // The top view's position by camera step, its vertical angle and its slant, for this screen.
  std::array<glm::vec3, 7> TopCameraPosition{};
  float TopCameraFov = 90;
  float TopCameraPitch = TopFraming::Pitch;
  const scene::Blend m_EaseInOut = scene::Blend::EaseInOut(1);
  const scene::Blend m_Cut = scene::Blend::Cut();

 private:
  static scene::VirtualCamera* Virtual(const scene::NodeRef& n) {
    return n ? n->Get<scene::VirtualCamera>() : nullptr;
  }
  LookTarget Look() const;
  // Puts the top view at the player's camera step.
  void PlaceTop();

  scene::Stage& stage_;
  scene::NodeRef main_, ui_, top_, ship_, turret_, spacecraft_, custom_;
  LookResolver resolver_;
  glm::vec2 screen_pixels_{};
  float panel_top_;
  Scope scope_;
};

}  // namespace kestrune
