#pragma once
// An enemy bullet in flight: what the enemy bullet system needs to fly it and to report its hit.
#include <cstdint>

namespace kestrune::battle {

struct EnemyBullet1Comp {
  uint8_t bulletType = 0;  // eBulletType, copied into the hit record
  float Speed = 0;
  int Attack = 0;
};

}  // namespace kestrune::battle
