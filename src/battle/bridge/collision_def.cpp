/*
 * Looks up the collision filter for a scene layer; each case returns the filter whose own layer
 * bit is that number, so 10 gives the one with bit 10.
 */
#include "battle/bridge/collision_def.h"

namespace kestrune::battle {

bool CollisionDef::ForLayer(int layer, physics::Filter& out) {
  switch (layer) {
    case 7:
      out = CollisionFilterEnemy;
      return true;
    case 8:
      out = CollisionFilterEnemyBullet;
      return true;
    case 9:
      out = CollisionFilterForceField;
      return true;
    case 10:
      out = CollisionFilterBullet;
      return true;
    case 12:
      out = CollisionFilterEnemyTreasure;
      return true;
    case 15:
      out = CollisionFilterEnemyDrop;
      return true;
    case 17:
      out = CollisionFilterTreasureItem;
      return true;
    default:
      // `out` keeps its previous value here.
      return false;
  }
}

}  // namespace kestrune::battle
