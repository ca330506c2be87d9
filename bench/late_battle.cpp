/*
 * Starts the game on a throwaway copy of a saved player and steers it by script text to the point
 * where a benchmark can take over. Open prepares the copy, the app and the runner in that order,
 * then plays kIntoHub, followed by kIntoBattle unless the mode is PacedHub.
 */
#include "late_battle.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "drive/script.h"
#include "platform/host/host.h"
#include "platform/host/log.h"

namespace kestrune::bench {
namespace {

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

}  // namespace

LateBattle::~LateBattle() {
  // The app must be gone before its data directory is deleted. Left to themselves, the members
  // would be destroyed only after this body.
  runner_.reset();
  app_.reset();
  if (!data_.empty()) fs::remove_all(data_);
}

bool LateBattle::Open(int width, int height, Mode mode, std::string& why) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The process id keeps parallel runs apart, but two instances in one process would share this
  // directory.
  const fs::path data = fs::temp_directory_path() / ("kestrune-bench-" + std::to_string(getpid()));
  fs::remove_all(data);
  // A failed copy throws instead of returning false through why.
  fs::copy(fs::path(KESTRUNE_SOURCE_DIR) / "tests/scenarios/saves/late", data, fs::copy_options::recursive);
  data_ = data.string();
  // A benchmark run before this one may have logged errors of its own (a crowd topped up past
  // the level's count); this game's start and walk into the battle count only their own.
  log::ResetErrorCount();
  launcher::Settings settings;
  settings.host.width = width;
  settings.host.height = height;
  settings.host.data_dir = data;
  settings.host.seed = 1;
  if (mode == Mode::Scripted) {
    app_ = drive::OpenScriptedGame(settings, &why);
  } else {
    settings.offline = true;
    settings.host.simulated = mode == Mode::Drawn;
    app_ = launcher::App::Open(settings, &why);
  }
  if (!app_) return false;
  runner_ = std::make_unique<drive::Runner>(*app_, 1, quiet_);
  std::istringstream text(std::string(kIntoHub) + (mode == Mode::PacedHub ? "" : kIntoBattle));
  std::vector<drive::Command> script;
  drive::ScriptError error;
  // A script that does not parse is never run.
  if (!drive::ParseScript(text, script, error) || !runner_->Run(script, error)) {
    why = "into the game: " + error.what;
    return false;
  }
  return true;
}

}  // namespace kestrune::bench
