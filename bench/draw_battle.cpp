// The game drawing a busy story battle, as a player sees it: the game itself started on a late
// player from the kept saves, into its next story battle with buffs picked automatically, the
// crowd held at 300 or 3,000 enemies, every frame stepped and drawn by the game's own path on the
// software renderer into an offscreen context, at the phone's two sizes, and at the larger with
// the high quality switched off.
// The idle hub of the same player is timed at its own pace.
#include <chrono>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <time.h>

#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "crowd.h"
#include "late_battle.h"
#include "model/hub/game_model.h"
#include "platform/host/host.h"
#include "platform/render/renderer.h"

namespace {

using namespace kestrune;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

void DrawBattle(benchmark::State& state, int width, int height, int enemies, bool low_quality, bool stages) {
  bench::LateBattle game;
  std::string why;
  if (!game.Open(width, height, bench::LateBattle::Mode::Drawn, why)) return state.SkipWithError(why.c_str());
  if (low_quality) {
    // As the settings window does when the player turns the high quality off.
    GameApp::Models().setting.ArchSetting().set_bgrapquality(false);
    GameApp::Models().setting.SetGrapQuality();
  }
  launcher::App* app = &game.app();
  auto* level = dynamic_cast<battle::WorldBattleField*>(GameApp::CurWorld());
  battle::Crowd crowd;
  if (!level || !crowd.Load()) return state.SkipWithError("no story battle");
  ecs::World& sim = *battle::SimulationWorld();
  auto frame = [&] {
    battle::Crowd::KeepShield();
    crowd.Top(sim, *level->m_SqawnManager, enemies);
    // The frame is shown while the next is worked out, as in a game that runs late: the host
    // then waits for the renderer as a window's swap does.
    app->Frame();
  };
  for (int i = 0; i < 3; ++i) frame();
  battle::Crowd::Spread(sim);
  for (int i = 0; i < 20; ++i) frame();
  render::Renderer& renderer = app->Renderer();
  renderer.TimeStages(stages);
  render::StageTimes sum;
  const double cpu_before = ThreadCpuMs();
  for (auto _ : state) {
    frame();
    const render::StageTimes& t = renderer.stats().stages;
    sum.sky += t.sky;
    sum.solids += t.solids;
    sum.shields += t.shields;
    sum.effects += t.effects;
    sum.glow += t.glow;
    sum.interface += t.interface;
  }
  // The game's own thread: the simulation, the scene and the renderer's vertex work and set-up,
  // which the rasteriser's threads wait on.
  state.counters["main_thread_ms"] =
      benchmark::Counter((ThreadCpuMs() - cpu_before) / double(state.iterations()));
  if (stages) {
    const auto n = double(state.iterations());
    for (auto [name, ms] : {std::pair{"sky_ms", sum.sky}, std::pair{"solids_ms", sum.solids},
                            std::pair{"shields_ms", sum.shields}, std::pair{"effects_ms", sum.effects},
                            std::pair{"glow_ms", sum.glow}, std::pair{"interface_ms", sum.interface}})
      state.counters[name] = ms / n;
  }
  state.counters["draw_calls"] = double(renderer.stats().draw_calls);
  state.counters["instances"] = double(renderer.stats().instances);
  state.counters["triangles"] = double(renderer.stats().triangles);
  state.counters["enemies"] = double(sim.Query<battle::EnemyComp>().Count());
  // The width the world is drawn at: the player's quality setting, capped by the window.
  const int drawn = host::Host::Current() ? host::Host::Current()->RenderWidth() : 0;
  state.counters["world_width"] = double(drawn > 0 && drawn < width ? drawn : width);
}

double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

// The hub left alone at the game's own pace: an iteration is a frame, sixty a second while
// something changes and fewer while nothing does, so the processor time over the wall time
// ("cores") is what an idle player's phone keeps busy.
void IdleHub(benchmark::State& state, int width, int height) {
  bench::LateBattle game;
  std::string why;
  if (!game.Open(width, height, bench::LateBattle::Mode::PacedHub, why))
    return state.SkipWithError(why.c_str());
  for (int i = 0; i < 30; ++i) game.app().Frame();
  const int64_t drawn = game.app().DrawnFrames();
  const double cpu_before = ProcessCpuMs();
  const auto wall_before = std::chrono::steady_clock::now();
  for (auto _ : state) game.app().Frame();
  const double wall_ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_before).count();
  state.counters["cores"] = (ProcessCpuMs() - cpu_before) / wall_ms;
  // Frames drawn anew a second: the others only keep what the window shows.
  state.counters["drawn"] =
      benchmark::Counter(double(game.app().DrawnFrames() - drawn), benchmark::Counter::kIsRate);
}

const bool registered = [] {
  struct Case {
    int width, height, enemies;
    bool low_quality;
    bool stages = false;
  };
  // DrawStages draws the same battle waiting for each stage in turn, to show what each costs.
  for (Case c : {Case{540, 960, 300, false}, Case{540, 960, 3000, false}, Case{1080, 1920, 300, false},
                 Case{1080, 1920, 3000, false}, Case{1080, 1920, 300, true}, Case{540, 960, 300, false, true},
                 Case{1080, 1920, 300, false, true}})
    benchmark::RegisterBenchmark(
        (std::string(c.stages ? "DrawStages/" : "DrawBattle/") + std::to_string(c.width) + "x" +
         std::to_string(c.height) + (c.low_quality ? "/low" : "") + "/enemies:" + std::to_string(c.enemies))
            .c_str(),
        DrawBattle, c.width, c.height, c.enemies, c.low_quality, c.stages)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->MinTime(1);
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}})
    benchmark::RegisterBenchmark(("IdleHub/" + std::to_string(w) + "x" + std::to_string(h)).c_str(), IdleHub,
                                 w, h)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->MinTime(3);
  return true;
}();

}  // namespace
