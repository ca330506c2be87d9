#include "launcher/host_hooks.h"

#include <filesystem>
#include <string_view>

#include <gtest/gtest.h>

#include "battle/bridge/command_help.h"
#include "game_fixture.h"
#include "model/hub/setting_model.h"
#include "platform/host/prefs.h"

namespace kestrune::launcher {
namespace {

// The endless mode's last wave asks the battle for its victory check: one command, posted
// where the battle's other requests go.
TEST(GameHooks, TheLastWavePostsOneVictoryCheck) {
  host::Prefs prefs;
  archive::ArchivesMgr archives(std::filesystem::temp_directory_path() / "kestrune_hooks", prefs,
                                [] { return std::string("player"); });
  GameHooks hooks(archives);
  auto& queue = battle::CommandHelp::Instance();
  const size_t before = queue.Pending().size();
  hooks.CheckVictory();
  ASSERT_EQ(queue.Pending().size(), before + 1);
  battle::CommandBase* posted = queue.Pending().back();
  EXPECT_NE(dynamic_cast<battle::ctoe_CheckVictory*>(posted), nullptr);
  queue.Pending().pop_back();
  queue.Release(*posted);
  // Without a running host there is no screen to answer for.
  EXPECT_EQ(hooks.CurrentScreen().width, 0);
  EXPECT_EQ(hooks.DisplayResolution().width, 0);
}

// The quality switch draws the frames 1080 or 720 pixels across, never wider than the display,
// and scales them into the window, which keeps its size and stays a window.
using testing_support::GameRun;

TEST_F(GameRun, TheGraphicsQualitySetsTheWidthFramesAreDrawnAt) {
  Open();
  Run(0.1);
  host::Host& host = app->Host();
  host::Prefs prefs;
  archive::ArchivesMgr archives(player / "hooks", prefs, [] { return std::string("player"); });
  GameHooks hooks(archives);
  ScreenSize window = hooks.CurrentScreen();
  ASSERT_EQ(window.width, 540);
  // The offscreen driver's display is the window, as a phone's is, not its made-up desktop.
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
    EXPECT_EQ(hooks.DisplayResolution().width, window.width);
  }
  hooks.SetResolution({360, 640}, true);
  EXPECT_EQ(host.RenderWidth(), 360);
  EXPECT_EQ(SDL_GetWindowFlags(host.Window()) & SDL_WINDOW_FULLSCREEN, 0u);
  int w = 0, h = 0;
  SDL_GetWindowSize(host.Window(), &w, &h);
  EXPECT_EQ(glm::ivec2(w, h), glm::ivec2(540, 960));

  GArch::ArchivesData doc;
  SettingModel setting(hooks);
  for (bool high : {true, false}) {
    doc.mutable_msetting()->set_bgrapquality(high);
    setting.Init(doc);
    const int display = hooks.DisplayResolution().width;
    EXPECT_EQ(host.RenderWidth(), std::min(high ? 1080 : 720, display)) << high;
  }
  ASSERT_TRUE(app->Shot(player / "quality.png"));
}

}  // namespace
}  // namespace kestrune::launcher
