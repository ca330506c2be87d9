#pragma once
// Spawner state: one entity per wave or relic wave, counting down to its spawn events.
#include <cstdint>

#include <glm/glm.hpp>

#include "battle/bridge/components/enemies.h"

namespace kestrune::battle {

struct SpawnWaveComp {
  uint8_t SpawnType = 0;  // eSpawnType
  int PrefabIndex = 0;
  float PrefabScale = 1.f;
  uint8_t ColliderType = 0;
  uint8_t EnemyType = 0;
  uint8_t GroupType = 0;  // 0 spawns single enemies
  glm::vec3 GroupParam1{0.f}, GroupParam2{0.f}, GroupParam3{0.f};
  float HdrFactor = 0;
  uint8_t ScaleType = 0;
  glm::vec3 SpawnParam1{0.f}, SpawnParam2{0.f};
  int CumulativeNum = 0;
  int SpawnTimes = 0;
  int PerNum = 0;
  float IntervalTime = 0;
  float CurTime = 0;
  glm::vec3 StartPosition{0.f}, DestPosition{0.f};
  glm::vec3 RotateAxis{0.f};      // degrees
  glm::ivec2 AngularVelocity{0};  // [x, y) degrees per second
  int EnemyLevel = 0;
  battle::EnemyMoveComp MoveComp;
  battle::EnemyComp EnemyComp;
  battle::EnemyAttackComp AttackComp;
};

// The flock an enemy belongs to; enemies with equal values flock together.
struct BoidComp {
  uint8_t Layer = 0;
  float CellRadius = 0;
  friend bool operator==(const BoidComp&, const BoidComp&) = default;
};

struct SpawnRelicComp {
  uint8_t SpawnType = 0;
  int PrefabIndex = 0;
  float PrefabScale = 1.f;
  uint8_t ColliderType = 0;
  uint8_t EnemyType = 0;
  glm::vec3 SpawnParam1{0.f}, SpawnParam2{0.f};
  int CumulativeNum = 0;
  int SpawnTimes = 0;
  int PerNum = 0;
  float IntervalTime = 0;
  float CurTime = 0;
  glm::vec3 StartPosition{0.f};  // zero centres the spawn area on the flagship
  glm::vec3 RotateAxis{0.f};
  glm::ivec2 AngularVelocity{0};
  int EnemyLevel = 0;
  battle::RelicEnemyMoveComp MoveComp;
  battle::BoidComp BoidComp;
  battle::EnemyComp EnemyComp;
  battle::RelicEnemyAttackComp AttackComp;
};

}  // namespace kestrune::battle
