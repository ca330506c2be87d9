/*
 * Steps the effect components and puts what they show into the frame. Update and LateUpdate move
 * the state on by dt, while the Draw methods only read it, so drawing twice does not age an
 * effect. Trails and beams are handed over in world space.
 */
#include "platform/render/components/effects.h"

#include <algorithm>
#include <vector>

namespace kestrune::render {

void ParticleEmitter::Emit() { particles_.Emit(style, node().WorldPosition(), node().Forward(), scale); }

void ParticleEmitter::Update(float dt) {
  particles_.Update(dt, collider, &hits_);
  if (rate <= 0) return;
  // The fraction is carried over to the next step: rate 10 and dt 0.25 owe 2.5, which throws two
  // bursts and leaves 0.5.
  owed_ += rate * dt;
  for (; owed_ >= 1; owed_ -= 1) Emit();
}

void Trail::LateUpdate(float dt) {
  for (auto& p : points_) p.age += dt;
  while (!points_.empty() && points_.front().age >= seconds) points_.pop_front();
  glm::vec3 here = node().WorldPosition();
  if (points_.empty() || glm::distance(points_.back().position, here) >= min_step)
    points_.push_back({here, 0});
}

void Trail::Draw(Frame3D& frame, const glm::mat4& world) const {
  if (points_.empty() || seconds <= 0) return;
  std::vector<TrailPoint> out;
  out.reserve(points_.size() + 1);
  auto add = [&](const glm::vec3& at, float age) {
    float k = 1 - std::clamp(age / seconds, 0.f, 1.f);  // 1 at the node
    out.push_back({at, width * k, glm::vec4(glm::vec3(color), color.a * k)});
  };
  for (const Point& p : points_) add(p.position, p.age);
  glm::vec3 head = glm::vec3(world[3]);
  // The last recorded point can lag behind the node by up to min_step; this closes the gap.
  if (glm::distance(points_.back().position, head) > 0) add(head, 0);
  frame.AddTrail(out.data(), out.size());
}

void Line::SetPoints(const glm::vec3& from, const glm::vec3& to) {
  from_ = from;
  to_ = to;
  has_points_ = true;
}

void Line::Draw(Frame3D& frame, const glm::mat4& world) const {
  glm::vec3 a = from_, b = to_;
  if (!has_points_) {
    a = glm::vec3(world * glm::vec4(0, 0, 0, 1));
    b = glm::vec3(world * glm::vec4(0, 0, length, 1));
  }
  if (a == b) return;
  frame.beams.push_back({a, b, width, color, scroll_});
}

}  // namespace kestrune::render
