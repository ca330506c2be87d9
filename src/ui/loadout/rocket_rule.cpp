/*
 * Checks by range and layout whether a Rocket's second site is available.
 */
#include "ui/loadout/rocket_rule.h"

#include "core/def/game_def.h"
#include "model/items/item_info_base.h"

namespace kestrune {

bool IsRocket(const ItemInfoBase* item) { return item && item->DataId() == kRocketTurretId; }

// A neighbour of 2 or more is a turret standing there.
bool StationRocketFits(int32_t column, uint64_t neighbour) {
  return column >= 0 && column < GameDef::m_MaxTurretColumn && neighbour < 2;
}

bool ShipRocketFits(int32_t sites, int32_t site, uint64_t neighbour) {
  if (site < 0 || site > 2 || sites < 2) return false;
  // Site 1 has no right-hand partner in these layouts.
  if ((sites == 2 || sites == 4) && site == 1) return false;
  if (sites == 3 && site != 1) return false;
  return neighbour < 2;
}

}  // namespace kestrune
