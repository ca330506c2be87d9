#pragma once
// The battle's collision layers. A filter names the layers a body or query belongs to and the
// layers it collides with; the layer numbers of scene objects are these bit numbers.
#include "platform/physics/collider.h"

namespace kestrune::battle {

struct CollisionDef {
  static constexpr physics::Filter CollisionFilterBullet{1u << 10, (1u << 7) | (1u << 12)};
  static constexpr physics::Filter CollisionFilterEnemyBullet{1u << 8, 1u << 9};
  static constexpr physics::Filter CollisionFilterForceField{1u << 9, (1u << 7) | (1u << 8)};
  static constexpr physics::Filter CollisionFilterEnemy{1u << 7, (1u << 9) | (1u << 10)};
  static constexpr physics::Filter CollisionFilterEnemyTreasure{1u << 12, 1u << 10};
  static constexpr physics::Filter CollisionFilterEnemyDrop{1u << 15, 1u << 16};
  static constexpr physics::Filter CollisionFilterEnemyDropRay{1u << 16, 1u << 15};
  static constexpr physics::Filter CollisionFilterTreasureItem{1u << 17, 1u << 16};
  static constexpr physics::Filter CollisionFilterTreasureItemRay{1u << 16, 1u << 17};

  // The filter of a collider on a scene layer; false for a layer that has none.
  static bool ForLayer(int layer, physics::Filter& out);
};

}  // namespace kestrune::battle
