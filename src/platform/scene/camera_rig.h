#pragma once
// The virtual-camera rig. Virtual cameras are views the game switches between (top, behind a
// ship, behind a turret): each has a priority and may follow one node and look at another.
// The rig on the real camera takes the pose of the live virtual camera with the highest
// priority each late update and blends to a new one over its default blend, or cuts.
#include <cstdint>

#include "platform/scene/camera.h"

namespace kestrune::scene {

class VirtualCamera : public Component {
 public:
  ~VirtualCamera() override { EnabledList<VirtualCamera>::Remove(this); }
  int priority = 10;
  NodeRef follow;   // position: the followed node's, plus follow_offset in its frame
  NodeRef look_at;  // rotation: towards this node; else the virtual camera node's own
  glm::vec3 follow_offset{0};
  float fov_y = 60;

  glm::vec3 Position() const;
  glm::quat Rotation() const;
  // Among cameras of equal priority the one activated last wins.
  uint64_t activated() const { return activated_; }

 protected:
  void OnEnable() override;
  void OnDisable() override { EnabledList<VirtualCamera>::Remove(this); }

 private:
  uint64_t activated_ = 0;
};

struct Blend {
  float seconds = 0;  // 0 cuts
  static Blend Cut() { return {0}; }
  static Blend EaseInOut(float seconds) { return {seconds}; }
};

class CameraRig : public Component {
 public:
  Blend default_blend = Blend::EaseInOut(1);

  VirtualCamera* live() const;
  bool blending() const { return blend_left_ > 0; }

 protected:
  void LateUpdate(float dt) override;

 private:
  VirtualCamera* Choose() const;

  NodeRef live_;
  bool chosen_once_ = false;  // the first choice is taken at once
  glm::vec3 from_pos_{0};
  glm::quat from_rot_{1, 0, 0, 0};
  float from_fov_ = 60;
  float blend_total_ = 0, blend_left_ = 0;
};

}  // namespace kestrune::scene
