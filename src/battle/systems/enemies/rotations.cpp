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

glm::quat Look(glm::vec3 forward) {
  float len2 = glm::dot(forward, forward);
  if (!(len2 > 1e-20f)) return glm::quat(1, 0, 0, 0);
  glm::vec3 f = forward / std::sqrt(len2);
  glm::vec3 up(0, 1, 0);
  glm::vec3 right = glm::cross(up, f);
  if (glm::dot(right, right) < 1e-12f) right = glm::vec3(1, 0, 0);  // straight up or down
  right = glm::normalize(right);
  glm::vec3 u = glm::cross(f, right);
  glm::mat3 m(right, u, f);
  return glm::normalize(glm::quat_cast(m));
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
