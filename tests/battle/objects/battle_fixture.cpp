/*
 * Sets up a battle on the packed game data and steps it frame by frame. The constructor loads
 * assets and tables, starts a new save, builds the game model from it and installs everything in
 * GameApp before creating the simulation frame and its handlers. Much of this is process-wide
 * state, so fixtures must not overlap, and the destructor unhooks it again. Frame then drives
 * tasks, world, simulation, entities and stage in a fixed order.
 */
#include "battle_fixture.h"

#include <fstream>
#include <sstream>

#include "archive/new_game.h"
#include "battle/bridge/handlers/fire.h"
#include "battle/bridge/handlers/requests.h"
#include "battle/bridge/handlers/spawning.h"
#include "battle/bridge/templates.h"
#include "battle/objects/bullets/bullet_sync.h"
#include "battle/objects/bullets/bullets.h"
#include "battle/objects/effects/effect_scripts.h"
#include "battle/objects/enemies/enemy_objects.h"
#include "battle/objects/entities/entity_factory.h"
#include "battle/objects/turrets/turrets.h"
#include "battle/objects/worlds/battle_simulation.h"
#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/simulation_view.h"
#include "battle/systems/battle_systems.h"
#include "battle/systems/enemies/enemy_systems.h"
#include "core/app/world.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/transform.h"
#include "platform/host/paths.h"
#include "platform/render/components/scene_drawer.h"
#include "platform/scene/template_assets.h"

namespace kestrune::battle::testing_support {

namespace fs = std::filesystem;

// Built from the path this source was compiled under, so it needs the source tree in place.
fs::path BattleFixture::Content() { return fs::path(__FILE__).parent_path() / "../../../content"; }

// The packed data beside the program (or KESTRUNE_DATA), wherever it is started from.
fs::path BattleFixture::Data() {
  // The search runs once and its result is kept. If it throws, the static stays uninitialised and
  // the next call searches again.
  static const fs::path data = [] {
    std::string why;
    fs::path found = host::FindPackedData(&why);
    if (found.empty()) throw std::runtime_error(why);
    return found;
  }();
  return data;
}

// The object's address keeps the temporary folders of fixtures alive in one process apart.
BattleFixture::BattleFixture(bool fullBattle, uint32_t seed)
    : temp(fs::temp_directory_path() /
           ("kestrune_battle_" + std::to_string(reinterpret_cast<uintptr_t>(this)))),
      store(Data()),
      config(Data(), cfg::TableSource::Bundles) {
  store.AddPathPrefix("Assets/Res/HotRes/");
  store.LoadAliases(Data() / "assets.index");
  scene::UseTemplates(store);
  std::vector<render::ContentError> errors;
  // A failed load marks the test as failed, but construction goes on.
  if (!models.LoadFolder(Data() / "models", errors)) ADD_FAILURE() << errors.front().Text();
  render::RegisterRenderComponents(
      [this](const std::string& name) -> const render::Model& { return models.Get(name); });
  scene::RegisterSceneComponents();
  RegisterEffectScripts();

  config.LoadAllTables();
  config.LoadLevelData(cfg::LevelTableFile(101));
  fs::create_directories(temp);
  archives = std::make_unique<archive::ArchivesMgr>(temp, prefs, [] { return std::string("noneid"); });
  // The save must exist before the game model is initialised from it below.
  archives->NewGameData();
  game = std::make_unique<GameModel>(config.Tables(), hooks, seed);
  game->Init(*archives->Data());

  GameAppParts parts;
  parts.config = &config;
  parts.models = game.get();
  parts.archives = archives.get();
  parts.stage = &stage;
  GameApp::Install(parts);

  EntityExtension::Use(&entities);
  // Restarting the serial at a fixed value gives the same ids whatever tests ran before.
  EntityExtension::SetSerialId(10000);
  EntityExtension::WorldRun = [] { return GameApp::IsWorldRun(); };
  EntityFactory::Register();
  RegisterTurrets();

  frame = std::make_unique<SimulationFrame>(sim);
  if (fullBattle) {
    BattleServices services;
    // Read when the system asks, not now, so later changes to the station's shield are seen.
    services.station = [this] {
      return DestroyEntitySystem::Station{game->station.StationId, game->station.GetShield()};
    };
    // The relic craft's parts, when its services were registered before.
    services.flagship_pose = BattleSimulation::Hooks().battle.flagship_pose;
    AddBattleSystems(*frame, std::move(services));
    SpawnServices spawn;
    spawn.flagship = BattleSimulation::Hooks().spawn.flagship;
    AddEnemySpawnServices(spawn);
    RegisterSpawnHandlers(frame->commands(), spawn);
    RegisterRequestHandlers(frame->commands(), {});
    // The services in order: row lookup, muzzle flash setting fixed to on, factory for bullet
    // objects, and an empty gem hook.
    RegisterFireHandlers(frame->commands(),
                         {[this](int id) { return config.Tables().TbBulletData().GetOrDefault(id); },
                          [] { return true; },
                          &CreateBulletObject,
                          {}});
    AddBulletSyncSystem(*frame);
  } else {
    enemies::AddEnemySystems(*frame);
  }
  // The game's own baked templates, as packed.
  fs::path list = Data() / "templates/simulation/spawn_list.xml";
  std::ifstream in(list);
  std::stringstream text;
  text << in.rdbuf();
  spawnList = scene::Template::Parse(list.string(), text.str(), [](const std::string&) {
                return std::string();
              })->Instantiate();
  // The baked templates go into the simulation world, so this has to happen before a test spawns
  // anything from them.
  BakeSpawnList(sim, *spawnList, 4242);
  RegisterSimulationView();
  UseSimulationWorld(&sim, &frame->physics());
}

BattleFixture::~BattleFixture() {
  GameApp::SetCurWorld(nullptr);
  EntityExtension::ClearWorld();
  EntityExtension::Use(nullptr);
  EntityExtension::ClearKinds();
  EntityExtension::WorldRun = nullptr;
  EntityBase::Pool().ClearAll();
  // The command queue is a singleton that outlives the fixture. Leftover commands go back to their
  // pool, and the list is then emptied so that the next test does not receive them.
  for (auto* c : CommandHelp::Instance().Pending()) CommandHelp::Instance().Release(*c);
  CommandHelp::Instance().Pending().clear();
  UseSimulationWorld(nullptr);
  EventMgr::Clear();
  // Runs while the installed parts still exist: members are destroyed only after the destructor
  // body has ended.
  GameApp::Clear();
  fs::remove_all(temp);
}

// Order matters: commands and tasks from earlier are run first, the simulation steps before the
// entity objects and the stage, and frame-end work comes last.
void BattleFixture::Frame(float dt) {
  loop.RunPosted();
  loop.Advance(dt, dt);
  if (world) world->OnUpdate(dt, dt);
  // Switched off, the object side advances alone and the simulation stands still.
  if (runSimulation) frame->Update(dt);
  entities.Update(dt, dt);
  stage.Update(dt);
  stage.LateUpdate(dt);
  loop.RunFrameEnd();
}

uint64_t BattleFixture::DeployShip(int slot, int configId) {
  uint64_t id = game->bag.CreateSpaceShip(configId, 1, 1, 1, {}, {}, {}, true).marchitem().id();
  Save().mutable_mstation()->set_m_spaceships(slot, id);
  // The slot must be written before this call, because Init rebuilds the model from the save.
  game->Init(Save());  // the bag makes its views of the records it holds
  return id;
}

}  // namespace kestrune::battle::testing_support
