/*
 * Converts points between world space and the screen and picks a stage's main camera.
 * WorldToScreen goes through the view and projection matrices; ScreenToWorld works from the lens
 * directly, so a change to the projection has to be made in both.
 */
#include "platform/scene/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace kestrune::scene {

glm::mat4 Camera::View() const {
  // Built from rotation and position alone, so a scale on the node does not stretch the view.
  glm::mat4 pose = glm::mat4_cast(node().WorldRotation());
  pose[3] = glm::vec4(node().WorldPosition(), 1);
  return glm::inverse(pose);
}

glm::mat4 Camera::Projection() const {
  if (lens == Lens::Orthographic) {
    float h = ortho_size, w = ortho_size * Aspect();
    return glm::orthoLH_NO(-w, w, -h, h, near_plane, far_plane);
  }
  return glm::perspectiveLH_NO(glm::radians(fov_y), Aspect(), near_plane, far_plane);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
  glm::vec4 view = View() * glm::vec4(world, 1);
  glm::vec4 clip = Projection() * view;
  // Behind a perspective camera w is negative and x and y come out mirrored, so the returned z has
  // to be looked at first.
  float w = lens == Lens::Perspective ? clip.w : 1.f;
  glm::vec2 ndc = w != 0 ? glm::vec2(clip) / w : glm::vec2(0);
  return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, view.z};
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& p) const {
  glm::vec2 ndc{p.x / screen.x * 2 - 1, p.y / screen.y * 2 - 1};
  // Half the view height at that depth: with fov_y 60 and z 10 it is tan(30 degrees) * 10, about
  // 5.77.
  float half_h = lens == Lens::Perspective ? std::tan(glm::radians(fov_y) / 2) * p.z : ortho_size;
  glm::vec3 view{ndc.x * half_h * Aspect(), ndc.y * half_h, p.z};
  return node().WorldPosition() + node().WorldRotation() * view;
}

Ray Camera::ScreenToRay(const glm::vec2& p) const {
  if (lens == Lens::Orthographic) return {ScreenToWorld({p, 0}), node().Forward()};
  glm::vec3 origin = node().WorldPosition();
  // Depth 1, because at depth 0 each screen point falls on the camera itself and leaves no
  // direction.
  return {origin, glm::normalize(ScreenToWorld({p, 1}) - origin)};
}

namespace {
// Where a node comes in the scene's depth-first order: its sibling index at each level from
// its root down. Compared as lists, an ancestor comes before its children.
std::vector<int> ScenePlace(const Node& node) {
  std::vector<int> place;
  for (const Node* n = &node; n; n = n->parent()) place.push_back(n->SiblingIndex());
  // Collected from the node upwards, so turned round: {0, 2} sorts before {0, 2, 1}, and that
  // before {1}.
  std::reverse(place.begin(), place.end());
  return place;
}
}  // namespace

Camera* Camera::Main(const Stage& stage) {
  // With several at once (a battle over the hub), the first in the scene's order.
  Camera* found = nullptr;
  std::vector<int> found_place;
  for (Camera* c : EnabledList<Camera>::All()) {
    if (c->node().stage() != &stage || c->node().tag != "MainCamera" || !c->IsActiveAndEnabled()) continue;
    if (!found) {
      found = c;
      continue;
    }
    // The list is in order of enabling, not scene order. Places are worked out only once a second
    // candidate turns up.
    if (found_place.empty()) found_place = ScenePlace(found->node());
    std::vector<int> place = ScenePlace(c->node());
    if (place < found_place) found = c, found_place = std::move(place);
  }
  return found;
}

}  // namespace kestrune::scene
