#pragma once
// What an item view reads beyond its own record: the tables, the bag (for a turret's gems)
// and the station's summed device attributes. The models own it and outlive their views.
#include <random>
#include <vector>

#include "archive/schema.h"
#include "config/tables.h"

namespace kestrune {

class BagModel;

struct ItemContext {
  const cfg::Tables* tables = nullptr;
  const BagModel* bag = nullptr;
  // x = property type, y = amount; empty until the station adds its devices.
  std::vector<GArch::ArchVector2> stationAdditionProps;
  // Rerolls and draws; the game seeds it from the host's seed.
  std::mt19937 rng{1};
};

}  // namespace kestrune
