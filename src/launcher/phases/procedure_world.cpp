#include "launcher/phases/procedure_world.h"

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "launcher/game.h"
#include "launcher/phases/procedure_change_scene.h"
#include "platform/host/log.h"

namespace kestrune::launcher {

void ProcedureWorld::OnEnter(framework::ProcedureMachine&) {
  listen_ = std::make_unique<Scope>();
  Listen(*listen_, EventDefine::SceneChange, this, &ProcedureWorld::ChangeScene);
  SecondTime = 0;
  const int32_t type = Game::Current()->Scene().SceneType;
  CurWorld.reset();  // the previous world has cleaned up on WorldExit
  CurWorld = WorldKinds::Instance().Create(type);
  if (!CurWorld) log::Error("No world for scene type {}", type);
  GameApp::SetCurWorld(CurWorld.get());
  EventMgr::Dispatch(EventDefine::WorldEnter);
}

void ProcedureWorld::OnUpdate(framework::ProcedureMachine& machine, float elapsed, float real_elapsed) {
  SecondTime += elapsed;
  if (SecondTime >= 1) {
    SecondTime -= 1;
    EventMgr::Dispatch(EventDefine::SecondUpdate);
  }
  if (bChangeScene) {
    bChangeScene = false;
    machine.ChangeTo<ProcedureChangeScene>();
    return;
  }
  if (CurWorld) CurWorld->OnUpdate(elapsed, real_elapsed);
}

void ProcedureWorld::OnLeave(framework::ProcedureMachine&, bool shutdown) {
  listen_.reset();
  GameApp::SetCurWorld(nullptr);
  // The world stays until the next one, unless the game is torn down: then it goes along, cleaned
  // up as on leaving it, or its battle objects would stay in the process's registry, where the
  // next game's station would find its id taken and no battle would begin.
  if (shutdown && CurWorld) {
    CurWorld->Destroy();
    CurWorld.reset();
  }
}

void ProcedureWorld::ChangeScene(int32_t, int32_t) { bChangeScene = true; }

}  // namespace kestrune::launcher
