#pragma once
// Rotations the enemy systems share: look rotations with world up, turns about an axis and the
// Euler spin step, with sines and cosines taken in double precision.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kestrune::battle::enemies {

inline const glm::quat kQuarterX(0.70710677f, 0.70710677f, 0.f, 0.f);
inline const glm::quat kQuarterY(0.70710677f, 0.f, 0.70710677f, 0.f);
inline const glm::quat kQuarterZ(0.70710677f, 0.f, 0.f, 0.70710677f);

float Sin(float x);
float Cos(float x);
// The rotation by `angle` radians about the unit axis.
glm::quat AxisAngle(glm::vec3 axis, float angle);
// Local +z along `forward`, local +y towards world up; the identity for a zero vector.
glm::quat Look(glm::vec3 forward);
// The Euler rotation of `v` radians: z first, then x, then y.
glm::quat Euler(glm::vec3 v);
// The angle between two rotations in degrees.
float AngleDegrees(glm::quat a, glm::quat b);
// Spherical interpolation with the factor clamped to [0, 1].
glm::quat Slerp(glm::quat a, glm::quat b, float t);

}  // namespace kestrune::battle::enemies
