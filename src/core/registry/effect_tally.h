#pragma once
// Counts the short-lived effects a battle shows, by kind: a scene effect by its group, a spark
// of the simulation by its template's name. The drive prints them, so that a script can tell
// which of the hit sparks, kill bursts and bullet explosions a player was shown.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kestrune::effect_tally {

// From now on counts every effect shown; until then counting costs nothing.
void Start();
void Count(std::string_view kind);
// The effects counted since the last call, by kind; the counts start again from 0.
std::map<std::string, int64_t> Take();

}  // namespace kestrune::effect_tally
