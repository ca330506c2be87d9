// kestrune-drive: plays the game from a script, as fast as it can, and says which line failed.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "core/events/event_mgr.h"
#include "core/registry/effect_tally.h"
#include "drive/runner.h"
#include "drive/script.h"
#include "launcher/app.h"
#include "platform/host/options.h"

// Reads the whole script before the game opens, so a syntax error costs no start-up, then runs it
// and stops at the first failing command. Exit code 2 means the script could not be read or
// parsed, 1 that the game did not open or a command failed, 0 that all passed.
int main(int argc, char** argv) {
  using namespace kestrune;
  launcher::Settings settings;
  std::string script_file;
  CLI::App cli{"Plays Kestrune from a script; exits non-zero naming the line that failed", "kestrune-drive"};
  host::AddHostOptions(cli, settings.host);
  cli.add_flag("--debug", settings.debug, "show the development shortcuts");
  cli.add_option("SCRIPT", script_file, "the script, or - for standard input")->required();
  // The macro returns from main itself on --help or bad arguments.
  CLI11_PARSE(cli, argc, argv);

  std::vector<drive::Command> script;
  drive::ScriptError error;
  {
    // Stays unopened when the script is "-"; the parser then reads std::cin.
    std::ifstream file;
    if (script_file != "-") {
      file.open(script_file);
      if (!file) {
        std::fprintf(stderr, "kestrune-drive: cannot read %s\n", script_file.c_str());
        return 2;
      }
    }
    if (!drive::ParseScript(script_file == "-" ? std::cin : file, script, error)) {
      std::fprintf(stderr, "%s:%d: %s\n", script_file.c_str(), error.line, error.what.c_str());
      return 2;
    }
  }

  // Must precede opening the game, which gets a copy of the settings; the runner's random moves
  // use this seed too.
  if (!settings.host.seed) settings.host.seed = 1;

  // The `events` and `effects` lines report every game event raised and every effect shown
  // from the start.
  EventMgr::Table().CountRaises();
  effect_tally::Start();
  std::string why;
  auto app = drive::OpenScriptedGame(settings, &why);
  if (!app) {
    std::fprintf(stderr, "kestrune-drive: %s\n", why.c_str());
    return 1;
  }
  // Declared after the app it refers to, so it is destroyed first.
  drive::Runner runner(*app, *settings.host.seed, std::cout);
  if (!runner.Run(script, error)) {
    std::fprintf(stderr, "%s:%d: %s\n", script_file.c_str(), error.line, error.what.c_str());
    return 1;
  }
  return 0;
}
