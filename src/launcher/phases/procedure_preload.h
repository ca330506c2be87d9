#pragma once
// Prepares the game once: loads every table, starts the background preload, adds the window
// and sound groups, opens the message window and then the start window. It hands over to the
// change of scene once every load flag is set and a scene change has been asked for.
#include <map>
#include <memory>
#include <string>

#include "launcher/phases/procedure_hot_base.h"
#include "platform/async/scope.h"

namespace kestrune::launcher {

class ProcedurePreload : public ProcedureHotBase {
 public:
  static constexpr const char* kLoadConfigTable = "LoadConfigTable";
  // The start window, opened by class name: it belongs to the hub's windows.
  static constexpr const char* kStartWin = "StartWin";

  void OnEnter(framework::ProcedureMachine& machine) override;
  void OnUpdate(framework::ProcedureMachine& machine, float elapsed, float real_elapsed) override;
  void OnLeave(framework::ProcedureMachine& machine, bool shutdown) override;

  void ChangeScene(int32_t mapid, int32_t levelid);
  const std::map<std::string, bool>& LoadedFlags() const { return m_LoadedFlag; }

 private:
  void PreloadResources();
  void LoadConfigTable();
  void InitUIGroup();
  void InitSoundGroup();
  Task<> OpenWindows();

  std::map<std::string, bool> m_LoadedFlag;
  bool bChangeScene = false;
  std::unique_ptr<Scope> listen_;   // the scene-change listener, while current
  std::unique_ptr<Scope> windows_;  // the opening of the first windows, until torn down
};

}  // namespace kestrune::launcher
