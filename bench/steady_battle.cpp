// A story battle held at a steady crowd: level 1503's waves, made by the level's own spawn
// commands from the tables (speeds, hit points, attacks), fly at the station; a full station's
// turrets fire from the tables, the skills on the bar are cast automatically, the
// enemies shoot, are hit and die, and each frame the dead are replaced so that N stay alive.
// The station's shield is kept up so the battle never ends. `workers:W` is the number of workers
// the simulation may use.
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "archive/new_game.h"
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/handlers/skills.h"
#include "battle/objects/skills/skill_registry.h"
#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/spawn_manager.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "battle_fixture.h"
#include "config/config_manager.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "crowd.h"
#include "platform/ecs/query.h"
#include "platform/jobs/jobs.h"
#include "platform/math/random.h"

namespace {

using namespace kestrune;
using namespace kestrune::battle;

constexpr int kLevel = 1503;
constexpr float kStep = 0.02f;  // the battle's 50 frames a second

class SteadyBattleRun : public testing_support::BattleFixture {
 public:
  SteadyBattleRun() : BattleFixture(true) {
    GameAppParts parts = GameApp::Installed();
    parts.timer = &timers;
    GameApp::Install(parts);
    RegisterWorldKinds();
    RegisterSkillObjects();
    RegisterSkillHandlers(frame->commands(),
                          {[this](int id) { return game->skills.GetSkillItem(id).get(); }, {}});
    Save().mutable_mguide()->set_curguideid(1000);  // past the tutorial
    Save().mutable_msetting()->set_bautoskill(true);
    frame->commands().read_templates = ReadEntityTemplates;
    config.LoadLevelData(cfg::LevelTableFile(kLevel));
    // A late station: every turret slot filled, the kinds of the table in turn, strong.
    const auto& kinds = config.Tables().TbTurretData().DataList();
    for (int row = 0, k = 0; row < archive::kMaxTurretRow; ++row)
      for (int col = 0; col < archive::kMaxTurretColumn; ++col, ++k) {
        uint64_t id = game->bag.CreateTurret(kinds[size_t(k) % kinds.size()].Id, 1, 100, 7).id();
        Save().mutable_mstation()->mutable_m_turrets(row)->set_arrval(col, id);
      }
    game->Init(Save());
    game->skills.AddSkill_706();
    for (int id = 301; id <= 310; ++id) game->skills.Acquire(id, false);
    for (int slot = 0; slot < 3; ++slot) game->skills.ChangeBattleSkill(301 + slot * 4, slot);
    Listen(s, EventDefine::UI_BtnPlay, [this] { ++playCalls; });
  }
  void TestBody() override {}

  bool Begin() {
    // The turrets' aim and the looks draw from the shared sources: seeded here, every case plays
    // the same battle whatever ran before it in the process.
    math::SharedRandom().Seed(7);
    math::LooksRandom().Seed(8);
    owned = WorldKinds::Instance().Create(WorldBattleField::SceneType);
    level = dynamic_cast<WorldBattleField*>(owned.get());
    world = level;
    GameApp::SetCurWorld(level);
    EventMgr::Dispatch(EventDefine::WorldEnter);
    if (!FramesUntil([&] { return playCalls > 0; }, 300, 0.05f)) return false;
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
    return crowd.Load();
  }

  void Step(int n) {
    Crowd::KeepShield();
    crowd.Top(sim, *level->m_SqawnManager, n);
    clockMs += 20;
    timers.Update();
    game->role.RefreshLingLi();
    Frame(kStep);
  }

  int64_t clockMs = 0;
  TimerComponent timers{[this] { return clockMs; }};
  std::unique_ptr<kestrune::World> owned;
  WorldBattleField* level = nullptr;
  Crowd crowd;
  int playCalls = 0;
  Scope s;
};

void SteadyBattle(benchmark::State& state, int n, int workers_used) {
  jobs::ScopedWorkers workers(workers_used);
  auto run = std::make_unique<SteadyBattleRun>();
  if (!run->Begin()) {
    state.SkipWithError("the battle did not begin");
    return;
  }
  for (int i = 0; i < 3; ++i) run->Step(n);
  Crowd::Spread(run->sim);
  for (int i = 0; i < 100; ++i) run->Step(n);  // the crowd settles
  const int64_t before = run->crowd.spawned;
  for (auto _ : state) run->Step(n);
  // Enemies that died or broke through and were replaced.
  state.counters["replaced/s"] = double(run->crowd.spawned - before) / (double(state.iterations()) * kStep);
  int bullets = 0;
  run->sim.Query<LifeTimeComp>().ForEach([&](LifeTimeComp&) { ++bullets; });
  state.counters["timed_objects"] = bullets;
  int alive = 0;
  run->sim.Query<EnemyComp>().Without<EnemyDeadComp>().ForEach([&](EnemyComp&) { ++alive; });
  state.counters["alive"] = alive;
  EventMgr::Dispatch(EventDefine::WorldExit);
}
// A set number of frames for each crowd, so that one worker and eight time the same frames of the
// same battle: a battle left to run longer gets heavier as its bullets and hits pile up.
const bool registered = [] {
  for (auto [enemies, frames] : {std::pair{1000, 3000}, std::pair{10000, 1000}, std::pair{100000, 300}})
    for (int workers : {1, 8})
      benchmark::RegisterBenchmark(
          ("SteadyBattle/" + std::to_string(enemies) + "/workers:" + std::to_string(workers)).c_str(),
          SteadyBattle, enemies, workers)
          ->Iterations(frames)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MeasureProcessCPUTime();
  return true;
}();

}  // namespace
