// The game: reads the command line, opens the window and plays until the player closes it.
#include <cstdio>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>
#include <SDL.h>

#include "launcher/app.h"
#include "platform/host/files.h"
#include "platform/host/log.h"

namespace {
constexpr std::string_view kAlreadyRunning =
    "游戏已经在运行了。\n同一个存档文件夹只能打开一个游戏，请回到已打开的游戏窗口。";
}  // namespace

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
    // A second start on the same player folder is not a fault: the player is told where the
    // game already runs, and this one leaves without touching the folder.
    if (error.starts_with(host::kFolderInUse)) {
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "星枢守望", std::string(kAlreadyRunning).c_str(),
                               nullptr);
      return 0;
    }
    return 1;
  }
  app->Run();
  return 0;
}
