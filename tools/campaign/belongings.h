#pragma once
// What the player owns and wears at the end of a campaign, for the report: the player never
// reads it. Gear by kind (owned/worn), the magic weapons by name, the Gold turrets, those with
// stars (which open gem sockets), the gems in their sockets, the rockets (owned/placed), the
// turrets and star sand by quality (white to gold), the turrets by kind (owned/in use, "s" those
// on the station, "q" the best quality), the oil fields' levels and the cultivator's realm
// (which caps a turret's stars).
#include <string>

namespace kestrune {
class GameModel;
}

namespace kestrune::campaign {

std::string Belongings(GameModel& models);

}  // namespace kestrune::campaign
