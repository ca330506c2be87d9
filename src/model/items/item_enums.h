#pragma once
// The item kinds, qualities and states shared by the item views and the bag.
#include <cstdint>

namespace kestrune {

enum class eItemState : int32_t { Normal = 0, Voyage = 1, SpaceShip = 2, Using = 3 };

enum class eItemQuality : int32_t { White = 0, Green, Blue, Purple, Orange, Red, Gold, None };

// The `Type` column of an item row.
enum class eItemType : int32_t {
  Energy = 1,
  Metal = 2,
  Reiki = 3,
  Lingqi = 4,
  NormalKey = 5,
  PrefectKey = 6,
  Diamond = 7,
  LingShi = 8,
  CloudNum = 9,
  ResGift = 11,
  PatrolCard = 12,
  InfiniteCard = 13,
  MineCard = 14,
  RelicCard = 15,
  ExemptAds = 98,
  DailyAds = 99,
  Turret = 100,
  SpaceShip = 200,
  Skill = 300,
  Sigil = 350,
  MagicWeapon = 400,
  Gem = 450,
  Mithril = 500,
  SpiritMat = 600,
  DeviceParts = 700,
  EquipDebris0 = 800,
  EquipDebris5 = 805,
  MagicParts = 900,
  Device = 20000,
  Equip0 = 30000,
  Equip5 = 35000,
};

inline constexpr int32_t kGoldQuality = static_cast<int32_t>(eItemQuality::Gold);

}  // namespace kestrune
