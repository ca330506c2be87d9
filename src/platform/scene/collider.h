#pragma once
// Colliders for taps: boxes, spheres and capsules on scene nodes, hit by rays from a camera. This is
// only for picking what the player touched; the battle simulation has physics of its own.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/camera.h"

namespace kestrune::scene {

class Collider : public Component {
 public:
  // The distance along the ray to the first hit in front of its origin, if any.
  virtual std::optional<float> Intersect(const Ray& ray) const = 0;
};

// A box in the node's space: `center` and full `size`, turned and scaled with the node.
class BoxCollider : public Collider {
 public:
  glm::vec3 center{0};
  glm::vec3 size{1};
  std::optional<float> Intersect(const Ray& ray) const override;
};

// A sphere around `center` in the node's space; the radius grows with the node's largest
// scale.
class SphereCollider : public Collider {
 public:
  glm::vec3 center{0};
  float radius = 0.5f;
  std::optional<float> Intersect(const Ray& ray) const override;
};

// An upright capsule around `center` in the node's space: a core segment of `height` along the
// node's up axis, rounded by `radius`. Both grow with the node's largest scale.
class CapsuleCollider : public Collider {
 public:
  glm::vec3 center{0};
  float radius = 0.5f, height = 2.f;
  std::optional<float> Intersect(const Ray& ray) const override;
};

struct RayHit {
  Node* node = nullptr;
  Collider* collider = nullptr;
  float distance = 0;
  glm::vec3 point{0};
};

// Active, enabled colliders on nodes whose layer is in the mask, nearest first.
std::vector<RayHit> RaycastAll(const Stage& stage, const Ray& ray, float max_distance = 1000,
                               uint32_t layer_mask = layers::All);
std::optional<RayHit> Raycast(const Stage& stage, const Ray& ray, float max_distance = 1000,
                              uint32_t layer_mask = layers::All);

}  // namespace kestrune::scene
