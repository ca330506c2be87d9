// Scripted play against real time: the late player's next story battle played by the script
// driver's own steps, as kestrune-drive plays it (simulated clock, nothing drawn), with the
// battle left to itself: the waves of the level, the station's turrets and the skills cast
// automatically. Each iteration lets one game second pass; `x_real_time` is game seconds per
// wall second. The second argument is the number of workers the game may use.
#include <chrono>

#include <benchmark/benchmark.h>

#include "battle/bridge/components/enemies.h"
#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "core/app/game_app.h"
#include "late_battle.h"
#include "platform/ecs/query.h"
#include "platform/jobs/jobs.h"

namespace {

using namespace kestrune;

constexpr int kGameSeconds = 120;

void ScriptedPlay(benchmark::State& state) {
  jobs::ScopedWorkers workers(int(state.range(0)));
  bench::LateBattle battle;
  std::string why;
  if (!battle.Open(540, 960, bench::LateBattle::Mode::Scripted, why)) return state.SkipWithError(why.c_str());
  int enemies = 0, in_battle = 0;
  double wall = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    try {
      battle.runner().Pass(1.0);
    } catch (...) {
      return state.SkipWithError("the game failed while the battle played");
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!dynamic_cast<battle::WorldBattleField*>(GameApp::CurWorld())) continue;
    ++in_battle;
    if (ecs::World* sim = battle::SimulationWorld())
      enemies =
          std::max(enemies, int(sim->Query<battle::EnemyComp>().Without<battle::EnemyDeadComp>().Count()));
  }
  state.counters["x_real_time"] = double(state.iterations()) / wall;
  state.counters["battle_s"] = in_battle;  // game seconds the battle was still on
  state.counters["most_enemies"] = enemies;
}
BENCHMARK(ScriptedPlay)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(8)
    ->Iterations(kGameSeconds)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
