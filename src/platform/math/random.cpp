#include "platform/math/random.h"

#include <cmath>

namespace kestrune::math {

// PCG32 (O'Neill): small, fast and the same on every platform, unlike the standard
// distributions.
void Random::Seed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  Next();
  state_ += seed;
  Next();
}

uint32_t Random::Next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  auto span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

float Random::Range(float lo, float hi) {
  // 24 bits over [0, 2^24] so that both ends come up.
  uint32_t r;
  do {
    r = Next() >> 7;  // 25 bits
  } while (r > (1u << 24));
  return FromDraw(r, lo, hi);
}

float Random::FromDraw(uint32_t r, float lo, float hi) {
  if (r >= (1u << 24)) return hi;  // exactly, whatever the rounding of lo + (hi - lo)
  float t = static_cast<float>(r) / static_cast<float>(1u << 24);
  return lo + (hi - lo) * t;
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    glm::vec3 p = InsideUnitSphere();
    float len2 = p.x * p.x + p.y * p.y + p.z * p.z;
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

Random& SharedRandom() {
  static Random shared;
  return shared;
}

Random& LooksRandom() {
  static Random looks;
  return looks;
}

}  // namespace kestrune::math
