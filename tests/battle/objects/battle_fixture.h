#pragma once
// A headless battle: the game's tables, templates and models, a new game's save, the player
// models, the battle-object registry on a stage, and the simulation with its enemy systems.
// Nothing is drawn.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "archive/archives_mgr.h"
#include "battle/bridge/simulation_frame.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/entity/entity_extension.h"
#include "model/hub/game_model.h"
#include "platform/assets/store.h"
#include "platform/async/loop.h"
#include "platform/ecs/world.h"
#include "platform/framework/entities.h"
#include "platform/host/prefs.h"
#include "platform/render/model.h"
#include "platform/scene/node.h"

namespace kestrune::battle::testing_support {

// Answers the models' few questions of the game.
class QuietHooks : public ModelHooks {
 public:
  void ShowTip(const std::string&) override {}
  void SaveGameData() override {}
  void AddLingqi(int32_t) override {}
  void RefreshHangUpMaxNum() override {}
  double RealTimeSinceStartup() const override { return 0; }
  int64_t LocalUtcOffset(int64_t) const override { return 8 * 3600; }
};

class BattleFixture : public ::testing::Test {
 public:
  static std::filesystem::path Content();
  static std::filesystem::path Data();

  // With `fullBattle` the simulation runs every battle system and command handler, as in the
  // game; without, only the enemies' systems. `seed` seeds the player models' draws.
  explicit BattleFixture(bool fullBattle = false, uint32_t seed = 7);
  ~BattleFixture() override;

  // One game frame: posted work, the simulation, the registry's objects, the stage, frame end.
  void Frame(float dt = 0.02f);
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) Frame(dt);
  }
  // Frames until `done` holds, at most `limit`; whether it held.
  template <class F>
  bool FramesUntil(F&& done, int limit = 500, float dt = 0.02f) {
    for (int i = 0; i < limit && !done(); ++i) Frame(dt);
    return done();
  }
  GArch::ArchivesData& Save() { return *archives->Data(); }
  // Puts a new ship of config `configId` from the bag into ship slot `slot`; its bag id.
  uint64_t DeployShip(int slot, int configId);
  // The commands posted and not yet run, of one class.
  template <class C>
  std::vector<C*> Pending() {
    std::vector<C*> out;
    for (auto* c : CommandHelp::Instance().Pending())
      if (auto* typed = dynamic_cast<C*>(c)) out.push_back(typed);
    return out;
  }

  std::filesystem::path temp;
  async::Loop loop;
  async::LoopOverride useLoop{loop};
  assets::Store store;
  assets::StoreOverride useStore{store};
  render::ModelLibrary models;
  scene::Stage stage;
  CustomEntityHelper helper;
  framework::Entities entities{*stage.NewRoot("Entities"), helper};
  cfg::ConfigManager config;
  host::Prefs prefs;
  std::unique_ptr<archive::ArchivesMgr> archives;
  QuietHooks hooks;
  std::unique_ptr<GameModel> game;
  ecs::World sim;
  std::shared_ptr<scene::Node> spawnList;  // the baked templates' source
  std::unique_ptr<SimulationFrame> frame;
  kestrune::World* world = nullptr;  // the world under test, when one is current
  bool runSimulation = true;
};

}  // namespace kestrune::battle::testing_support
