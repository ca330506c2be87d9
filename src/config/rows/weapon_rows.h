#pragma once
// Weapons: turrets and the bullets every weapon fires, enemy turrets, formations and sigils.
#include "config/fields.h"

namespace kestrune::cfg {

// clang-format off
#define KESTRUNE_TURRET_DATA(F) \
  F(int32_t, Id) F(int32_t, SortIndex) F(int32_t, BulletId) F(IntList, Label) F(std::string, Prefab) \
  F(IntList, BaseAttack) F(FloatList, AddAttack) F(FloatList, CoolTime) F(IntList, Range) \
  F(IntList, CriticalStrike) F(IntList, Size) F(FloatList, Param1) F(FloatList, Param2) \
  F(std::string, PropertyDesc1) F(std::string, PropertyDesc2) F(std::string, PropertyDesc3) \
  F(std::string, PropertyDesc4)
// clang-format on
KESTRUNE_ROW(TurretData, KESTRUNE_TURRET_DATA, Id)

// clang-format off
#define KESTRUNE_BULLET_DATA(F) \
  F(int32_t, Id) F(int32_t, InstantiateIndex) F(std::string, Prefab) F(int32_t, Speed, "speed") \
  F(float, LeftTime, "leftTime")
// clang-format on
KESTRUNE_ROW(BulletData, KESTRUNE_BULLET_DATA, Id)

// clang-format off
#define KESTRUNE_EN_TURRET_DATA(F) \
  F(int32_t, Id) F(int32_t, TurretId) F(int32_t, BulletId) F(std::string, Prefab) \
  F(int32_t, BaseAttack) F(float, AddAttack) F(float, CoolTime) F(int32_t, Range) \
  F(int32_t, CriticalStrike) F(glm::vec3, Param1)
// clang-format on
KESTRUNE_ROW(EnTurretData, KESTRUNE_EN_TURRET_DATA, Id)

// clang-format off
#define KESTRUNE_ZHEN_FA_DATA(F) \
  F(int32_t, Id) F(std::string, Name) F(int32_t, SortIndex) F(std::string, Prefab) \
  F(IntList, BaseAttack) F(FloatList, AddAttack) F(float, CoolTime) F(float, LifeTime) \
  F(glm::vec3, Param1)
// clang-format on
KESTRUNE_ROW(ZhenFaData, KESTRUNE_ZHEN_FA_DATA, Id)

// clang-format off
#define KESTRUNE_SIGIL_DATA(F) \
  F(int32_t, Id, "id") F(std::string, Name, "name") F(std::string, Prefab) \
  F(float, Attackpercent, "attackpercent") F(int32_t, TriggerNum, "triggerNum") \
  F(int32_t, TriggerSkill, "triggerSkill") F(float, Lifetime, "lifetime") \
  F(float, Cooltime, "cooltime")
// clang-format on
KESTRUNE_ROW(SigilData, KESTRUNE_SIGIL_DATA, Id)

// clang-format off
#define KESTRUNE_SIGIL_SKILL_DATA(F) \
  F(int32_t, Id, "id") F(std::string, Name, "name") F(std::string, Prefab) \
  F(float, Attackpercent, "attackpercent") F(float, Lifetime, "lifetime")
// clang-format on
KESTRUNE_ROW(SigilSkillData, KESTRUNE_SIGIL_SKILL_DATA, Id)

}  // namespace kestrune::cfg
