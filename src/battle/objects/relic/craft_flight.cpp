/*
 * Moves a craft over the relic map by one step: FlyStep turns the stick into a heading, eases the
 * craft towards it and then advances along the new heading. The caller keeps yawVelocity between
 * steps, as the easing depends on it.
 */
#include "battle/objects/relic/craft_flight.h"

#include <algorithm>
#include <cmath>

namespace kestrune::battle {

namespace {
constexpr float kTurnSmoothTime = 0.15f;

float Wrap360(float a) {
  a = std::fmod(a, 360.f);
  return a < 0 ? a + 360 : a;
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float out = target + (change + temp) * decay;
  // If a step from 0 towards 10 would land on 11, it returns 10 and the velocity becomes 0.
  if ((target - current > 0) == (out > target)) {  // never overshoot
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, dt);
  return out;
}

float StickHeading(const glm::vec3& direction) {
  // Measured from stick up, clockwise: up is 0, right is 90 and left is 270, matching
  // HeadingForward, where 0 is +z and 90 is +x.
  return Wrap360(glm::degrees(std::atan2(direction.x, direction.y)));
}

glm::vec3 HeadingForward(float heading) {
  float r = glm::radians(heading);
  return {std::sin(r), 0, std::cos(r)};
}

CraftPose FlyStep(CraftPose pose, const FlightInput& in, float& yawVelocity, float dt) {
  if (glm::dot(in.direction, in.direction) < 9.9999994e-11f || in.searching) return pose;
  float target = StickHeading(in.direction);
  if (std::abs(target - pose.heading) > 0.01f) {
    // Takes the shorter way round: from 350 to 10 is +20, and from 10 to 350 is 340, hence -20.
    float d = Wrap360(target - pose.heading);
    if (d > 180) d -= 360;
    pose.heading = Wrap360(SmoothDamp(pose.heading, pose.heading + d, yawVelocity, kTurnSmoothTime, dt));
  }
  if (in.turnOnly) return pose;
  glm::vec3 p = pose.position + HeadingForward(pose.heading) * in.speed * dt;
  // Keeps the whole craft on the map; the half extents must not exceed half the map size, or the
  // clamp has no valid range.
  p.x = std::clamp(p.x, in.halfExtents.x, kRelicMapSize - in.halfExtents.x);
  p.z = std::clamp(p.z, in.halfExtents.y, kRelicMapSize - in.halfExtents.y);
  pose.position = p;
  return pose;
}

}  // namespace kestrune::battle
