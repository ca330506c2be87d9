#pragma once
// The Rocket turret stands on two neighbouring sites: its own and the one to its right, which
// holds 0 (taken) while the Rocket is there. These checks say whether the right-hand site is
// free for it; the caller then marks that site taken.
#include <cstdint>

namespace kestrune {

class ItemInfoBase;

inline constexpr int32_t kRocketTurretId = 104;

bool IsRocket(const ItemInfoBase* item);
// A station site: `column` is the site right of the chosen one, `neighbour` its slot value.
bool StationRocketFits(int32_t column, uint64_t neighbour);
// A ship site: only the left site of a left-right pair of the ship's layout (site 0 of a
// two-site ship, site 1 of a three-site ship, sites 0 and 2 of a four-site ship), with the
// right one holding no turret.
bool ShipRocketFits(int32_t sites, int32_t site, uint64_t neighbour);

}  // namespace kestrune
