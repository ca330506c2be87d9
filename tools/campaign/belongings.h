#pragma once
// What the player owns and wears at the end of a campaign, for the report: the player never
// reads it. Gear by kind (owned/worn), the magic weapons by name, the gems socketed and the
// Gold turrets, those with stars (which open gem sockets) and the rockets (owned/placed).
#include <string>

namespace kestrune {
class GameModel;
}

namespace kestrune::campaign {

std::string Belongings(const GameModel& models);

}  // namespace kestrune::campaign
