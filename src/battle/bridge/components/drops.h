#pragma once
// Gem drops on their way to the flagship, the treasure items hidden in the field and the
// background field around the flagship's start.
#include <glm/glm.hpp>

namespace kestrune::battle {

struct DropItemComp {
  int num = 0;
  int itemType = 0;  // eDropItemType
};

// A caught drop: it drifts outward while atTime lasts, then homes in on the flagship.
struct DropItemMoveComp {
  glm::vec3 speed{0.f};
  float atTime = 0;
};

// The drop has reached the flagship; the result system reports and removes it.
struct DropItemDestroyComp {};

// The root of the space-background field.
struct SpaceBgComp {};

// A treasure item; hidden until a reveal shows it.
struct TreasureItemComp {};

}  // namespace kestrune::battle
