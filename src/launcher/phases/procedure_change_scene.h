#pragma once
// Tears the current scene down and loads the next: tells the world to exit, fades the
// sounds out, unloads the scenes loaded before, resets the game speed, loads the level's wave
// table and its scene. The hub has no scene of its own and is ready at once.
#include <any>
#include <memory>
#include <string>

#include "launcher/phases/procedure_hot_base.h"
#include "platform/async/scope.h"

namespace kestrune::launcher {

class ProcedureChangeScene : public ProcedureHotBase {
 public:
  static constexpr const char* kLoadingWin = "LoadingWin";

  void OnEnter(framework::ProcedureMachine& machine) override;
  void OnUpdate(framework::ProcedureMachine& machine, float elapsed, float real_elapsed) override;
  void OnLeave(framework::ProcedureMachine& machine, bool shutdown) override;

  // Starts the load of the scene of that type (nothing for the hub).
  void ChangeScene(int32_t stype);
  bool IsChangeSceneComplete() const { return m_IsChangeSceneComplete; }
  // The scene asset of a battle scene type; empty for the hub and the types never asked for.
  static std::string SceneAsset(int32_t stype);

 private:
  Task<> Enter();
  bool Mine(const std::any& user_data) const;
  void OnLoadSceneSuccess(const std::string& name, const std::any& user_data);
  void OnLoadSceneFailure(const std::string& name, const std::string& error, const std::any& user_data);
  void OnLoadSceneUpdate(const std::string& name, float progress, const std::any& user_data);

  bool m_IsChangeSceneComplete = false;
  std::unique_ptr<Scope> scope_;  // the entry routine and the scene-event handlers
};

}  // namespace kestrune::launcher
