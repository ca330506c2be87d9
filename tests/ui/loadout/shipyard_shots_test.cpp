// Pictures of the shipyard for a look, written into the build folder: shipyard_empty.png (no
// ship) and shipyard_full.png (many ships, a higher-class Gold one with turrets selected).
#include "loadout_shots.h"
#include "model/items/space_ship_item_info.h"
#include "platform/widgets/controls/controls.h"
#include "ui/loadout/shipyard_win.h"

namespace kestrune {
namespace {

using ShipyardShots = testing_support::LoadoutShots;

TEST_F(ShipyardShots, AnEmptyBag) {
  Open<UIBase>("SetShipyardWin");
  Shot("shipyard_empty.png");
}

TEST_F(ShipyardShots, ManyShipsAndAHigherClassOne) {
  for (int n = 0; n < 60; ++n)
    bag().CreateSpaceShip(200 + n % 5, 1, 1 + n, n % 7, {1, 1, 1, 1}, {}, {}, true);
  const uint64_t top =
      bag().CreateSpaceShip(230, 1, 80, 6, {1, 1, 1, 1}, {}, {1, 1, 1, 1}, true).marchitem().id();
  auto* prop = doc().mutable_mbag()->mutable_dicspaceship()->at(top).mutable_maddproperty();
  prop->Mutable(0)->set_id(1);
  models->Init(doc());
  for (int n = 0; n < 40; ++n) NewTurret(100 + n % 9, 1 + n, n % 7);
  auto& win = Open<SetShipyardWin>("SetShipyardWin");
  win.ItemGridView.SelectItem(top);
  win.SpaceShipInfo()->Mounted().Cell(0).m_transform()->Get<widgets::Button>()->Click();
  win.OnTurretClicked(0);
  Shot("shipyard_full.png");
}

}  // namespace
}  // namespace kestrune
