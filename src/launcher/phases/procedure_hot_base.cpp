/*
 * Registers the game's phases under the class names by which Game::ResetProcedure lists and
 * creates them; it requires "ProcedurePreload" as the entrance.
 */
#include "launcher/phases/procedure_hot_base.h"

#include "launcher/phases/procedure_change_scene.h"
#include "launcher/phases/procedure_preload.h"
#include "launcher/phases/procedure_world.h"

namespace kestrune::launcher {

void RegisterGamePhases() {
  auto& phases = GamePhases::Instance();
  phases.Register<ProcedureChangeScene>("ProcedureChangeScene");
  phases.Register<ProcedurePreload>("ProcedurePreload");
  phases.Register<ProcedureWorld>("ProcedureWorld");
}

}  // namespace kestrune::launcher
