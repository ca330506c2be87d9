#pragma once

namespace kestrune::campaign {

// The measuring mode: the battle fixture's run, its saved players and relic runs.
int Measure(int argc, char** argv);

// The whole number after the option at argv[i], moving i past it. A missing or malformed number
// says so on stderr, sets bad and gives 0, so a typo never runs with a silent 0.
int NumberAfter(int& i, int argc, char** argv, bool& bad);

}  // namespace kestrune::campaign
