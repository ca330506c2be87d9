/*
 * Loads the tables, sets up the window and sound groups and opens the first windows, then waits
 * for a scene request. OnUpdate leaves for ProcedureChangeScene once every flag in m_LoadedFlag is
 * true and a SceneChange event has set bChangeScene.
 */
#include "launcher/phases/procedure_preload.h"

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/message_box.h"
#include "core/ui/message_win.h"
#include "core/ui/ui_extension.h"
#include "launcher/game.h"
#include "launcher/phases/procedure_change_scene.h"
#include "platform/framework/forms.h"
#include "platform/host/log.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sound/sound_extension.h"

namespace kestrune::launcher {

void ProcedurePreload::OnEnter(framework::ProcedureMachine&) {
  log::Info("ProcedurePreload enter----------------------");
  listen_ = std::make_unique<Scope>();
  // Listens before any loading starts, so a request raised meanwhile is kept in bChangeScene.
  Listen(*listen_, EventDefine::SceneChange, this, &ProcedurePreload::ChangeScene);
  m_LoadedFlag.clear();
  PreloadResources();
  InitUIGroup();
  InitSoundGroup();
  windows_ = std::make_unique<Scope>();
  // Started after InitUIGroup, so the groups exist when the first window opens.
  windows_->Run(OpenWindows());
}

void ProcedurePreload::OnUpdate(framework::ProcedureMachine& machine, float, float) {
  for (auto& [name, loaded] : m_LoadedFlag)
    if (!loaded) return;
  if (!bChangeScene) return;
  // Cleared because the instance keeps its fields; left true, it would end a later visit without a
  // new request.
  bChangeScene = false;
  machine.ChangeTo<ProcedureChangeScene>();
}

void ProcedurePreload::OnLeave(framework::ProcedureMachine&, bool shutdown) {
  listen_.reset();
  // On an ordinary leave the window routine is kept, so it can still finish after the phase has
  // changed.
  if (shutdown) windows_.reset();
}

void ProcedurePreload::ChangeScene(int32_t, int32_t) { bChangeScene = true; }

void ProcedurePreload::PreloadResources() {
  LoadConfigTable();
  GameApp::PreResMgr().Init();
}

void ProcedurePreload::LoadConfigTable() {
  m_LoadedFlag[kLoadConfigTable] = false;
  try {
    GameApp::Config().LoadAllTables();
  } catch (const std::exception& e) {
    // Without its tables the game cannot go on: it stays here, with the reason in the log.
    log::Error("LoadConfigTable: {}", e.what());
    return;
  }
  // The models are made before the flag turns true, so no scene change can start without them.
  if (Game* game = Game::Current()) game->OnTablesLoaded();
  m_LoadedFlag[kLoadConfigTable] = true;
}

void ProcedurePreload::InitUIGroup() { UIExtension::AddGroups(GameApp::UI()); }

void ProcedurePreload::InitSoundGroup() {
  SoundExtension::Init();
  SoundExtension::AddGroups(GameApp::Sound());
}

// Each step waits for the one before, so the message box is ready by the time the start window
// opens.
Task<> ProcedurePreload::OpenWindows() {
  co_await UIExtension::OpenUIAsync<MessageWin>();
  co_await GameApp::PreResMgr().GetGameObjectAsync(GameDef::MessageBoxPrefab);
  MessageBox::Instance().Init();
  UIExtension::OpenUI(kStartWin);
}

}  // namespace kestrune::launcher
