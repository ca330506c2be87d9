#include "battle/objects/turrets/aim.h"

#include <algorithm>
#include <cmath>

namespace kestrune::battle {

namespace {

float Wrap(float error) {
  if (error >= 180) return 180 - error;
  if (error <= -180) return error - 180;
  return error;
}

glm::vec3 ToLocal(const scene::Node& node, glm::vec3 world) {
  return glm::vec3(glm::inverse(node.WorldMatrix()) * glm::vec4(world, 1));
}

glm::vec3 ToParentLocal(const scene::Node& node, glm::vec3 world) {
  return node.parent() ? ToLocal(*node.parent(), world) : world;
}

glm::quat ParentRotation(const scene::Node& node) {
  return node.parent() ? node.parent()->WorldRotation() : glm::quat(1, 0, 0, 0);
}

}  // namespace

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float dot = std::min(std::abs(glm::dot(from, to)), 1.f);
  float angle = dot > 0.999999f ? 0.f : glm::degrees(2.f * std::acos(dot));
  if (angle == 0) return to;
  float t = std::min(1.f, maxDegrees / angle);
  return glm::slerp(from, to, t);
}

void TurnParts(scene::Node* yaw, scene::Node* pitch, const glm::quat& yawRest, const glm::quat& pitchRest,
               const AimLimits& limits, glm::vec3 target, float dt, bool turnPitch) {
  if (yaw) {
    float side =
        ToParentLocal(*yaw, target).x - (pitch ? ToParentLocal(*yaw, pitch->WorldPosition()).x : 0.f);
    glm::vec3 q = ToLocal(*yaw, target);
    float error = Wrap(glm::degrees(std::atan2(q.x, q.z)));
    float step = std::clamp(error, -limits.yawSpeed * dt, limits.yawSpeed * dt);
    glm::quat wanted = yaw->WorldRotation() * glm::angleAxis(glm::radians(step), glm::vec3(0, 1, 0));
    glm::quat rest = ParentRotation(*yaw) * yawRest;
    float limit = side >= 0 ? limits.yaw.y : -limits.yaw.x;
    yaw->SetWorldRotation(RotateTowards(rest, wanted, limit));
  }
  if (pitch && turnPitch) {
    float side = yaw ? ToLocal(*yaw, target).y - ToLocal(*yaw, pitch->WorldPosition()).y : 0.f;
    glm::vec3 q = ToLocal(*pitch, target);
    float error = Wrap(-glm::degrees(std::atan2(q.y, q.z)));
    float step = std::clamp(error, -limits.pitchSpeed * dt, limits.pitchSpeed * dt);
    glm::quat wanted = pitch->WorldRotation() * glm::angleAxis(glm::radians(step), glm::vec3(1, 0, 0));
    glm::quat rest = ParentRotation(*pitch) * pitchRest;
    float limit = side > 0 ? limits.pitch.y : -limits.pitch.x;
    pitch->SetWorldRotation(RotateTowards(rest, wanted, limit));
  }
}

float AngleBetween(glm::vec3 a, glm::vec3 b) {
  float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-15f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.f, 1.f)));
}

bool AimedWithin(const scene::Node& pitch, scene::Node& muzzle, glm::vec3 target, float degrees) {
  glm::vec3 to = target - muzzle.WorldPosition();
  if (AngleBetween(pitch.Forward(), to) >= degrees) return false;
  float length = glm::length(to);
  if (length < 0.00001f) return true;
  glm::vec3 d = to / length;
  glm::vec3 up = std::abs(d.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  muzzle.SetWorldRotation(glm::quatLookAtLH(d, up));
  return true;
}

}  // namespace kestrune::battle
