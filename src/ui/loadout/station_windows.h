#pragma once
// Registers the station's loadout windows (the station tab, the station, shipyard and turret
// windows and their dialogs) under their class names. Calling it again changes nothing.
namespace kestrune {

void RegisterStationWindows();

}  // namespace kestrune
