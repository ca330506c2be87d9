#pragma once
// What the simulation and the cameras ask of the running game: rows of the tables, the
// player's models and display settings, this battle's sigils, scene effects with their sounds,
// and the battle objects the views look at.
#include <cstdint>

#include "battle/objects/worlds/battle_simulation.h"
#include "services/camera/camera_manager.h"

namespace kestrune::battle {

// Every simulation service that the game itself answers; the battle objects register the rest.
SimulationHooks GameSimulationServices();

// What a view looks at: the object of that id; for the turret view, the station or ship that
// carries the turret. None when it (or the turret's site) is gone.
CameraManager::LookTarget LookAt(eCameraType view, uint64_t id);

// Whether the object of that id is a turret on a ship.
bool TurretOnShip(uint64_t id);

}  // namespace kestrune::battle
