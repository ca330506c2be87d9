/*
 * Builds one line of text from the bag, station turrets, mines and role. Two templates walk the
 * bag's id-to-view maps, one counting and one naming, and Belongings puts their output around a
 * single pass over the turrets that fills all the turret tallies. Each part brings its own leading
 * space, so parts join without separators and the result starts with a space.
 */
#include "belongings.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "model/hub/game_model.h"
#include "model/items/item_enums.h"

namespace kestrune::campaign {
namespace {

constexpr int32_t kUsing = static_cast<int32_t>(eItemState::Using);
constexpr int32_t kRocketId = 104;  // owned/placed, on the station or a ship

template <typename Views>
std::string OwnedWorn(const char* what, const Views& views) {
  int owned = 0, worn = 0;
  for (const auto& [id, view] : views) {
    ++owned;
    worn += view->State() == kUsing;
  }
  return fmt::format(" {} {}/{}", what, owned, worn);
}

// Each piece by name, a star on those in use.
template <typename Views>
std::string Named(const Views& views) {
  std::string out;
  for (const auto& [id, view] : views)
    out += fmt::format(" {}{}", view->GetName(), view->State() == kUsing ? "*" : "");
  return out;
}

}  // namespace

std::string Belongings(GameModel& models) {
  const BagModel& bag = models.bag;
  std::string out = OwnedWorn("equipment", bag.DicEquipItem()) + OwnedWorn("devices", bag.DicDeviceItem()) +
                    OwnedWorn("gems", bag.DicGemItem()) +
                    OwnedWorn("magic-weapons", bag.DicMagicWeaponItem());
  int gold = 0, starred = 0, socketed = 0, rockets = 0, rocketsPlaced = 0;
  std::array<int, 7> byQuality{};
  // By kind: how many are owned, in use, in use on the station's own sites, and the best quality.
  std::map<int32_t, std::array<int, 4>> byKind;
  for (const auto& [id, turret] : bag.DicTurret()) {
    std::array<int, 4>& kind = byKind[turret->DataId()];
    ++kind[0];
    kind[1] += turret->State() == kUsing;
    // The state test matters: PlaceTurrets puts stowed turrets at 0, 0, 0 too, so x alone would
    // count them.
    kind[2] += turret->State() == kUsing && turret->Location().x == 0;
    kind[3] = std::max(kind[3], static_cast<int>(turret->Quality()));
    gold += turret->Quality() == static_cast<int32_t>(eItemQuality::Gold);
    starred += turret->GetStarNum() > 0;
    // The bounds check protects the array; a turret with a quality outside 0 to 6 still counts
    // under its kind, so these seven can add up to less than the turrets owned.
    if (turret->Quality() >= 0 && turret->Quality() < 7) ++byQuality[static_cast<size_t>(turret->Quality())];
    for (const auto& gem : turret->m_GemInfos()) socketed += gem != nullptr;
    if (turret->DataId() == kRocketId) {
      ++rockets;
      // Any state but Normal counts here, while the tallies by kind take Using alone.
      rocketsPlaced += turret->State() != static_cast<int32_t>(eItemState::Normal);
    }
  }
  out += fmt::format(
      " gold-turrets {} starred-turrets {} gems-socketed {} rockets {}/{} turrets-by-quality {} realm {}",
      gold, starred, socketed, rockets, rocketsPlaced, fmt::join(byQuality, "/"),
      models.role.ArchRole().realm());
  out += " turrets-by-kind";
  // Kinds come out in rising id order: three of kind 100, two in use, one of them on the station,
  // best quality 4, gives " 100:3/2s1q4".
  for (const auto& [kind, count] : byKind)
    out += fmt::format(" {}:{}/{}s{}q{}", kind, count[0], count[1], count[2], count[3]);
  std::vector<int> fields;
  for (const auto& [id, field] : models.minefield.m_DicMineFieldInfo) fields.push_back(field->level());
  out += fmt::format(" oil-field-levels {}", fmt::join(fields, "/"));
  std::array<int, 7> sand{};
  for (size_t q = 0; q < sand.size(); ++q)
    sand[q] = bag.GetMatItemNum(static_cast<int32_t>(eItemType::SpiritMat), static_cast<int32_t>(q));
  out += fmt::format(" star-sand-by-quality {}", fmt::join(sand, "/"));
  // The magic weapons follow the sand counts without a label; with no ships the line ends in
  // "ships".
  return out + Named(bag.DicMagicWeaponItem()) + " ships" + Named(bag.DicSpaceShip());
}

}  // namespace kestrune::campaign
