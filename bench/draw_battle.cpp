// The game drawing a busy story battle, as a player sees it: the game itself started on a late
// player from the kept saves, into its next story battle with buffs picked automatically, the
// crowd held at 300 or 3,000 enemies, every frame stepped and drawn by the game's own path on the
// software renderer into an offscreen context, at the phone's two sizes.
// The idle hub of the same player is timed at its own pace.
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "crowd.h"
#include "drive/runner.h"
#include "drive/script.h"
#include "launcher/app.h"
#include "platform/host/host.h"
#include "platform/host/log.h"

namespace {

using namespace kestrune;
namespace fs = std::filesystem;

constexpr const char* kIntoHub = R"(
wait-for StartWin/Button_Start
tap StartWin/Button_Start
wait-for MainWin 60
wait-gone StartWin
wait 1
)";

constexpr const char* kIntoBattle = R"(
tap BattlefieldWin/BtnSetting
wait 1
tap SettingWin/AutoSelSkill/ShowToggle
wait 1
tap SettingWin/Button_Close
wait-gone SettingWin
tap BattlefieldWin/Btn_Start
wait-for BattlefieldHud 30
wait-gone LoadingWin 30
wait 1
)";

// The game started on a copy of the late player, led by a script; null after a skip.
struct Game {
  fs::path data;
  std::unique_ptr<launcher::App> app;
  ~Game() {
    app.reset();
    fs::remove_all(data);
  }
};

std::unique_ptr<Game> Open(benchmark::State& state, int width, int height, bool simulated,
                           const std::string& script_text) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto game = std::make_unique<Game>();
  game->data = fs::temp_directory_path() / ("kestrune-draw-" + std::to_string(getpid()));
  fs::remove_all(game->data);
  fs::copy(fs::path(KESTRUNE_SOURCE_DIR) / "tests/scenarios/saves/late", game->data,
           fs::copy_options::recursive);
  launcher::Settings settings;
  settings.offline = true;
  settings.host.simulated = simulated;
  settings.host.width = width;
  settings.host.height = height;
  settings.host.data_dir = game->data;
  settings.host.seed = 1;
  // A full crowd may log spawn errors; those of the size drawn before are not this one's.
  log::ResetErrorCount();
  std::string why;
  game->app = launcher::App::Open(settings, &why);
  if (!game->app) {
    state.SkipWithError(why.c_str());
    return nullptr;
  }
  std::ostringstream quiet;
  drive::Runner runner(*game->app, 1, quiet);
  std::istringstream text(script_text);
  std::vector<drive::Command> script;
  drive::ScriptError error;
  if (!drive::ParseScript(text, script, error) || !runner.Run(script, error)) {
    state.SkipWithError(("script: " + error.what).c_str());
    return nullptr;
  }
  // The high quality setting caps its width to the display's, and the offscreen driver reports
  // a display narrower than a phone; on a real phone of this size the world is drawn at its
  // full width.
  if (host::Host* host = host::Host::Current()) host->SetRenderWidth(width);
  return game;
}

void DrawBattle(benchmark::State& state, int width, int height, int enemies) {
  auto game = Open(state, width, height, true, std::string(kIntoHub) + kIntoBattle);
  if (!game) return;
  launcher::App* app = game->app.get();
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

// The hub left alone at the game's own pace of sixty frames a second: an iteration is a frame,
// so the processor time over the wall time is the cores an idle player's phone keeps busy.
void IdleHub(benchmark::State& state, int width, int height) {
  auto game = Open(state, width, height, false, kIntoHub);
  if (!game) return;
  for (int i = 0; i < 30; ++i) game->app->Frame();
  for (auto _ : state) game->app->Frame();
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
