#pragma once
// Transforms of entities. LocalTransform is relative to the parent (or the world for a root);
// the transform update writes LocalToWorld from it, down the parent links in child order.
// PostTransformMatrix stretches what is drawn, per axis, and reaches neither children nor
// colliders. The world pose keeps no matrix: only drawing needs one, for the few entities on
// screen, and a crowd's poses stay a third the size for every system that reads them.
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

struct PostTransformMatrix {
  glm::mat4 matrix{1.f};
};

struct LocalToWorld {
  glm::vec3 position{0.f};
  float scale = 1.f;
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }
  glm::vec3 Right() const { return rotation * glm::vec3(1, 0, 0); }
  glm::vec3 TransformPoint(glm::vec3 p) const { return position + rotation * (p * scale); }
  // The matrix that draws the entity, stretched by its own post-transform when it has one.
  glm::mat4 Matrix(const PostTransformMatrix* post = nullptr) const;
};

// Writes LocalToWorld of every entity with a LocalTransform and a LocalToWorld. `before`, if
// given, is called on each chunk of roots (entities without a parent) on the thread that then
// writes its poses: a step that moves the roots reads them once.
void UpdateTransforms(World& world, const std::function<void(const Chunk&)>& before = {});

}  // namespace kestrune::ecs
