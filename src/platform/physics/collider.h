#pragma once
// Colliders: boxes, spheres and capsules in a body's own frame, with a collision filter. Every
// collider raises trigger events rather than pushing bodies apart. Colliders are shared by all
// instances of a template; rescaling makes a new one for a single entity, already at its full
// size, so the entity's transform scale no longer applies to it.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kestrune::physics {

// Two parties meet only when each belongs to a layer the other collides with.
struct Filter {
  uint32_t belongs_to = ~0u;
  uint32_t collides_with = ~0u;
  int group = 0;

  static bool Meet(const Filter& a, const Filter& b) {
    return (a.belongs_to & b.collides_with) != 0 && (b.belongs_to & a.collides_with) != 0;
  }
};

enum class ShapeType : uint8_t { Box = 1, Sphere = 2, Capsule = 4 };

struct Collider {
  ShapeType type = ShapeType::Sphere;
  // Box: centre, orientation, full size and edge rounding. Sphere: centre and radius.
  // Capsule: the two end points of its core segment and its radius.
  glm::vec3 center{0.f};
  glm::quat orientation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 size{1.f};
  float bevel_radius = 0.f;
  glm::vec3 vertex0{0.f}, vertex1{0.f};
  float radius = 0.5f;
  Filter filter;
  bool raises_triggers = true;
  bool full_size = false;  // built at its final size: the transform's scale does not apply

  static std::shared_ptr<const Collider> Box(glm::vec3 center, glm::vec3 size, Filter f = {},
                                             glm::quat orientation = glm::quat(1, 0, 0, 0),
                                             float bevel = 0.015f);
  static std::shared_ptr<const Collider> Sphere(glm::vec3 center, float radius, Filter f = {});
  static std::shared_ptr<const Collider> Capsule(glm::vec3 v0, glm::vec3 v1, float radius, Filter f = {});

  // A copy grown by `factor` about the body's origin: box size, sphere radius, capsule end
  // points and radius. Centres of boxes and spheres stay.
  std::shared_ptr<const Collider> Rescaled(float factor) const;
};

}  // namespace kestrune::physics
