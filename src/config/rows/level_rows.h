#pragma once
// Levels: the level map with titles and rewards, the mine fields, and the spawn rows of the
// per-level wave tables. A reward list is {item id, count, level, quality code}.
#include "config/fields.h"

namespace kestrune::cfg {

// clang-format off
#define KESTRUNE_LEVEL_MAP_DATA(F) \
  F(int32_t, Id) F(std::string, Name) F(int32_t, MaxBuffLv) F(IntList, Reward1) F(IntList, Reward2) \
  F(IntList, Reward3) F(IntList, Reward4) F(IntList, Reward5) F(IntList, Reward6) F(IntList, Reward7) \
  F(IntList, Reward8) F(int32_t, DescId) F(std::string, DescStr)
// clang-format on
KESTRUNE_ROW(LevelMapData, KESTRUNE_LEVEL_MAP_DATA, Id)

// clang-format off
#define KESTRUNE_MINE_FIELD_DATA(F) \
  F(int32_t, Id) F(std::string, Name) F(int32_t, MaxLevel) F(int32_t, Res1) F(int32_t, Res2) \
  F(int32_t, Energy) F(int32_t, Metal) F(IntList, RandomRewards)
// clang-format on
KESTRUNE_ROW(MineFieldData, KESTRUNE_MINE_FIELD_DATA, Id)

// clang-format off
#define KESTRUNE_LEVEL_DATA(F) \
  F(int32_t, Id) F(int32_t, WaveId) F(float, SpawnTime) F(int32_t, EnemyId) F(int32_t, EnemyLevel) \
  F(uint8_t, GroupType) F(glm::vec3, GroupParam1) F(glm::vec3, GroupParam2) F(glm::vec3, GroupParam3) \
  F(uint8_t, ScaleType) F(uint8_t, SpawnType) F(glm::vec3, SpawnParam1) F(glm::vec3, SpawnParam2) \
  F(int32_t, SpawnTimes) F(int32_t, PerNum) F(float, IntervalTime) F(glm::vec3, StartPosition) \
  F(glm::vec3, DestPosition) F(float, Acce) F(float, Velocity) F(glm::vec3, RotateAxis) \
  F(glm::vec2, AngularVelocity) F(uint8_t, MoveType) F(uint8_t, RotateType) F(uint8_t, FixType) \
  F(glm::vec3, MoveParam1) F(glm::vec3, MoveParam2)
// clang-format on
KESTRUNE_ROW(LevelData, KESTRUNE_LEVEL_DATA, Id)

// clang-format off
#define KESTRUNE_RELIC_LEVEL_DATA(F) \
  F(int32_t, Id) F(int32_t, WaveId) F(float, SpawnTime) F(IntList, EnemyId) F(int32_t, EnemyLevel) \
  F(uint8_t, SpawnType) F(glm::vec3, SpawnParam1) F(glm::vec3, SpawnParam2) F(int32_t, SpawnTimes) \
  F(int32_t, PerNum) F(float, IntervalTime) F(glm::vec3, StartPosition)
// clang-format on
KESTRUNE_ROW(RelicLevelData, KESTRUNE_RELIC_LEVEL_DATA, Id)

}  // namespace kestrune::cfg
