#pragma once
// Links from simulation entities to the scene objects that show them. The scene side owns the
// objects; a link may be unset. Read and written on the main thread only.
#include <glm/glm.hpp>

namespace kestrune {
class EntityBase;
}

namespace kestrune::battle {

class BulletBase;
// The battle objects' base, the one every shown object derives from.
using kestrune::EntityBase;
class MainSpaceCraftMove;

struct SyncObjComp {
  BulletBase* BulletObj = nullptr;
};

struct EnemyBossComp {
  EntityBase* EntityObj = nullptr;
};

struct EnemyTreasureComp {
  EntityBase* EntityObj = nullptr;
};

struct TornadoMoveComp {
  glm::vec3 movespeed{0.f};
  EntityBase* EntityObj = nullptr;
};

struct ShiXiangZhenComp {
  int ZhenfaId = 0;
  int Attack = 0;
  float LifeTime = 0;
  float Speed = 0;
  EntityBase* EntityObj = nullptr;
  float dTime = 0;  // time gathered towards the next hit pulse
};

struct MainSpaceCraftComp {
  battle::MainSpaceCraftMove* MainSpaceCraftMove = nullptr;
  glm::vec2 Collision2D{0.f};
};

}  // namespace kestrune::battle
