#pragma once

namespace kestrune::campaign {

// The measuring mode: the battle fixture's run, its saved players and relic runs.
int Measure(int argc, char** argv);

}  // namespace kestrune::campaign
