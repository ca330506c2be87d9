#pragma once
// Owns the world (game-mode controller) of the current scene and drives it every frame. It
// raises SecondUpdate once per second of game time, for the idle, rank and patrol counters;
// a scene change leaves for the next scene instead of updating the world.
#include <memory>

#include "core/app/world.h"
#include "launcher/phases/procedure_hot_base.h"
#include "platform/async/scope.h"

namespace kestrune::launcher {

class ProcedureWorld : public ProcedureHotBase {
 public:
  void OnEnter(framework::ProcedureMachine& machine) override;
  void OnUpdate(framework::ProcedureMachine& machine, float elapsed, float real_elapsed) override;
  void OnLeave(framework::ProcedureMachine& machine, bool shutdown) override;

  void ChangeScene(int32_t mapid, int32_t levelid);
  bool IsRun() const { return CurWorld && CurWorld->IsRun(); }
  // Kept after leaving, until the next world replaces it.
  std::unique_ptr<World> CurWorld;
  float SecondTime = 0;

 private:
  bool bChangeScene = false;
  std::unique_ptr<Scope> listen_;
};

}  // namespace kestrune::launcher
