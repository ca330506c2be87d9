#pragma once
// Colliders placed in the world and the exact tests on them: segment casts, sphere sweeps,
// point distances and overlaps. A segment that starts inside a shape hits it at fraction 0.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/collider.h"

namespace kestrune::physics {

struct Aabb {
  glm::vec3 min{0.f}, max{0.f};
  glm::vec3 Extent() const { return max - min; }
};

inline bool AabbOverlap(const Aabb& a, const Aabb& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y &&
         a.min.z <= b.max.z && b.min.z <= a.max.z;
}

// A sphere is a capsule whose two points coincide; a box keeps its centre, rotation and half size.
struct WorldShape {
  ShapeType type = ShapeType::Sphere;
  glm::vec3 p0{0.f}, p1{0.f};  // capsule and sphere core; p0 is a box's centre
  float radius = 0.f;
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // box only
  glm::vec3 half{0.f};                     // box only
  Aabb bounds;
};

// The factor a collider's own sizes take on a body of the given scale.
inline float ShapeScale(const Collider& c, float scale) { return c.full_size ? 1.f : scale; }
// A sphere's centre on a body at the given pose, s being its ShapeScale.
inline glm::vec3 SphereCentre(const Collider& c, glm::vec3 position, glm::quat rotation, float s) {
  return c.center == glm::vec3(0.f) ? position : position + rotation * (c.center * s);
}

// Inline: the physics step places every body every frame.
inline WorldShape Place(const Collider& c, glm::vec3 position, glm::quat rotation, float scale) {
  const float s = ShapeScale(c, scale);
  WorldShape w;
  w.type = c.type;
  switch (c.type) {
    case ShapeType::Box: {
      w.p0 = position + rotation * (c.center * s);
      w.rotation = rotation * c.orientation;
      w.half = c.size * 0.5f * s;
      glm::mat3 m = glm::mat3_cast(w.rotation);
      glm::vec3 e(0.f);
      for (int i = 0; i < 3; ++i) e += glm::abs(m[i]) * w.half[i];
      w.bounds = {w.p0 - e, w.p0 + e};
      return w;
    }
    case ShapeType::Sphere:
      w.p0 = w.p1 = SphereCentre(c, position, rotation, s);
      w.radius = c.radius * s;
      break;
    case ShapeType::Capsule:
      w.p0 = position + rotation * (c.vertex0 * s);
      w.p1 = position + rotation * (c.vertex1 * s);
      w.radius = c.radius * s;
      break;
  }
  glm::vec3 r(w.radius);
  w.bounds = {glm::min(w.p0, w.p1) - r, glm::max(w.p0, w.p1) + r};
  return w;
}

struct CastResult {
  float fraction = 1.f;
  glm::vec3 normal{0.f};
};

// Along from + t (to - from), t in [0, 1]. Returns false when nothing is met.
bool CastSegment(const WorldShape& s, glm::vec3 from, glm::vec3 to, CastResult& out);
// A sphere of `radius` moved along the segment.
bool CastSphere(const WorldShape& s, glm::vec3 from, glm::vec3 to, float radius, CastResult& out);
// Signed distance from the point to the surface (negative inside), with the nearest surface point.
float PointDistance(const WorldShape& s, glm::vec3 p, glm::vec3* closest = nullptr);
// The same tests for a sphere or capsule given by its core segment and radius.
bool CastSegmentRound(glm::vec3 p0, glm::vec3 p1, float radius, glm::vec3 from, glm::vec3 to,
                      CastResult& out);
float PointDistanceRound(glm::vec3 p0, glm::vec3 p1, float radius, glm::vec3 p, glm::vec3* closest = nullptr);
bool Overlap(const WorldShape& a, const WorldShape& b);

}  // namespace kestrune::physics
