#include "belongings.h"

#include <fmt/format.h>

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

}  // namespace

std::string Belongings(const GameModel& models) {
  const BagModel& bag = models.bag;
  std::string out = OwnedWorn("equipment", bag.DicEquipItem()) + OwnedWorn("devices", bag.DicDeviceItem()) +
                    OwnedWorn("gems", bag.DicGemItem()) +
                    OwnedWorn("magic-weapons", bag.DicMagicWeaponItem());
  int gold = 0, starred = 0, rockets = 0, rocketsPlaced = 0;
  for (const auto& [id, turret] : bag.DicTurret()) {
    gold += turret->Quality() == static_cast<int32_t>(eItemQuality::Gold);
    starred += turret->GetStarNum() > 0;
    if (turret->DataId() == kRocketId) {
      ++rockets;
      rocketsPlaced += turret->State() != static_cast<int32_t>(eItemState::Normal);
    }
  }
  out +=
      fmt::format(" gold-turrets {} starred-turrets {} rockets {}/{}", gold, starred, rockets, rocketsPlaced);
  for (const auto& [id, weapon] : bag.DicMagicWeaponItem())
    out += fmt::format(" {}{}", weapon->GetName(), weapon->State() == kUsing ? "*" : "");
  return out;
}

}  // namespace kestrune::campaign
