#pragma once
// A seeded random source. The same seed gives the same draws on every machine, so a game
// started with a seed replays exactly. Integer ranges exclude the upper bound; float ranges
// include both ends.
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kestrune::math {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);

  uint32_t Next();
  // [lo, hi); lo when hi <= lo.
  int Range(int lo, int hi);
  // [lo, hi], both ends reachable.
  float Range(float lo, float hi);
  // [0, 1].
  float Value() { return Range(0.0f, 1.0f); }
  // The float a draw r in [0, 2^24] stands for: lo at 0, hi at 2^24.
  static float FromDraw(uint32_t r, float lo, float hi);
  glm::vec2 InsideUnitCircle();
  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

// The host's shared source; the host seeds it at start (from --seed when given).
Random& SharedRandom();
// The source of draws that only change how a moment looks or sounds (a number's drift, a
// blast's scatter, a shot's pitch). Kept apart so that a setting that hides them leaves the
// battle's own draws, and so its course, as they were. Seeded with the shared one.
Random& LooksRandom();

}  // namespace kestrune::math
