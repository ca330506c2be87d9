#pragma once
// Effect components on nodes: bursts of particles thrown from the node, a trail left behind a
// moving node, and a beam between two points. They step with the game time the stage gives
// them and put plain data into the frame; a hidden node keeps its state but draws nothing.
#include <deque>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/components/drawable.h"
#include "platform/render/particles.h"

namespace kestrune::render {

// Particles thrown from the node: on request (Emit) and, with a rate, steadily while active.
// Particles already thrown live on in world space when the node moves.
class ParticleEmitter : public Drawable {
 public:
  explicit ParticleEmitter(const BurstStyle& style = bursts::kSpark, uint32_t seed = 1)
      : style(style), particles_(seed) {}
  BurstStyle style;
  float rate = 0;  // bursts a second; 0 emits only on request
  float scale = 1;
  // With a collider, particles end where they meet something; the meetings wait for TakeCollisions.
  ParticleCollider collider;

  // One burst at the node along its forward axis.
  void Emit();
  const Particles& particles() const { return particles_; }
  // The meetings since the last call.
  std::vector<ParticleHit> TakeCollisions() { return std::exchange(hits_, {}); }
  void Draw(Frame3D& frame, const glm::mat4& world) const override { particles_.Fill(frame); }

 protected:
  void Update(float dt) override;
  void OnDisable() override {
    particles_.Clear();
    hits_.clear();
  }

 private:
  Particles particles_;
  std::vector<ParticleHit> hits_;
  float owed_ = 0;  // bursts due but not yet thrown
};

// A ribbon through the places the node has been in the last `seconds`, widest and brightest
// at the node. It restarts when the node is shown again, so a reused bullet draws no streak
// from where it last flew.
class Trail : public Drawable {
 public:
  float seconds = 0.3f;
  float width = 1;
  glm::vec4 color{1};
  float min_step = 0.05f;  // world distance below which a new point is not recorded

  void Draw(Frame3D& frame, const glm::mat4& world) const override;
  size_t points() const { return points_.size(); }

 protected:
  void OnEnable() override { points_.clear(); }
  void LateUpdate(float dt) override;

 private:
  struct Point {
    glm::vec3 position;
    float age;
  };
  std::deque<Point> points_;
};

// A beam. With end points set (they are kept while the node is hidden and drawn once it shows)
// it runs between them in world space; without, it runs from the node along its +z for
// `length`, scaled with the node.
class Line : public Drawable {
 public:
  float width = 1;
  glm::vec4 color{1};
  float length = 100;
  float scroll_speed = 0;  // band offset a second

  void SetPoints(const glm::vec3& from, const glm::vec3& to);
  void ClearPoints() { has_points_ = false; }
  void SetOffset(float offset) { scroll_ = offset; }  // where the bands stand
  void Draw(Frame3D& frame, const glm::mat4& world) const override;

 protected:
  void Update(float dt) override { scroll_ += scroll_speed * dt; }

 private:
  glm::vec3 from_{0}, to_{0};
  bool has_points_ = false;
  float scroll_ = 0;
};

}  // namespace kestrune::render
