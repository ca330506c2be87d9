/*
 * Carries the program from launch to the game's entry. ProcedureLaunch passes to the splash on its
 * first update, and the splash calls GameLocal when its time is up, which starts the resources and
 * then the game. The requested_ and entered_ flags keep a repeated request from starting either
 * twice.
 */
#include "launcher/phases/launcher_phases.h"

#include "platform/async/loop.h"
#include "platform/host/log.h"

namespace kestrune::launcher {

GameLocal::GameLocal(std::function<void()> game_main, InitResources init_resources)
    : game_main_(std::move(game_main)), init_resources_(std::move(init_resources)) {}

void GameLocal::HotGameEntry() {
  if (EditorResource) return OnInitResourcesComplete();
  if (!init_resources_) return;
  // The countdown keeps running while the resources start: a second request is ignored.
  if (requested_) return;
  requested_ = true;
  init_resources_(scope_.Bind([this] { OnInitResourcesComplete(); }));
}

void GameLocal::OnInitResourcesComplete() {
  if (entered_) return;
  if (!game_main_) {
    log::Error("The game module is not loaded");
    return;
  }
  GameStart();
}

void GameLocal::GameStart() {
  // Set before the game runs, so a completion arriving from inside game_main_ is turned away.
  entered_ = true;
  log::Info("Hot GameStart...");
  game_main_();
}

void ProcedureLaunch::OnUpdate(framework::ProcedureMachine& machine, float, float) {
  machine.ChangeTo<ProcedureSplash>();
}

void ProcedureSplash::OnUpdate(framework::ProcedureMachine& machine, float, float real_elapsed) {
  splashTime -= real_elapsed;
  if (splashTime > 0) return;
  // Wound up again because the phase can stay current after NextProcedure. At 0.5 s a frame the
  // fourth update reaches 0 and calls it, and so does every fourth one after that while the splash
  // remains.
  splashTime = kSplashSeconds;
  NextProcedure(machine);
}

void ProcedureSplash::NextProcedure(framework::ProcedureMachine& machine) {
  if (local_.EditorResource || local_.Mode == ResourceMode::Package)
    local_.HotGameEntry();
  else
    machine.ChangeTo<ProcedureHotUpdate>();
}

std::vector<std::unique_ptr<framework::Procedure>> LauncherPhases(GameLocal& local) {
  std::vector<std::unique_ptr<framework::Procedure>> phases;
  phases.push_back(std::make_unique<ProcedureLaunch>());
  phases.push_back(std::make_unique<ProcedureSplash>(local));
  phases.push_back(std::make_unique<ProcedureHotUpdate>());
  return phases;
}

void GameSplash::Update(float dt) {
  time += dt;
  // At exactly 3 seconds the picture still shows; it goes on the first update past that.
  if (time <= kShowSeconds) return;
  node().SetActive(false);
  node().Destroy();
}

}  // namespace kestrune::launcher
