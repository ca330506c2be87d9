#pragma once
// The game as the launcher enters it. Main collects the framework's components and creates
// the application's managers into GameApp's accessors, installs the entity and window helpers,
// replaces the launcher's phases by the game's and starts the preload. Destroying the Game
// tears all of it down again, so a process can start and end several games in turn.
#include <filesystem>
#include <memory>

#include "archive/archives_mgr.h"
#include "battle/objects/worlds/battle_simulation.h"
#include "config/config_manager.h"
#include "core/entity/entity_extension.h"
#include "core/timer/timer_component.h"
#include "core/ui/ui_extension.h"
#include "launcher/host_hooks.h"
#include "launcher/phases/scene_request.h"
#include "model/hub/game_model.h"
#include "platform/adverts/local_adverts.h"
#include "platform/audio/mixer.h"
#include "platform/framework/entities.h"
#include "platform/framework/forms.h"
#include "platform/framework/mixer_sounds.h"
#include "platform/framework/procedure.h"
#include "platform/framework/scenes.h"
#include "platform/framework/sounds.h"
#include "platform/host/host.h"
#include "platform/store/local_store.h"
#include "services/camera/camera_manager.h"
#include "services/preload/pre_load_res_manager.h"
#include "services/sdk/sdk_manager.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune::launcher {

// What the program hands the game; all of it outlives the Game.
struct GameHost {
  host::Host& host;
  scene::Stage& stage;
  scene::Node& ui_root;  // the interface's canvas: the window groups go under it
  assets::Store& store;
  framework::Procedures& procedures;
  SdkSettings sdk;
  bool silent = false;  // no sound device is opened
};

class Game {
 public:
  explicit Game(const GameHost& host);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The game being played, or null.
  static Game* Current() { return current_; }

  void Main() { Init(); }
  void Init();
  void GameStart();
  void ResetHelper();
  // False (with the reason logged) when the game's phases cannot be made.
  bool ResetProcedure();

  // The framework components' work of one frame (the phases run with the procedures).
  void Update(float elapsed, float real_elapsed);

  // Once the tables are loaded: the player models can be made.
  void OnTablesLoaded();

  const SceneRequest& Scene() const { return scene_; }
  GameModel* Models() const { return models_.get(); }
  const battle::BattleSimulation* Simulation() const { return simulation_.get(); }
  store::LocalStore& StoreAccount() { return store_account_; }
  adverts::LocalAdverts& AdvertService() { return adverts_; }

 private:
  static inline Game* current_ = nullptr;

  GameHost host_;
  std::unique_ptr<battle::BattleSimulation> simulation_;
  SceneRequest scene_;
  audio::Mixer mixer_;
  framework::MixerSounds sound_backend_;
  framework::Sounds sound_;
  CustomUIFormHelper form_helper_;
  framework::Forms forms_;
  CustomEntityHelper entity_helper_;
  scene::NodeRef entity_root_;
  framework::Entities entities_;
  framework::Scenes scenes_;
  TimerComponent timer_;
  cfg::ConfigManager config_;
  std::unique_ptr<CameraManager> camera_;
  std::unique_ptr<GuideManager> guide_;
  PreLoadResManager preload_;
  store::LocalStore store_account_;
  adverts::LocalAdverts adverts_;
  GamePrompts prompts_;
  SdkManager sdk_;
  archive::ArchivesMgr archives_;
  GameHooks hooks_;
  SavedPlayerView player_;
  std::unique_ptr<GameModel> models_;
  Scope scope_;  // the host's pause and quit notices
};

}  // namespace kestrune::launcher
