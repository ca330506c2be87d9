#pragma once
// Items and what gives them their stats: equipment, random and in-battle properties, magic
// weapons, gems and the relic run's cards. Description texts carry "{val}" placeholders.
#include "config/fields.h"

namespace kestrune::cfg {

// clang-format off
#define KESTRUNE_ITEM_DATA(F) \
  F(int32_t, Id) F(std::string, Name) F(int32_t, Type) F(std::string, Icon) F(int32_t, Quality) \
  F(int32_t, DescId) F(std::string, DescStr)
// clang-format on
KESTRUNE_ROW(ItemData, KESTRUNE_ITEM_DATA, Id)

// clang-format off
#define KESTRUNE_EQUIPMENT_DATA(F) \
  F(int32_t, Id) F(IntList, RandomMainProp)
// clang-format on
KESTRUNE_ROW(EquipmentData, KESTRUNE_EQUIPMENT_DATA, Id)

// clang-format off
#define KESTRUNE_EQUIP_PROPERTY_DATA(F) \
  F(int32_t, Id) F(int32_t, Type) F(int32_t, Param0) F(float, Param1) F(float, Param2) \
  F(int32_t, DescId) F(std::string, DescStr)
// clang-format on
KESTRUNE_ROW(EquipPropertyData, KESTRUNE_EQUIP_PROPERTY_DATA, Id)

// clang-format off
#define KESTRUNE_ADDITIVE_PROPERTY_DATA(F) \
  F(int32_t, Id) F(int32_t, Type) F(int32_t, Quality) F(float, Param1) F(float, Param2) \
  F(int32_t, DescId) F(std::string, DescStr)
// clang-format on
KESTRUNE_ROW(AdditivePropertyData, KESTRUNE_ADDITIVE_PROPERTY_DATA, Id)

// clang-format off
#define KESTRUNE_DYNAMIC_PROPERTY_DATA(F) \
  F(int32_t, Id) F(int32_t, Type) F(glm::vec3, Param1) F(std::string, BuffName) F(int32_t, DescId) \
  F(std::string, DescStr)
// clang-format on
KESTRUNE_ROW(DynamicPropertyData, KESTRUNE_DYNAMIC_PROPERTY_DATA, Id)

// clang-format off
#define KESTRUNE_MAGIC_WEAPON_DATA(F) \
  F(int32_t, Id) F(int32_t, AddSkillId) F(int32_t, EquipPropId) F(FloatList, BaseAdd) \
  F(FloatList, Add)
// clang-format on
KESTRUNE_ROW(MagicWeaponData, KESTRUNE_MAGIC_WEAPON_DATA, Id)

// clang-format off
#define KESTRUNE_GEM_DATA(F) \
  F(int32_t, Id, "id") F(std::string, Name, "name") F(std::string, Sign, "sign") \
  F(int32_t, Sort, "sort") F(int32_t, FunctionType, "functionType") F(int32_t, Lable, "lable") \
  F(FloatList, Value, "value") F(std::string, DescStr)
// clang-format on
KESTRUNE_ROW(GemData, KESTRUNE_GEM_DATA, Id)

// clang-format off
#define KESTRUNE_CARD_DATA(F) \
  F(int32_t, Id) F(int32_t, Type) F(IntList, Price) F(IntList, CoolTime) F(IntList, Param1) \
  F(std::string, DescStr)
// clang-format on
KESTRUNE_ROW(CardData, KESTRUNE_CARD_DATA, Id)

}  // namespace kestrune::cfg
