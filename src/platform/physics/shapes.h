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

// A sphere is a capsule whose two points coincide; a box keeps its centre, rotation and half size.
struct WorldShape {
  ShapeType type = ShapeType::Sphere;
  glm::vec3 p0{0.f}, p1{0.f};  // capsule and sphere core; p0 is a box's centre
  float radius = 0.f;
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // box only
  glm::vec3 half{0.f};                     // box only
  Aabb bounds;
};

WorldShape Place(const Collider& c, glm::vec3 position, glm::quat rotation, float scale);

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
