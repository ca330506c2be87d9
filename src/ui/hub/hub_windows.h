#pragma once
// Registers the hub's windows under their class names, so the phases, the worlds and the
// tutorial can open them by name. The launcher calls it once at start-up; calling it again
// changes nothing.
namespace kestrune::hub {

void RegisterHubWindows();

}  // namespace kestrune::hub
