#pragma once
// How a turret turns its yaw and pitch parts toward an aim point: each part steps toward the
// point at its tracking speed, but never farther from its rest pose than the limit of the side
// the point lies on. The player's and the enemies' guns share it.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"

namespace kestrune::battle {

struct AimLimits {
  float yawSpeed = 50, pitchSpeed = 50;  // degrees a second
  glm::vec2 yaw{-180, 180};              // min, max from the rest pose
  glm::vec2 pitch{-45, 90};
};

// From `from` toward `to` by at most `maxDegrees`; past the end (or backwards for a negative
// limit), as the interpolation is not clamped below.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

// Turns `yaw` about its up axis (when present) and then `pitch` about its right axis (when
// present) toward `target`, by one frame of `dt`. The rest rotations are relative to each
// part's parent.
void TurnParts(scene::Node* yaw, scene::Node* pitch, const glm::quat& yawRest, const glm::quat& pitchRest,
               const AimLimits& limits, glm::vec3 target, float dt, bool turnPitch = true);

// Angle in degrees between two directions; 0 when either is (nearly) zero.
float AngleBetween(glm::vec3 a, glm::vec3 b);

// Whether `forward` points at `target` from `muzzle` within `degrees`; when it does, the
// muzzle is turned to face the target exactly.
bool AimedWithin(const scene::Node& pitch, scene::Node& muzzle, glm::vec3 target, float degrees);

}  // namespace kestrune::battle
