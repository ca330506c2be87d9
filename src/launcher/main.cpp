// The game: reads the command line, opens the window and plays until the player closes it.
#include <cstdio>

#include <CLI/CLI.hpp>

#include "launcher/app.h"
#include "platform/host/log.h"

int main(int argc, char** argv) {
  using namespace kestrune;
  launcher::Settings settings;
  CLI::App cli{"Kestrune: defend the station against waves of ships", "kestrune"};
  launcher::AddSettingsOptions(cli, settings);
  CLI11_PARSE(cli, argc, argv);

  std::string error;
  auto app = launcher::App::Open(settings, &error);
  if (!app) {
    std::fprintf(stderr, "kestrune: %s\n", error.c_str());
    return 1;
  }
  app->Run();
  return 0;
}
