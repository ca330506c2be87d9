#pragma once
// Creating the player's battle objects from the save: each takes an object from the factory,
// gives it its id and config id, registers it, hands it its item view and shows it. The
// station, ships and turrets also count towards the battle's start gate (TurretInitOK).
#include <cstdint>

#include "core/entity/entity_base.h"

namespace kestrune::battle {

class StationPlatfrom;
class TurretSite;
class SpaceShipBase;
class ForceField;
class TurretBase;

enum class eTurretSiteType : int { Station = 0, SpaceShip = 1 };

StationPlatfrom* CreateStation();
TurretSite* CreateSite(uint64_t parentId, eTurretSiteType type, int shipConfigId);
ForceField* CreateForceField();
// Null for a bag id that names no turret (a damaged save skips the cell) or a turret kind
// that has no class yet.
TurretBase* CreateTurret(uint64_t bagId);
// Null for a bag id that names no ship.
SpaceShipBase* CreateSpaceShip(uint64_t bagId);

}  // namespace kestrune::battle
