/*
 * Turns a turret's yaw and pitch parts toward a target step by step, and tells when the barrel
 * points near enough to it. TurnParts reads world poses from a cached ancestry, turns yaw,
 * refreshes the cache, then turns pitch in the new pose. A turn is bounded twice: by speed through
 * the frame's step, and by angle from the rest pose through RotateTowards. AimedWithin compares
 * the pitch part's forward with the line from muzzle to target.
 */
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

// The world transforms along a part's ancestry, each node walked once. They are multiplied
// from the root down in the order Node::WorldMatrix and Node::WorldRotation use, so each is
// the same to the bit; a node off the ancestry is asked directly.
class Ancestry {
 public:
  // Walks from leaf to root, then stores the root first, so From can build a transform from the
  // entry before it.
  explicit Ancestry(const scene::Node& leaf) {
    const scene::Node* up[kDepth];
    for (const scene::Node* n = &leaf; n; n = n->parent()) {
      if (size_ == kDepth) {
        size_ = 0;  // deeper than any turret: every node is asked directly
        return;
      }
      up[size_++] = n;
    }
    for (int i = 0; i < size_; ++i) nodes_[i] = up[size_ - 1 - i];
    From(0);
  }
  glm::mat4 World(const scene::Node& node) const {
    const int i = Find(node);
    return i < 0 ? node.WorldMatrix() : world_[i];
  }
  glm::quat Rotation(const scene::Node& node) const {
    const int i = Find(node);
    return i < 0 ? node.WorldRotation() : rotation_[i];
  }
  // After `node`'s local transform changed.
  void Moved(const scene::Node& node) {
    // Nodes above the moved one keep their transforms, so the rebuild starts at its place. Without
    // this call after the yaw turn, the pitch step would aim from the old pose.
    if (const int i = Find(node); i >= 0) From(i);
  }

 private:
  static constexpr int kDepth = 32;
  int Find(const scene::Node& node) const {
    for (int i = 0; i < size_; ++i)
      if (nodes_[i] == &node) return i;
    return -1;
  }
  void From(int first) {
    for (int i = first; i < size_; ++i) {
      world_[i] = i ? world_[i - 1] * nodes_[i]->LocalMatrix() : nodes_[i]->LocalMatrix();
      rotation_[i] = i ? rotation_[i - 1] * nodes_[i]->rotation : nodes_[i]->rotation;
    }
  }
  const scene::Node* nodes_[kDepth];
  glm::mat4 world_[kDepth];
  glm::quat rotation_[kDepth];
  int size_ = 0;
};

glm::vec3 Transform(const glm::mat4& m, glm::vec3 p) { return glm::vec3(m * glm::vec4(p, 1)); }

// Turns `part` to `turned` in the world, as Node::SetWorldRotation does.
void SetWorldRotation(scene::Node& part, const glm::quat& parentRotation, const glm::quat& turned) {
  part.rotation = part.parent() ? glm::inverse(parentRotation) * turned : turned;
}

}  // namespace

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  // q and -q are the same rotation, hence abs; min keeps rounding from pushing acos out of its
  // domain. Rotations 40 degrees apart with maxDegrees 10 give t = 0.25.
  float dot = std::min(std::abs(glm::dot(from, to)), 1.f);
  float angle = dot > 0.999999f ? 0.f : glm::degrees(2.f * std::acos(dot));
  if (angle == 0) return to;
  float t = std::min(1.f, maxDegrees / angle);
  return glm::slerp(from, to, t);
}

void TurnParts(scene::Node* yaw, scene::Node* pitch, const glm::quat& yawRest, const glm::quat& pitchRest,
               const AimLimits& limits, glm::vec3 target, float dt, bool turnPitch) {
  if (!yaw && !pitch) return;
  Ancestry pose(pitch ? *pitch : *yaw);
  auto parentRotation = [&](const scene::Node& part) {
    return part.parent() ? pose.Rotation(*part.parent()) : glm::quat(1, 0, 0, 0);
  };
  if (yaw) {
    float side = target.x, pitchSide = pitch ? glm::vec3(pose.World(*pitch)[3]).x : 0.f;
    if (const scene::Node* above = yaw->parent()) {
      const glm::mat4 toAbove = glm::inverse(pose.World(*above));
      side = Transform(toAbove, target).x;
      if (pitch) pitchSide = Transform(toAbove, glm::vec3(pose.World(*pitch)[3])).x;
    }
    // Tells on which side of the pitch part the target lies, in the frame above yaw, whose axes do
    // not turn with yaw. It picks the limit below.
    side -= pitchSide;
    glm::vec3 q = Transform(glm::inverse(pose.World(*yaw)), target);
    float error = Wrap(glm::degrees(std::atan2(q.x, q.z)));
    // The speed is in degrees a second: 90 at dt 0.1 allows 9, so an error of 45 turns 9 this
    // frame.
    float step = std::clamp(error, -limits.yawSpeed * dt, limits.yawSpeed * dt);
    glm::quat wanted = pose.Rotation(*yaw) * glm::angleAxis(glm::radians(step), glm::vec3(0, 1, 0));
    const glm::quat above = parentRotation(*yaw);
    // Limits of (-30, 60) allow 60 degrees from rest toward +x and 30 toward -x.
    float limit = side >= 0 ? limits.yaw.y : -limits.yaw.x;
    SetWorldRotation(*yaw, above, RotateTowards(above * yawRest, wanted, limit));
    pose.Moved(*yaw);
  }
  if (pitch && turnPitch) {
    const glm::mat4 pitchWorld = pose.World(*pitch);
    float side = 0;
    if (yaw) {
      const glm::mat4 toYaw = glm::inverse(pose.World(*yaw));
      side = Transform(toYaw, target).y - Transform(toYaw, glm::vec3(pitchWorld[3])).y;
    }
    glm::vec3 q = Transform(glm::inverse(pitchWorld), target);
    // A positive turn about x dips +z, so a target above needs a negative angle.
    float error = Wrap(-glm::degrees(std::atan2(q.y, q.z)));
    float step = std::clamp(error, -limits.pitchSpeed * dt, limits.pitchSpeed * dt);
    glm::quat wanted = pose.Rotation(*pitch) * glm::angleAxis(glm::radians(step), glm::vec3(1, 0, 0));
    const glm::quat above = parentRotation(*pitch);
    float limit = side > 0 ? limits.pitch.y : -limits.pitch.x;
    SetWorldRotation(*pitch, above, RotateTowards(above * pitchRest, wanted, limit));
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
  // A target on the muzzle gives no direction, so the muzzle stays as it is.
  if (length < 0.00001f) return true;
  glm::vec3 d = to / length;
  // Near the vertical, y is almost parallel to the line of sight and cannot serve as up, so z
  // does.
  glm::vec3 up = std::abs(d.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  muzzle.SetWorldRotation(glm::quatLookAtLH(d, up));
  return true;
}

}  // namespace kestrune::battle
