/*
 * Runs one change of scene as a phase. OnEnter starts a routine that clears the old scene away and
 * asks for the new one, the load events set m_IsChangeSceneComplete, and OnUpdate moves on to
 * ProcedureWorld once it is set. The routine and the event handlers belong to scope_, which is
 * made on entry and dropped on leaving.
 */
#include "launcher/phases/procedure_change_scene.h"

#include <fmt/format.h>

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "launcher/game.h"
#include "launcher/phases/procedure_world.h"
#include "platform/framework/scenes.h"
#include "platform/framework/sounds.h"
#include "platform/host/host.h"
#include "platform/host/log.h"
#include "services/player_view.h"

namespace kestrune::launcher {

void ProcedureChangeScene::OnEnter(framework::ProcedureMachine&) {
  // The same instance serves every visit, so a flag left true by the last one would send OnUpdate
  // to the world before anything had loaded.
  m_IsChangeSceneComplete = false;
  scope_ = std::make_unique<Scope>();
  scope_->Run(Enter());
}

Task<> ProcedureChangeScene::Enter() {
  const SceneRequest& scene = Game::Current()->Scene();
  // The loading window is awaited, so the old scene stays until the window has opened. A guide id
  // of 3 goes without it; 4 gets it.
  if (scene.SceneType > 0 && services::Player().GuideId() > 3) co_await UIExtension::OpenUIAsync(kLoadingWin);

  framework::Scenes& scenes = GameApp::Scene();
  // The handlers are connected before ChangeScene asks for the load, so a result reported at once
  // is still heard.
  scenes.on_load_success.Connect(
      *scope_, [this](const std::string& name, const std::any& data) { OnLoadSceneSuccess(name, data); });
  scenes.on_load_failure.Connect(
      *scope_, [this](const std::string& name, const std::string& error, const std::any& data) {
        OnLoadSceneFailure(name, error, data);
      });
  scenes.on_load_update.Connect(*scope_,
                                [this](const std::string& name, float progress, const std::any& data) {
                                  OnLoadSceneUpdate(name, progress, data);
                                });

  EventMgr::Dispatch(EventDefine::WorldExit);
  framework::Sounds& sound = GameApp::Sound();
  sound.StopAllLoading();
  sound.StopAllLoaded(2);
  for (const std::string& name : scenes.Loaded()) scenes.Unload(name);
  // A speed left over from the last battle would otherwise carry into the next scene.
  GameApp::Base().Clock().SetGameSpeed(1);
  ChangeScene(scene.SceneType);
}

// The hub sets the flag at once and loads nothing. A type without an asset is logged and leaves
// the flag false, so the phase stays where it is.
void ProcedureChangeScene::ChangeScene(int32_t stype) {
  const int32_t level = Game::Current()->Scene().SelLevelID;
  auto type = static_cast<eSceneType>(stype);
  if (type == eSceneType::Main) {
    m_IsChangeSceneComplete = true;
    return;
  }
  std::string asset = SceneAsset(stype);
  if (asset.empty()) {
    log::Error("No scene for scene type {}", stype);
    return;
  }
  // The level's table is loaded before the scene is asked for, so it is in place when the scene
  // reports success. Relic levels have a table file of their own.
  if (type == eSceneType::Relic) {
    GameApp::Config().LoadRelicLevelData(cfg::RelicLevelTableFile(level));
  } else {
    std::string file = cfg::LevelTableFile(level);
    GameApp::Config().LoadLevelData(file);
    if (type == eSceneType::Battlefield) log::Info("changescene={}", file);
  }
  // The phase passes itself as user data, which Mine later uses to tell this load from others.
  GameApp::Scene().Load(asset, this);
}

std::string ProcedureChangeScene::SceneAsset(int32_t stype) {
  switch (static_cast<eSceneType>(stype)) {
    case eSceneType::Battlefield:
      return "SceneLevel_1";
    case eSceneType::Infinite:
    case eSceneType::MineField:
    case eSceneType::OilField:
      return "SceneLevel_2";
    case eSceneType::Relic:
      return "SceneLevel_3";
    default:
      return "";
  }
}

bool ProcedureChangeScene::Mine(const std::any& user_data) const {
  // The pointer form of any_cast gives null on another type instead of throwing, so events of
  // loads that carry different data are simply passed over.
  auto* owner = std::any_cast<ProcedureChangeScene*>(&user_data);
  return owner && *owner == this;
}

void ProcedureChangeScene::OnLoadSceneSuccess(const std::string&, const std::any& user_data) {
  if (!Mine(user_data)) return;
  m_IsChangeSceneComplete = true;
  EventMgr::Dispatch(EventDefine::SceneChangeAfter, std::string("0"));
}

void ProcedureChangeScene::OnLoadSceneFailure(const std::string& name, const std::string& error,
                                              const std::any& user_data) {
  if (!Mine(user_data)) return;
  // The flag stays false, so OnUpdate does not go on to the world.
  log::Error("Load scene '{}' failure, error message '{}'.", name, error);
}

void ProcedureChangeScene::OnLoadSceneUpdate(const std::string&, float progress, const std::any& user_data) {
  if (Mine(user_data)) EventMgr::Dispatch(EventDefine::Loading, progress);
}

void ProcedureChangeScene::OnUpdate(framework::ProcedureMachine& machine, float, float) {
  if (m_IsChangeSceneComplete) machine.ChangeTo<ProcedureWorld>();
}

void ProcedureChangeScene::OnLeave(framework::ProcedureMachine&, bool) { scope_.reset(); }

}  // namespace kestrune::launcher
