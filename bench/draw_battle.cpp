// The game drawing a busy story battle, as a player sees it: the game itself started on a late
// player from the kept saves, into its next story battle with buffs picked automatically, the
// crowd held at 300 or 3,000 enemies, every frame stepped and drawn by the game's own path on the
// software renderer into an offscreen context, at the phone's two sizes.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "crowd.h"
#include "late_battle.h"

namespace {

using namespace kestrune;

void DrawBattle(benchmark::State& state, int width, int height, int enemies) {
  bench::LateBattle battle;
  std::string why;
  if (!battle.Open(width, height, false, why)) return state.SkipWithError(why.c_str());
  launcher::App* app = &battle.app();
  auto* level = dynamic_cast<battle::WorldBattleField*>(GameApp::CurWorld());
  battle::Crowd crowd;
  if (!level || !crowd.Load()) return state.SkipWithError("no story battle");
  ecs::World& sim = *battle::SimulationWorld();
  auto frame = [&] {
    battle::Crowd::KeepShield();
    crowd.Top(sim, *level->m_SqawnManager, enemies);
    app->Frame();
    glFinish();  // count the renderer's work, not only its queueing
  };
  for (int i = 0; i < 3; ++i) frame();
  battle::Crowd::Spread(sim);
  for (int i = 0; i < 20; ++i) frame();
  for (auto _ : state) frame();
  state.counters["enemies"] = double(sim.Query<battle::EnemyComp>().Count());
}

const bool registered = [] {
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
    for (int enemies : {300, 3000})
      benchmark::RegisterBenchmark(("DrawBattle/" + std::to_string(w) + "x" + std::to_string(h) +
                                    "/enemies:" + std::to_string(enemies))
                                       .c_str(),
                                   DrawBattle, w, h, enemies)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime()
          ->MeasureProcessCPUTime()
          ->MinTime(1);
  return true;
}();

}  // namespace
