#pragma once
// What the host starts before the game: the launch and splash phases, the entry into the
// game once its resources are ready, and the splash picture that goes by itself after three
// seconds. The splash phase waits two seconds of real time, whatever the game speed.
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/scope.h"
#include "platform/framework/procedure.h"
#include "platform/scene/node.h"

namespace kestrune::launcher {

// Where resources come from: the packed data beside the program, or an updatable download
// (which this game does not have: the launcher then stays where it is).
enum class ResourceMode { Package, Updatable };

// The launcher's side of the entry: starts the resources and then the game, exactly once.
class GameLocal {
 public:
  using InitResources = std::function<void(std::function<void()> done)>;
  // `init_resources` may be empty (no resource component: the game is not entered).
  GameLocal(std::function<void()> game_main, InitResources init_resources);

  bool EditorResource = false;
  ResourceMode Mode = ResourceMode::Package;

  void HotGameEntry();
  void OnInitResourcesComplete();
  // Enters the game.
  void GameStart();
  bool Entered() const { return entered_; }

 private:
  std::function<void()> game_main_;
  InitResources init_resources_;
  bool requested_ = false, entered_ = false;
  Scope scope_;
};

class ProcedureLocalBase : public framework::Procedure {};

class ProcedureLaunch : public ProcedureLocalBase {
 public:
  void OnUpdate(framework::ProcedureMachine& machine, float elapsed, float real_elapsed) override;
};

class ProcedureSplash : public ProcedureLocalBase {
 public:
  static constexpr float kSplashSeconds = 2;
  explicit ProcedureSplash(GameLocal& local) : local_(local) {}
  void OnUpdate(framework::ProcedureMachine& machine, float elapsed, float real_elapsed) override;
  void NextProcedure(framework::ProcedureMachine& machine);
  float splashTime = kSplashSeconds;

 private:
  GameLocal& local_;
};

class ProcedureHotUpdate : public ProcedureLocalBase {};

// The launcher's machine, to start in ProcedureLaunch.
std::vector<std::unique_ptr<framework::Procedure>> LauncherPhases(GameLocal& local);

// The splash picture: removes its node once more than three seconds of game time have gone.
class GameSplash : public scene::Component {
 public:
  static constexpr float kShowSeconds = 3;
  float time = 0;

 protected:
  void OnStart() override { time = 0; }
  void Update(float dt) override;
};

}  // namespace kestrune::launcher
