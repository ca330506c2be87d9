#pragma once
// Short-lived glowing particles for sparks, muzzle flashes, explosions and kill bursts. The
// game steps them with game time and its own seed, so a battle looks the same on every replay;
// each frame they are copied into the Frame3D and drawn in one call.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "platform/render/frame3d.h"

namespace kestrune::render {

struct BurstStyle {
  int count = 12;
  float speed_min = 5, speed_max = 20;  // units a second
  float size_min = 0.3f, size_max = 0.8f;
  float life_min = 0.2f, life_max = 0.5f;  // seconds
  float spread = 3.1415927f;  // half-angle of the cone around the direction; π throws all round
  float drag = 2;             // share of speed lost a second
  float streak = 0;           // seconds of motion drawn as a streak (sparks)
  float grow = 0;             // size added over the life, times the start size
  glm::vec4 start{1}, end{1, 1, 1, 0};  // colour over the life; rgb may exceed 1
};

namespace bursts {
inline const BurstStyle kSpark{14, 20, 45, 0.12f, 0.22f, 0.15f, 0.35f, 0.9f, 4, 0.05f, 0,
                               {3.0f, 2.2f, 1.2f, 1}, {1.2f, 0.4f, 0.1f, 0}};
inline const BurstStyle kMuzzle{6, 2, 8, 0.5f, 0.9f, 0.05f, 0.1f, 0.35f, 6, 0, 0.6f, {2.4f, 2.6f, 2.2f, 1},
                                {0.3f, 1.4f, 1.1f, 0}};
inline const BurstStyle kExplosion{40, 4, 26, 0.8f, 2.2f, 0.35f, 0.9f, 3.1415927f, 2.5f, 0, 1.2f,
                                   {3.0f, 1.8f, 0.7f, 1}, {0.9f, 0.15f, 0.05f, 0}};
inline const BurstStyle kKill{24, 10, 30, 0.25f, 0.5f, 0.25f, 0.6f, 3.1415927f, 3, 0.04f, 0,
                              {2.8f, 1.4f, 0.6f, 1}, {1.0f, 0.2f, 0.4f, 0}};
inline const BurstStyle kShieldHit{10, 8, 20, 0.15f, 0.3f, 0.2f, 0.4f, 1.2f, 3, 0.04f, 0, {0.8f, 2.6f, 2.2f, 1},
                                   {0.1f, 0.8f, 1.0f, 0}};
}  // namespace bursts

class Particles {
 public:
  explicit Particles(uint32_t seed = 1) : rng_(seed ? seed : 1) {}
  // Throws a burst at `position` around `direction` (any length; zero throws all round).
  void Emit(const BurstStyle& style, glm::vec3 position, glm::vec3 direction = {0, 1, 0}, float scale = 1);
  void Update(float dt);
  void Fill(Frame3D& frame) const;
  size_t size() const { return live_.size(); }
  void Clear() { live_.clear(); }

 private:
  struct Live {
    glm::vec3 position, velocity;
    float age, life, size, grow, drag, streak;
    glm::vec4 start, end;
  };
  float Unit();
  uint32_t rng_;
  std::vector<Live> live_;
};

}  // namespace kestrune::render
