#pragma once
// The whole program on a simulated clock, drawn offscreen and never shown, with a fresh player
// folder: a test plays the real start-up and can tear it down and start it again.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/app.h"
#include "platform/host/log.h"

namespace kestrune::testing_support {

struct GameRun : testing::Test {
  std::filesystem::path player = std::filesystem::temp_directory_path() /
                                 ("kestrune_game_" + std::to_string(reinterpret_cast<uintptr_t>(this)));
  std::unique_ptr<launcher::App> app;
  std::vector<std::string> errors;
  log::Sink previous;

  GameRun() {
    previous = log::SetSink([this](log::Level level, std::string_view text) {
      if (level == log::Level::Error) errors.emplace_back(text);
    });
  }
  ~GameRun() override {
    app.reset();
    log::SetSink(std::move(previous));
    std::filesystem::remove_all(player);
  }
  void Open() {
    launcher::Settings settings;
    settings.offline = true;
    settings.host.simulated = true;
    settings.host.hidden = true;
    settings.host.width = 540;
    settings.host.height = 960;
    settings.host.seed = 1;
    settings.host.data_dir = player;
    std::string why;
    app = launcher::App::Open(settings, &why);
    ASSERT_TRUE(app) << why;
    app->SetDrawEveryFrame(false);
  }
  // Frames for that much simulated time.
  void Run(double seconds) {
    const double step = app->Host().Clock().TargetFrameSeconds();
    for (double t = 0; t < seconds - 1e-9; t += step) ASSERT_TRUE(app->Frame());
  }
  // Frames until `done` holds, at most `seconds` of them.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    const double step = app->Host().Clock().TargetFrameSeconds();
    for (double t = 0; t < seconds; t += step) {
      if (done()) return true;
      if (!app->Frame()) return false;
    }
    return done();
  }
  bool Logged(std::string_view part) const {
    for (auto& e : errors)
      if (e.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace kestrune::testing_support
