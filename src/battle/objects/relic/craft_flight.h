#pragma once
// The relic craft's flight over the 2000 × 2000 map: the joystick turns it smoothly to the
// stick's heading (screen up is heading 0, screen right 90) and pushes it along its nose, kept
// inside the map less its half extents.
#include <glm/glm.hpp>

namespace kestrune::battle {

inline constexpr float kRelicMapSize = 2000;

// Critically damped approach of `current` to `target`; `velocity` carries between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float dt);

// Heading in degrees, [0, 360), of a stick direction in screen axes.
float StickHeading(const glm::vec3& direction);

struct CraftPose {
  glm::vec3 position{0.f};
  float heading = 0;  // degrees about +y, 0 = +z
};

struct FlightInput {
  glm::vec3 direction{0.f};  // zero = no input
  bool turnOnly = false;
  bool searching = false;
  float speed = 0;
  glm::vec2 halfExtents{0.f};
};

// One frame of flight; `yawVelocity` is the heading smoothing's state.
CraftPose FlyStep(CraftPose pose, const FlightInput& in, float& yawVelocity, float dt);
glm::vec3 HeadingForward(float heading);

}  // namespace kestrune::battle
