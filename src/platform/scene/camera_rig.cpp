/*
 * Chooses a virtual camera each late update and moves the rig's node to its pose, easing over from
 * the old pose when the choice changes. Virtual cameras list themselves while enabled and take a
 * rising number each time, which the rig uses to settle equal priorities.
 */
#include "platform/scene/camera_rig.h"

#include <glm/gtc/quaternion.hpp>

namespace kestrune::scene {
namespace {
uint64_t g_activations = 0;

float EaseInOut(float t) {
  // Cubic and slow at both ends: 0.25 gives 0.0625, 0.5 gives 0.5 and 0.75 gives 0.9375.
  return t < 0.5f ? 4 * t * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) * (2 - 2 * t) / 2;
}
}  // namespace

glm::vec3 VirtualCamera::Position() const {
  if (Node* f = follow.get()) return f->WorldPosition() + f->WorldRotation() * follow_offset;
  return node().WorldPosition();
}

glm::quat VirtualCamera::Rotation() const {
  if (Node* target = look_at.get()) {
    glm::vec3 dir = target->WorldPosition() - Position();
    if (glm::dot(dir, dir) > 1e-12f) {
      // When looking nearly straight up or down, the y axis is almost parallel to dir and cannot
      // serve as up.
      glm::vec3 up = std::abs(glm::normalize(dir).y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
      return glm::quatLookAtLH(glm::normalize(dir), up);
    }
  }
  return node().WorldRotation();
}

void VirtualCamera::OnEnable() {
  activated_ = ++g_activations;
  EnabledList<VirtualCamera>::Add(this);
}

VirtualCamera* CameraRig::Choose() const {
  Stage* stage = node().stage();
  if (!stage) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* c : EnabledList<VirtualCamera>::All()) {
    if (c->node().stage() != stage || !c->IsActiveAndEnabled()) continue;
    if (!best || c->priority > best->priority ||
        (c->priority == best->priority && c->activated() > best->activated()))
      best = c;
  }
  return best;
}

VirtualCamera* CameraRig::live() const {
  Node* n = live_.get();
  return n ? n->Get<VirtualCamera>() : nullptr;
}

void CameraRig::LateUpdate(float dt) {
  VirtualCamera* next = Choose();
  // With no camera to take, the pose and a running blend stay as they are.
  if (!next) return;
  Camera* lens = node().Get<Camera>();
  if (live_.get() != &next->node()) {
    // Blend from where the camera is now, so a switch during a blend does not jump.
    from_pos_ = node().WorldPosition();
    from_rot_ = node().WorldRotation();
    from_fov_ = lens ? lens->fov_y : next->fov_y;
    live_ = &next->node();
    // Zero seconds skips the blend below, and with it the division by blend_total_.
    blend_total_ = blend_left_ = chosen_once_ ? default_blend.seconds : 0.f;
    chosen_once_ = true;
  }
  glm::vec3 pos = next->Position();
  glm::quat rot = next->Rotation();
  float fov = next->fov_y;
  if (blend_left_ > 0) {
    // The goal is read afresh each update, so a moving view is still met when t reaches 1. In a
    // blend of 1 second, a first dt of 0.25 gives an eased t of 0.0625.
    blend_left_ = std::max(0.f, blend_left_ - dt);
    float t = EaseInOut(1 - blend_left_ / blend_total_);
    pos = glm::mix(from_pos_, pos, t);
    rot = glm::slerp(from_rot_, rot, t);
    fov = from_fov_ + (fov - from_fov_) * t;
  }
  node().SetWorldPosition(pos);
  node().SetWorldRotation(rot);
  if (lens) lens->fov_y = fov;
}

}  // namespace kestrune::scene
