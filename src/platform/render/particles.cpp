/*
 * Simulates bursts of short-lived particles and puts off the work while their positions are not
 * needed. Emit adds live particles; Update without a collider merely records the time step. Settle
 * replays the recorded steps when Fill draws, when a collider is given or when too many have piled
 * up. Each particle remembers how many steps were already owed at its birth, so it is not charged
 * for them.
 */
#include "platform/render/particles.h"

#include <algorithm>
#include <cmath>

namespace kestrune::render {
namespace {

// Steps owed before they are taken anyway, so a steady emitter nobody draws stays bounded.
constexpr size_t kMostOwed = 120;

}  // namespace

// A xorshift generator, whose state must not be zero or it would stay zero. The upper 24 bits
// divided by 2^24 give a value from 0 up to, but not including, 1.
float Particles::Unit() {
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / 16777216.f;
}

void Particles::Emit(const BurstStyle& s, glm::vec3 position, glm::vec3 direction, float scale) {
  glm::vec3 axis = glm::dot(direction, direction) > 1e-12f ? glm::normalize(direction) : glm::vec3(0, 1, 0);
  // A direction of nearly zero length has no axis to aim along, so the burst covers the whole
  // sphere.
  float spread = glm::dot(direction, direction) > 1e-12f ? s.spread : 3.1415927f;
  // A frame around the axis to place directions within the cone.
  glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  // `helper` switches to x near the vertical, where a cross product with y would shrink towards
  // zero.
  glm::vec3 u = glm::normalize(glm::cross(axis, helper)), v = glm::cross(axis, u);
  float cos_max = std::cos(spread);
  for (int i = 0; i < s.count; ++i) {
    // A spread with cosine 0.5 gives c between 0.5 and 1.
    float c = 1 - Unit() * (1 - cos_max);  // uniform over the cap
    float sn = std::sqrt(std::max(0.f, 1 - c * c));
    float phi = Unit() * 6.2831853f;
    glm::vec3 d = axis * c + (u * std::cos(phi) + v * std::sin(phi)) * sn;
    Live p;
    p.position = position;
    p.velocity = d * (s.speed_min + (s.speed_max - s.speed_min) * Unit()) * scale;
    p.age = 0;
    p.life = s.life_min + (s.life_max - s.life_min) * Unit();
    p.size = (s.size_min + (s.size_max - s.size_min) * Unit()) * scale;
    p.grow = s.grow;
    p.drag = s.drag;
    p.streak = s.streak;
    p.start = s.start;
    p.end = s.end;
    p.first_owed = uint32_t(owed_.size());
    ends_ = std::max(ends_, owed_time_ + p.life);
    live_.push_back(p);
  }
}

namespace {

// One step of a particle; false when it ended.
template <class Live>
bool Step(Live& p, float dt) {
  p.age += dt;
  if (p.age >= p.life) return false;
  // Clamped so that strong drag stops a particle: drag 20 at dt 0.1 gives -1, which would reverse
  // it.
  p.velocity *= std::max(0.f, 1 - p.drag * dt);
  p.position += p.velocity * dt;
  return true;
}

}  // namespace

void Particles::Update(float dt, const ParticleCollider& collide, std::vector<ParticleHit>* hits) {
  if (live_.empty()) return;
  if (!collide) {
    owed_.push_back(dt);
    owed_time_ += dt;
    if (owed_.size() >= kMostOwed) return Settle();
    return DropIfEnded();
  }
  // The collider needs current positions, so owed steps are paid first, without collision tests.
  Settle();
  size_t kept = 0;
  for (Live& p : live_) {
    const glm::vec3 from = p.position;
    if (!Step(p, dt)) continue;
    if (std::optional<ParticleHit> hit = collide(from, p.position)) {
      if (hits) hits->push_back(*hit);
      continue;
    }
    live_[kept++] = p;
  }
  live_.resize(kept);
}

void Particles::Settle() const {
  if (owed_.empty()) return;
  size_t kept = 0;
  // ends_ is measured on the owed clock, which restarts at 0 below, so it is rebuilt from the
  // remaining lifetimes.
  ends_ = 0;
  for (Live& p : live_) {
    bool alive = true;
    for (size_t i = p.first_owed; alive && i < owed_.size(); ++i) alive = Step(p, owed_[i]);
    if (!alive) continue;
    p.first_owed = 0;
    ends_ = std::max(ends_, p.life - p.age);
    live_[kept++] = p;
  }
  live_.resize(kept);
  owed_.clear();
  owed_time_ = 0;
}

void Particles::DropIfEnded() {
  if (owed_time_ < ends_) return;
  // Ages are summed step by step as in Step, so rounding gives the same verdict. One survivor
  // keeps the whole set.
  for (const Live& p : live_) {
    float age = p.age;
    size_t i = p.first_owed;
    while (i < owed_.size() && (age += owed_[i]) < p.life) ++i;
    if (i == owed_.size()) return;  // this one lives on
  }
  Clear();
}

void Particles::Fill(Frame3D& frame) const {
  Settle();
  for (const Live& p : live_) {
    float t = p.age / p.life;
    Particle out;
    out.position = p.position;
    out.size = p.size * (1 + p.grow * t);
    out.color = p.start + (p.end - p.start) * t;
    out.stretch = p.velocity * p.streak;
    frame.particles.push_back(out);
  }
}

}  // namespace kestrune::render
