#pragma once
// The few parts of the save the battle objects read directly: the top-camera step the station
// has grown to, the tutorial step and the ship slots.
#include <cstdint>

namespace kestrune::battle {

// The station's stage of growth (the tutorial raises it); 4 and above is full size.
int TopCameraId();
// The role's level; 1 without a save.
int RoleLevel();
// The tutorial's current step id; 1 is the first battle.
int CurGuideId();
// What ship slot `slot` (row × 2 + column) holds: 0 locked, 1 open, else the ship's bag id.
uint64_t ShipSlot(int slot);
// Story-level battles entered today, and counting one more.
int StoryEntriesToday();
void AddStoryEntry();
// The player lets the impregnable skill select instead of cast.
bool AutoSkillSetting();

}  // namespace kestrune::battle
