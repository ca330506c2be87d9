#pragma once
// A small deterministic generator (32-bit xorshift) for simulations: every draw reads the state
// and then advances it, so the sequence depends only on the seed and the order of draws.
#include <cmath>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kestrune::ecs {

struct Xorshift32 {
  uint32_t state = 1;  // never 0

  static uint32_t Step(uint32_t s) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  uint32_t Next() {
    uint32_t s = state;
    state = Step(state);
    return s;
  }
  // [0, 1) from the top 23 bits.
  float Uniform() { return float(Next() >> 9) / 8388608.f; }
  float Uniform(float a, float b) { return a + Uniform() * (b - a); }
  // [a, b); Integer(a, a) == a.
  int Integer(int a, int b) {
    uint64_t prod = uint64_t(Next()) * uint64_t(uint32_t(b - a));
    return a + int(uint32_t(prod >> 32));
  }
  uint32_t Seed() { return Next() - 1; }
  glm::vec3 Direction() {
    float z = 2.f * Uniform() - 1.f;
    float phi = 2.f * 3.14159265f * Uniform();
    float r = std::sqrt(std::max(1.f - z * z, 0.f));
    return {r * std::cos(phi), r * std::sin(phi), z};
  }
  // A uniformly distributed rotation, w kept non-negative.
  glm::quat Rotation() {
    float u1 = Uniform(), u2 = Uniform(), u3 = Uniform();
    float theta = 2.f * 3.14159265f * u1, rho = 2.f * 3.14159265f * u2;
    float a = std::sqrt(1.f - u3), b = std::sqrt(u3);
    glm::quat q(b * std::cos(rho), a * std::sin(theta), a * std::cos(theta), b * std::sin(rho));
    if (q.w < 0) q = -q;
    return q;
  }
  // A point in the unit ball from a separate generator seeded with `seed`; this one is untouched.
  static glm::vec3 InUnitBall(uint32_t seed) {
    Xorshift32 g{seed ? seed : 1u};  // a zero state would never leave zero
    g.Next();
    for (;;) {
      glm::vec3 p(2.f * g.Uniform() - 1.f, 2.f * g.Uniform() - 1.f, 2.f * g.Uniform() - 1.f);
      if (glm::dot(p, p) <= 1.f) return p;
    }
  }
};

}  // namespace kestrune::ecs
