#pragma once
// Transforms of entities. LocalTransform is relative to the parent (or the world for a root);
// the transform update writes LocalToWorld from it, down the parent links in child order.
// PostTransformMatrix stretches what is drawn, per axis, and reaches neither children nor
// colliders.
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kestrune::ecs {

class World;
struct Chunk;

struct LocalTransform {
  glm::vec3 position{0.f};
  float scale = 1.f;
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};

  glm::mat4 Matrix() const;
  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
};

struct LocalToWorld {
  glm::mat4 matrix{1.f};
  // The same pose without the post-transform scale.
  glm::vec3 position{0.f};
  float scale = 1.f;
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return rotation * glm::vec3(1, 0, 0); }
  glm::vec3 TransformPoint(glm::vec3 p) const { return position + rotation * (p * scale); }
};

struct PostTransformMatrix {
  glm::mat4 matrix{1.f};
};

// Writes LocalToWorld of every entity with a LocalTransform and a LocalToWorld.
void UpdateTransforms(World& world);
// The same without the matrices, which only drawing reads: the poses for work in the middle of a
// frame whose transform update comes later. `before`, if given, is called on each chunk of roots
// (entities without a parent) on the thread that then writes its poses: a step that moves the
// roots reads them once.
void UpdatePoses(World& world, const std::function<void(const Chunk&)>& before = {});

}  // namespace kestrune::ecs
