#pragma once
// The game's own phases: preload, change of scene and world. The start-up creates one of
// each concrete kind by class name from this registry and starts the preload; the instances
// live until the game is torn down and keep their fields between visits.
#include <string>
#include <vector>

#include "core/registry/type_registry.h"
#include "platform/framework/procedure.h"

namespace kestrune::launcher {

class ProcedureHotBase : public framework::Procedure {};

using GamePhases = TypeRegistry<ProcedureHotBase>;

// Registers the three game phases (once per process).
void RegisterGamePhases();

// The class names of the concrete kinds of a registry, in ascending text order.
template <class Registry>
std::vector<std::string> GetRuntimeTypeNames(const Registry& registry) {
  return registry.Names();
}

}  // namespace kestrune::launcher
