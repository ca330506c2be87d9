#pragma once
// Registers the loadout windows under their class names, so the hub's tabs, the slot cells
// and the tutorial can open them by name. The launcher calls it once at start-up.
namespace kestrune::loadout {

void RegisterLoadoutWindows();

}  // namespace kestrune::loadout
