/*
 * Finds where a ray meets boxes, spheres and capsules placed by their nodes. Each Intersect gives
 * the distance along the ray or nothing; RaycastAll gathers and sorts the hits of a stage, and
 * Raycast takes the nearest. The sphere and capsule formulas rely on a ray direction of unit
 * length.
 */
#include "platform/scene/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kestrune::scene {

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
  // In the box's own space the ray's parameter stays the world distance.
  glm::mat4 inv = glm::inverse(node().WorldMatrix());
  glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1)) - center;
  // Not normalised after the transform, which keeps t in world units: a box of size 1 scaled by 2,
  // seen from 4 away, has o -2 and d 0.5 and is hit at 3.
  glm::vec3 d = glm::vec3(inv * glm::vec4(ray.direction, 0));
  glm::vec3 half = glm::abs(size) * 0.5f;
  float t0 = -std::numeric_limits<float>::infinity(), t1 = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12f) {
      // Parallel to this pair of faces, the ray is between them all along or not at all.
      if (o[i] < -half[i] || o[i] > half[i]) return std::nullopt;
      continue;
    }
    float a = (-half[i] - o[i]) / d[i], b = (half[i] - o[i]) / d[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    // The ray is inside only while between all three pairs of faces, so it misses once the latest
    // entry lies beyond the earliest exit.
    if (t0 > t1) return std::nullopt;
  }
  if (t1 < 0) return std::nullopt;
  // A start inside the box has a negative entry and counts as a hit at 0.
  return std::max(t0, 0.f);
}

namespace {

float LargestScale(const glm::mat4& m) {
  // Uneven scale would make an ellipsoid; the largest axis gives a sphere that encloses it.
  return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

std::optional<float> HitSphere(const Ray& ray, glm::vec3 c, float r) {
  glm::vec3 oc = ray.origin - c;
  float b = glm::dot(oc, ray.direction);
  float q = glm::dot(oc, oc) - r * r;
  // The ray starts outside and heads away.
  if (q > 0 && b > 0) return std::nullopt;
  float disc = b * b - q;
  if (disc < 0) return std::nullopt;
  // Aimed at a centre 5 away with r 2, b is -5, q is 21, disc is 4 and t is 3.
  float t = -b - std::sqrt(disc);
  return std::max(t, 0.f);
}

}  // namespace

std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
  glm::mat4 m = node().WorldMatrix();
  return HitSphere(ray, glm::vec3(m * glm::vec4(center, 1)), radius * LargestScale(m));
}

std::optional<float> CapsuleCollider::Intersect(const Ray& ray) const {
  glm::mat4 m = node().WorldMatrix();
  const float s = LargestScale(m), r = radius * s;
  const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1));
  const glm::vec3 axis = glm::normalize(glm::vec3(m[1]));
  // height is the distance between the end centres, so before scaling the capsule measures height
  // + 2 * radius from tip to tip.
  const glm::vec3 a = c - axis * (0.5f * height * s), b = c + axis * (0.5f * height * s);
  // The nearest of the two end spheres and the side of the cylinder between them.
  std::optional<float> best;
  for (glm::vec3 end : {a, b})
    if (auto t = HitSphere(ray, end, r); t && (!best || *t < *best)) best = t;
  const float len = glm::distance(a, b);
  if (len <= 0) return best;
  const glm::vec3 oa = ray.origin - a;
  // With their parts along the axis removed, d and o reduce the cylinder to a circle in a plane.
  const glm::vec3 d = ray.direction - axis * glm::dot(ray.direction, axis);
  const glm::vec3 o = oa - axis * glm::dot(oa, axis);
  const float qa = glm::dot(d, d), qb = glm::dot(o, d), qc = glm::dot(o, o) - r * r;
  if (qa < 1e-12f) return best;
  const float disc = qb * qb - qa * qc;
  if (disc < 0) return best;
  const float root = std::sqrt(disc);
  if ((-qb + root) / qa < 0) return best;  // the cylinder lies behind the ray
  const float t = std::max((-qb - root) / qa, 0.f);
  const float along = glm::dot(oa + ray.direction * t, axis);
  // The solution is for an endless cylinder; beyond the two ends only the spheres count.
  if (along >= 0 && along <= len && (!best || t < *best)) best = t;
  return best;
}

std::vector<RayHit> RaycastAll(const Stage& stage, const Ray& ray, float max_distance, uint32_t layer_mask) {
  std::vector<RayHit> hits;
  std::vector<Collider*> colliders;
  for (auto& root : stage.roots()) root->GetInChildren(colliders);
  for (auto* c : colliders) {
    if (!c->IsActiveAndEnabled() || !(layers::Mask(c->node().layer) & layer_mask)) continue;
    if (auto t = c->Intersect(ray); t && *t <= max_distance) hits.push_back({&c->node(), c, *t, ray.At(*t)});
  }
  // A stable sort keeps colliders at equal distances in the order they were gathered.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RayHit> Raycast(const Stage& stage, const Ray& ray, float max_distance, uint32_t layer_mask) {
  auto hits = RaycastAll(stage, ray, max_distance, layer_mask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

}  // namespace kestrune::scene
