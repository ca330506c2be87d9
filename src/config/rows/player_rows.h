#pragma once
// The player's own side: cultivation levels, station levels, flagship kinds and skills.
#include "config/fields.h"

namespace kestrune::cfg {

// clang-format off
#define KESTRUNE_ROLE_DATA(F) \
  F(int32_t, Level) F(int32_t, Lingqi) F(int32_t, Lingli)
// clang-format on
KESTRUNE_ROW(RoleData, KESTRUNE_ROLE_DATA, Level)

// clang-format off
#define KESTRUNE_STATION_DATA(F) \
  F(int32_t, Id) F(int32_t, Attack) F(int32_t, Defense) F(int32_t, Shield) F(int32_t, ResItem0) \
  F(int32_t, ResNum0) F(int32_t, ResItem1) F(int32_t, ResNum1)
// clang-format on
KESTRUNE_ROW(StationData, KESTRUNE_STATION_DATA, Id)

// By-quality lists hold one entry per item quality, White to Gold.
// clang-format off
#define KESTRUNE_SPACE_SHIP_DATA(F) \
  F(int32_t, Id, "id") F(int32_t, PrefabIndex) F(std::string, Prefab) F(glm::vec2, Collision2D) \
  F(IntList, Sites, "sites") F(IntList, OriginalTurret) F(IntList, BaseAttack) F(IntList, AddAttack) \
  F(IntList, BaseDefense) F(IntList, AddDefense) F(IntList, BaseShield) F(IntList, AddShield) \
  F(glm::vec2, AttachProp) F(IntList, AttachNum)
// clang-format on
KESTRUNE_ROW(SpaceShipData, KESTRUNE_SPACE_SHIP_DATA, Id)

// clang-format off
#define KESTRUNE_SKILL_DATA(F) \
  F(int32_t, Id) F(std::string, Name) F(int32_t, SortIndex) F(std::string, Prefab) \
  F(std::string, Unlock) F(int32_t, Sigil) F(int32_t, LingLi) F(float, BaseAttack) F(float, AddAttack) \
  F(float, CoolTime) F(float, LifeTime) F(glm::vec3, Param1)
// clang-format on
KESTRUNE_ROW(SkillData, KESTRUNE_SKILL_DATA, Id)

}  // namespace kestrune::cfg
