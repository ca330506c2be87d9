#pragma once
// How the drawer of simulation entities shows one: the model and its material values, the
// material a battle switched it to, and a marker that keeps it from being drawn at all.
#include <cstdint>

#include <glm/glm.hpp>

namespace kestrune::render {
struct Model;
}

namespace kestrune::battle {

struct EntityLook {
  const render::Model* model = nullptr;  // none: the entity is not drawn
  glm::vec4 tint{1.f};
  glm::vec3 emission{0.f};
  bool shield = false;  // drawn as a translucent bubble
};

// The battle's materials: what killed an enemy tints it while it dies.
enum class eBattleMaterial : int { Normal = 0, Dead = 1, Electric = 2, SpaceRift = 3, SwordArea = 4 };

struct RenderMaterialComp {
  int MaterialId = 0;  // an eBattleMaterial
};

struct DisableRendering {};

// A member of a group stacked in levels, by its level counted from the top: from the top
// camera a level's height and a row's depth fall on the same screen direction, so the drawer
// shades the lower levels and lights the top one's edge for each level to read.
struct StackLevel {
  uint8_t below_top = 0;
};

}  // namespace kestrune::battle
