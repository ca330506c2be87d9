#pragma once
// Short-lived glowing particles for sparks, muzzle flashes, explosions and kill bursts. The
// game steps them with game time and its own seed, so a battle looks the same on every replay;
// each frame they are copied into the Frame3D and drawn in one call.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/frame3d.h"

namespace kestrune::render {

struct BurstStyle {
  int count = 12;
  float speed_min = 5, speed_max = 20;  // units a second
  float size_min = 0.3f, size_max = 0.8f;
  float life_min = 0.2f, life_max = 0.5f;  // seconds
  float spread = 3.1415927f;               // half-angle of the cone around the direction; π throws all round
  float drag = 2;                          // share of speed lost a second
  float streak = 0;                        // seconds of motion drawn as a streak (sparks)
  float grow = 0;                          // size added over the life, times the start size
  glm::vec4 start{1}, end{1, 1, 1, 0};     // colour over the life; rgb may exceed 1
};

namespace bursts {
inline const BurstStyle kSpark{.count = 14,
                               .speed_min = 20,
                               .speed_max = 45,
                               .size_min = 0.25f,
                               .size_max = 0.4f,
                               .life_min = 0.15f,
                               .life_max = 0.35f,
                               .spread = 0.9f,
                               .drag = 4,
                               .streak = 0.06f,
                               .start = {3.0f, 2.2f, 1.2f, 1},
                               .end = {1.2f, 0.4f, 0.1f, 0}};
inline const BurstStyle kMuzzle{.count = 6,
                                .speed_min = 2,
                                .speed_max = 8,
                                .size_min = 0.5f,
                                .size_max = 0.9f,
                                .life_min = 0.05f,
                                .life_max = 0.1f,
                                .spread = 0.35f,
                                .drag = 6,
                                .grow = 0.6f,
                                .start = {2.4f, 2.6f, 2.2f, 1},
                                .end = {0.3f, 1.4f, 1.1f, 0}};
// A hot core that opens into an ember cloud; each puff is faint, so the core whitens only
// where many overlap.
inline const BurstStyle kExplosion{.count = 32,
                                   .speed_min = 6,
                                   .speed_max = 28,
                                   .size_min = 0.8f,
                                   .size_max = 2.0f,
                                   .life_min = 0.35f,
                                   .life_max = 0.9f,
                                   .drag = 2.5f,
                                   .grow = 1.2f,
                                   .start = {1.5f, 0.7f, 0.28f, 0.45f},
                                   .end = {0.7f, 0.12f, 0.05f, 0}};
inline const BurstStyle kKill{.count = 24,
                              .speed_min = 10,
                              .speed_max = 30,
                              .size_min = 0.25f,
                              .size_max = 0.5f,
                              .life_min = 0.25f,
                              .life_max = 0.6f,
                              .drag = 3,
                              .streak = 0.04f,
                              .start = {1.9f, 0.9f, 0.4f, 0.8f},
                              .end = {1.0f, 0.2f, 0.4f, 0}};
inline const BurstStyle kShieldHit{.count = 10,
                                   .speed_min = 8,
                                   .speed_max = 20,
                                   .size_min = 0.15f,
                                   .size_max = 0.3f,
                                   .life_min = 0.2f,
                                   .life_max = 0.4f,
                                   .spread = 1.2f,
                                   .drag = 3,
                                   .streak = 0.04f,
                                   .start = {0.8f, 2.6f, 2.2f, 1},
                                   .end = {0.1f, 0.8f, 1.0f, 0}};
}  // namespace bursts

// Where a particle met something on its step, and what it met.
struct ParticleHit {
  glm::vec3 intersection{0}, normal{0};
  uint64_t other = 0;
};
// The first thing on the step from `from` to `to`, if any.
using ParticleCollider = std::function<std::optional<ParticleHit>(glm::vec3 from, glm::vec3 to)>;

// Without a collider nothing but drawing sees where a particle is, so the steps wait until
// the particles are filled into a frame (or counted) and are then taken one by one as they
// came; a burst that ends before anyone looks is dropped unmoved.
class Particles {
 public:
  explicit Particles(uint32_t seed = 1) : rng_(seed ? seed : 1) {}
  // Throws a burst at `position` around `direction` (any length; zero throws all round).
  void Emit(const BurstStyle& style, glm::vec3 position, glm::vec3 direction = {0, 1, 0}, float scale = 1);
  // With a collider, a particle that meets something ends there and the meeting goes to `hits`.
  void Update(float dt, const ParticleCollider& collide = {}, std::vector<ParticleHit>* hits = nullptr);
  void Fill(Frame3D& frame) const;
  size_t size() const {
    Settle();
    return live_.size();
  }
  void Clear() {
    live_.clear();
    owed_.clear();
    owed_time_ = ends_ = 0;
  }

 private:
  struct Live {
    glm::vec3 position, velocity;
    float age, life, size, grow, drag, streak;
    glm::vec4 start, end;
    uint32_t first_owed;  // the first of the owed steps this particle takes
  };
  float Unit();
  void Settle() const;  // takes the owed steps
  void DropIfEnded();   // drops every particle when all would have ended on the owed steps
  uint32_t rng_;
  mutable std::vector<Live> live_;
  mutable std::vector<float> owed_;  // steps not taken yet, oldest first
  mutable float owed_time_ = 0;      // their sum
  mutable float ends_ = 0;           // about when the last particle ends, on the owed time
};

}  // namespace kestrune::render
