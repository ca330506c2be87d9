/*
 * Builds the game's managers, publishes them through GameApp and hands the procedures over to the
 * game's phases. The constructor wires the members together and registers kinds by name; Init then
 * installs the accessors, builds the simulation and ends in ResetProcedure, which starts the
 * preload. The player models come later, when the preload calls OnTablesLoaded. Much of what is
 * set here is process-wide, so one Game has to be gone before the next is constructed.
 */
#include "launcher/game.h"

#include "battle/objects/effects/effect_scripts.h"
#include "battle/objects/enemies/enemy_objects.h"
#include "battle/objects/relic/space_craft.h"
#include "battle/objects/skills/skill_registry.h"
#include "battle/objects/turrets/turrets.h"
#include "battle/objects/worlds/battle_simulation.h"
#include "battle/objects/worlds/game_services.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "core/app/game_app.h"
#include "core/ui/message_box.h"
#include "launcher/phases/procedure_hot_base.h"
#include "launcher/phases/procedure_preload.h"
#include "platform/host/log.h"
#include "platform/math/random.h"
#include "platform/widgets/interface.h"
#include "ui/battle/battle_windows.h"
#include "ui/club/club_windows.h"
#include "ui/hub/hub_windows.h"
#include "ui/hub/tutorial/tutorial_register.h"
#include "ui/loadout/loadout_windows.h"
#include "ui/loadout/station_windows.h"
#include "ui/modes/mode_settlement_win.h"

namespace kestrune::launcher {

// Members are built in the order the class declares them, which is why mixer_ stands before
// sound_backend_ and archives_ before hooks_ and player_. The archive manager gets a function and
// not a value for the object id, so it reads whatever sdk_ holds at the time of the call.
Game::Game(const GameHost& host)
    : host_(host),
      mixer_(host.silent ? audio::Mixer::Output::Silent : audio::Mixer::Output::Default),
      sound_backend_(mixer_, host.store),
      sound_(sound_backend_),
      forms_(host.ui_root, form_helper_),
      entity_root_(host.stage.NewRoot("Entities")),
      entities_(*entity_root_, entity_helper_),
      scenes_(host.stage),
      config_(host.store.root(), cfg::TableSource::Bundles),
      preload_(host.store),
      store_account_(host.host.DataFolder() / "leaderboards.json"),
      sdk_(store_account_, adverts_, prompts_, host.sdk),
      archives_(host.host.DataFolder(), host.host.GetPrefs(), [this] { return sdk_.ObjectId; }),
      hooks_(archives_),
      player_(archives_) {
  current_ = this;
  // The registries the phases create from by name: phases, worlds, windows.
  RegisterGamePhases();
  battle::RegisterWorldKinds();
  battle::RegisterEffectScripts();
  battle::AddEnemySpawnServices(battle::BattleSimulation::Hooks().spawn);
  battle::RegisterCraftServices();
  battle::RegisterTurrets();
  battle::RegisterSkillObjects();
  hub::RegisterHubWindows();
  club::RegisterClubWindows();
  loadout::RegisterLoadoutWindows();
  RegisterTutorial();
  RegisterBattleWindows();
  RegisterModeWindows();
  // Captures the address of the canvas node itself, not of the GameHost passed in, so it stays
  // good after the constructor returns. Each call builds a throwaway Interface over that root just
  // for the hit test. The destructor clears the hook because the canvas may go after the game.
  battle::WorldBase::OverWindow = [root = &host.ui_root](glm::vec2 p) {
    widgets::Interface probe;
    probe.AddRoot(root);
    return probe.HitTest(p) != nullptr;
  };
  RegisterStationWindows();
  // Progress is saved when the game goes to the background and when it quits.
  host.host.on_pause.Connect(scope_, [this](bool) { archives_.OnApplicationPause(); });
  host.host.on_quit.Connect(scope_, [this] {
    archives_.OnApplicationQuit();
    sdk_.LeaveGame();
  });
}

// Takes things down from the users to the used: phases, simulation, windows and entities go while
// the GameApp accessors still answer, and the global pointers are cleared after that. Clearing the
// pointers earlier would leave the closing code without the managers it calls.
Game::~Game() {
  host_.procedures.Destroy();
  simulation_.reset();
  UIExtension::CloseAll();
  MessageBox::Instance().Reset();
  entities_.HideAll();
  // Closed windows and hidden objects go at the end of the frame: let them go now, while
  // what they point at is still here.
  async::Current().RunFrameEnd();
  UIExtension::Use(nullptr);
  EntityExtension::Use(nullptr);
  EntityExtension::WorldRun = nullptr;
  battle::WorldBase::OverWindow = nullptr;
  services::UsePlayer(nullptr);
  GameApp::Clear();
  // Destroyed on the spot, since the end-of-frame work has already been run above.
  if (entity_root_) entity_root_->DestroyNow();
  current_ = nullptr;
}

// The models part is left unset here because the models need the loaded tables; OnTablesLoaded
// fills it in.
void Game::Init() {
  GameApp::OAID.clear();
  GameAppParts parts;
  parts.base = &host_.host;
  parts.timer = &timer_;
  parts.entity = &entities_;
  parts.procedure = &host_.procedures;
  parts.resource = &host_.store;
  parts.scene = &scenes_;
  parts.sound = &sound_;
  parts.ui = &forms_;
  parts.stage = &host_.stage;
  parts.config = &config_;
  int w = 0, h = 0;
  host_.host.DrawableSize(&w, &h);
  camera_ = std::make_unique<CameraManager>(host_.stage, glm::vec2(w, h));
  camera_->SetLookResolver(&battle::LookAt);
  parts.camera = camera_.get();
  guide_ = std::make_unique<GuideManager>();
  parts.guide = guide_.get();
  parts.preload = &preload_;
  parts.sdk = &sdk_;
  parts.archives = &archives_;
  GameApp::Install(parts);
  // Made after Install, so the accessors already answer while the simulation is being built.
  simulation_ = std::make_unique<battle::BattleSimulation>();
  services::UsePlayer(&player_);
  EntityExtension::WorldRun = [] { return GameApp::IsWorldRun(); };
  log::Info("HotGame init---{}x{}", w, h);
  GameStart();
}

// The helpers come first because the preload phase opens its windows through UIExtension as soon
// as it is entered.
void Game::GameStart() {
  ResetHelper();
  ResetProcedure();
  log::Info("HotGame init---333");
}

void Game::ResetHelper() {
  EntityExtension::Use(&entities_);
  UIExtension::Use(&forms_);
}

// Makes every phase before handing any over. On a failure the procedures are destroyed, the reason
// is logged, and the phases made so far go with the local vector. With the three registered kinds
// the names come as ProcedureChangeScene, ProcedurePreload, ProcedureWorld, so the entrance is
// found on the second pass.
bool Game::ResetProcedure() {
  std::vector<std::unique_ptr<framework::Procedure>> phases;
  framework::Procedure* entrance = nullptr;
  auto fail = [&](const std::string& error) {
    host_.procedures.Destroy();
    log::Error("{}", error);
    return false;
  };
  const GamePhases& registry = GamePhases::Instance();
  for (const std::string& name : GetRuntimeTypeNames(registry)) {
    if (!registry.Contains(name)) return fail(fmt::format("Can not find procedure type '{}'.", name));
    std::unique_ptr<ProcedureHotBase> phase;
    // A constructor that throws leaves phase null, so it ends in the same failure as a registry
    // that returns nothing.
    try {
      phase = registry.Create(name);
    } catch (const std::exception&) {
    }
    if (!phase) return fail(fmt::format("Can not create procedure instance '{}'.", name));
    // Taken before the move below, which empties phase. The object itself does not move, so the
    // raw pointer stays good inside the vector and after Reset takes it over.
    if (name == "ProcedurePreload") entrance = phase.get();
    phases.push_back(std::move(phase));
  }
  if (!entrance) return fail("Entrance procedure is invalid.");
  log::Info("ProcedureEntrance-------------------ProcedurePreload");
  host_.procedures.Reset(std::move(phases), entrance);
  return true;
}

// Makes the models once; a later call returns at once and keeps those already in use. The
// installed parts are read back and installed again with the models added, so the other accessors
// keep their values.
void Game::OnTablesLoaded() {
  if (models_) return;
  models_ = std::make_unique<GameModel>(config_.Tables(), hooks_, math::SharedRandom().Next());
  GameAppParts parts = GameApp::Installed();
  parts.models = models_.get();
  GameApp::Install(parts);
}

void Game::Update(float elapsed, float real_elapsed) {
  timer_.Update();
  sound_.Update();
  forms_.Update(elapsed, real_elapsed);
  // Null until Init has built it. The battle steps before the entities, so the entity pass below
  // follows this frame's simulation.
  if (simulation_) simulation_->Update(elapsed);
  entities_.Update(elapsed, real_elapsed);
}

}  // namespace kestrune::launcher
