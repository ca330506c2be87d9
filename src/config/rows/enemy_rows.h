#pragma once
// Enemies of the wave battles and the flocking enemies of the relic run. At level L a stat is
// its base plus L times its growth.
#include "config/fields.h"

namespace kestrune::cfg {

// clang-format off
#define KESTRUNE_ENEMY_DATA(F) \
  F(int32_t, Id) F(std::string, Name) F(uint8_t, EnemyType) F(int32_t, PrefabIndex) \
  F(IntList, Turrets) F(float, Scale, "scale") F(uint8_t, ColliderType) F(float, HdrFactor) \
  F(int32_t, Velocity) F(uint8_t, MeshRotate) F(uint8_t, BulletType) F(int32_t, BaseHp) \
  F(float, AddHp) F(float, BaseDefence) F(float, AddDefence) F(uint8_t, AttackType) \
  F(int32_t, BaseAttack) F(int32_t, AddAttack) F(float, CoolTime) F(int32_t, Range) \
  F(glm::vec3, AttackDummy) F(float, BooldY)
// clang-format on
KESTRUNE_ROW(EnemyData, KESTRUNE_ENEMY_DATA, Id)

// clang-format off
#define KESTRUNE_BOID_ENEMY_DATA(F) \
  F(int32_t, Id) F(std::string, Name) F(uint8_t, EnemyType) F(int32_t, PrefabIndex) \
  F(float, Scale, "scale") F(uint8_t, ColliderType) F(float, SeparationRadius) \
  F(float, SeparationWeight) F(uint8_t, BoidLayer) F(uint8_t, RotationType) F(float, HdrFactor) \
  F(int32_t, Velocity) F(uint8_t, MeshRotate) F(uint8_t, BulletType) F(int32_t, BaseHp) \
  F(int32_t, AddHp) F(float, BaseDefence) F(float, AddDefence) F(uint8_t, AttackType) \
  F(int32_t, BaseAttack) F(int32_t, AddAttack) F(float, CoolTime) F(int32_t, Range) \
  F(glm::vec3, AttackDummy) F(float, BooldY)
// clang-format on
KESTRUNE_ROW(BoidEnemyData, KESTRUNE_BOID_ENEMY_DATA, Id)

}  // namespace kestrune::cfg
