#include "battle/systems/enemies/rotations.h"

#include <algorithm>
#include <cmath>

namespace kestrune::battle::enemies {

float Sin(float x) { return float(std::sin(double(x))); }
float Cos(float x) { return float(std::cos(double(x))); }

glm::quat AxisAngle(glm::vec3 axis, float angle) {
  float s = Sin(angle / 2);
  return glm::quat(Cos(angle / 2), axis.x * s, axis.y * s, axis.z * s);
}

namespace {

// Straight up or down: the world's right stands in for the lost sideways direction.
glm::quat LookUpOrDown(glm::vec3 f) {
  const glm::vec3 right(1, 0, 0);
  return glm::normalize(glm::quat_cast(glm::mat3(right, glm::cross(f, right), f)));
}

}  // namespace

glm::quat Look(glm::vec3 forward) {
  const float len2 = glm::dot(forward, forward);
  if (!(len2 > 1e-20f)) return glm::quat(1, 0, 0, 0);
  const float flat2 = forward.x * forward.x + forward.z * forward.z;
  if (!(flat2 >= 1e-12f * len2)) return LookUpOrDown(forward / std::sqrt(len2));
  // A turn about y onto the heading's bearing, then a pitch about x, each as a half-angle pair
  // left unscaled and one scale at the end. The bearing's pair takes the form that stays
  // accurate on its side: heading away from +z, the cosine half is the small one.
  const float len = std::sqrt(len2), flat = std::sqrt(flat2);
  const bool ahead = forward.z >= 0;
  const float cy = ahead ? flat + forward.z : forward.x, sy = ahead ? forward.x : flat - forward.z;
  const float cx = len + flat, sx = -forward.y;
  const glm::quat q(cy * cx, cy * sx, sy * cx, -sy * sx);
  return q * (1.f / std::sqrt(glm::dot(q, q)));
}

glm::quat Euler(glm::vec3 v) {
  return AxisAngle({0, 1, 0}, v.y) * AxisAngle({1, 0, 0}, v.x) * AxisAngle({0, 0, 1}, v.z);
}

float AngleDegrees(glm::quat a, glm::quat b) {
  float d = std::abs(glm::dot(a, b));
  if (d > 0.999999f) return 0.f;
  return float(2.0 * std::acos(std::min(double(d), 1.0)) * 57.29577951308232);
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) { return glm::slerp(a, b, std::clamp(t, 0.f, 1.f)); }

}  // namespace kestrune::battle::enemies
