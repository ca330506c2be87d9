/*
 * Drives the frame clock on its own and then through a host without a window, covering game speed,
 * stalls, pausing, quitting, errors and the wall clock. The simulated host moves time by a fixed
 * step per frame, so waits and totals can be checked without real delays. Work posted to the
 * host's loop runs around the frame callback, and the tests record what ran and when.
 */
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/host/log.h"

namespace kestrune::host {
namespace {

std::filesystem::path TempFolder() {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/kestrune-host-XXXXXX";
  return mkdtemp(pattern);
}

std::unique_ptr<Host> Simulated(int fps = 50) {
  HostOptions options;
  options.headless = true;
  options.simulated = true;
  // The rate sets the simulated step: 50 gives frames of 0.02 s, 10 gives 0.1 s.
  options.target_fps = fps;
  options.seed = 7;
  options.data_dir = TempFolder();
  std::string error;
  auto host = Host::Open(options, &error);
  EXPECT_TRUE(host) << error;
  return host;
}

TEST(FrameClock, GameSpeedScalesGameTimeOnly) {
  FrameClock clock;
  clock.Step(0.1);
  clock.SetGameSpeed(2);
  auto t = clock.Step(0.1);
  EXPECT_DOUBLE_EQ(t.delta, 0.2);
  EXPECT_DOUBLE_EQ(t.unscaled_delta, 0.1);
  // The first step adds 0.1 at normal speed and the second 0.2 at double speed.
  EXPECT_DOUBLE_EQ(t.time, 0.3);
  clock.SetGameSpeed(0);
  t = clock.Step(0.1);
  EXPECT_DOUBLE_EQ(t.delta, 0);
  EXPECT_DOUBLE_EQ(t.time, 0.3);  // game time stops
  EXPECT_NEAR(t.unscaled_time, 0.3, 1e-12);
  EXPECT_NEAR(t.real_time, 0.3, 1e-12);  // real time goes on
  EXPECT_EQ(t.frame, 3);
}

TEST(FrameClock, StallIsCappedButRealTimeCountsIt) {
  FrameClock clock;
  auto t = clock.Step(5.0);
  // The step handed to the game is limited to kMaxStep, while real_time takes in the whole five
  // seconds.
  EXPECT_DOUBLE_EQ(t.unscaled_delta, FrameClock::kMaxStep);
  EXPECT_DOUBLE_EQ(t.real_time, 5.0);
  // A negative speed is raised to 0, so game time cannot run backwards.
  clock.SetGameSpeed(-1);
  EXPECT_EQ(clock.GameSpeed(), 0);
}

TEST(Host, SimulatedFramesDriveTheLoopInOrder) {
  auto host = Simulated(50);
  std::vector<std::string> order;
  auto& loop = async::Current();
  EXPECT_EQ(&loop, &host->Loop());
  loop.Post([&] { order.push_back("posted"); });
  loop.AtFrameEnd([&] { order.push_back("end"); });
  // At 0.02 s a frame, game time reaches 0.02, 0.04 and then 0.06, so this wait is over in the
  // third frame.
  loop.AfterGameTime(0.05, [&] { order.push_back("game wait"); });
  host->Frame([&](const FrameTime& t) {
    order.push_back("frame");
    EXPECT_DOUBLE_EQ(t.unscaled_delta, 0.02);
  });
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "frame", "end"}));
  host->Frame(nullptr);
  host->Frame(nullptr);
  EXPECT_EQ(order.back(), "game wait");
}

TEST(Host, SpeedZeroHoldsGameWaitsButNotRealWaits) {
  auto host = Simulated(10);
  host->Clock().SetGameSpeed(0);
  bool game = false, real = false;
  host->Loop().AfterGameTime(0.1, [&] { game = true; });
  host->Loop().AfterRealTime(0.1, [&] { real = true; });
  // Five frames of 0.1 s are ample for the real wait, while game time stays at 0.
  for (int i = 0; i < 5; ++i) host->Frame(nullptr);
  EXPECT_FALSE(game);
  EXPECT_TRUE(real);
  EXPECT_DOUBLE_EQ(host->Clock().Now().time, 0);
}

TEST(Host, AnErrorInTheFrameIsLoggedAndTheLoopGoesOn) {
  auto host = Simulated();
  int errors = log::ErrorCount();
  bool ended = false;
  host->Loop().Post([] { throw std::runtime_error("posted"); });
  host->Loop().AtFrameEnd([&] { ended = true; });
  EXPECT_TRUE(host->Frame([](const FrameTime&) { throw std::runtime_error("boom"); }));
  EXPECT_TRUE(ended);
  // One error comes from the posted task and one from the frame callback; each is logged by
  // itself, and the frame end still runs.
  EXPECT_EQ(log::ErrorCount(), errors + 2);
  EXPECT_TRUE(host->Frame(nullptr));
}

TEST(Host, PauseStopsGameFramesWhileRealAndWallTimeGoOn) {
  auto host = Simulated(10);
  std::vector<bool> heard;
  auto c = host->on_pause.Connect([&](bool p) { heard.push_back(p); });
  // Leaves a pointer down with no matching release, so that pausing has a press to let go.
  host->GetInput().Push(InputEvent::Pointer(InputKind::PointerDown, {5, 5}));
  host->SetPaused(true);
  EXPECT_FALSE(host->GetInput().PointerHeld());  // a press does not outlive the focus
  double wall = Wall().Now();
  int frames = 0;
  for (int i = 0; i < 3; ++i) host->Frame([&](const FrameTime&) { ++frames; });
  EXPECT_EQ(frames, 0);
  // Three paused frames of 0.1 s still move the wall clock by 0.3.
  EXPECT_NEAR(Wall().Now() - wall, 0.3, 1e-6);
  host->SetPaused(false);
  host->Frame([&](const FrameTime&) { ++frames; });
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // Only the one frame after the pause counts here; the three paused ones add nothing.
  EXPECT_NEAR(host->Clock().Now().unscaled_time, 0.1, 1e-9);
}

TEST(Host, QuitAndTerminateTakeEffectBetweenFrames) {
  // Zero stands for a quit asked for through the host; the other values are raised as signals.
  for (int by_signal : {0, SIGTERM, SIGINT}) {
    auto host = Simulated();
    int quits = 0, frames = 0;
    auto c = host->on_quit.Connect([&] { ++quits; });
    EXPECT_TRUE(host->Frame([&](const FrameTime&) {
      ++frames;
      if (by_signal)
        std::raise(by_signal);
      else
        host->RequestQuit();
    }));
    // The frame that asked for the quit still completed and returned true. From here on the
    // callback is not run, and the second refused frame does not announce the quit again.
    EXPECT_FALSE(host->Frame([&](const FrameTime&) { ++frames; }));
    EXPECT_FALSE(host->Frame(nullptr));
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(quits, 1);
  }
}

TEST(WallClock, TestsSetAndSkipItAndItFollowsRealTime) {
  auto host = Simulated(10);
  Wall().Set(1'000'000);
  Wall().SetUtcOffset(8 * 3600);
  host->Frame(nullptr);
  EXPECT_NEAR(Wall().Now(), 1'000'000.1, 1e-6);
  Wall().Skip(3600);
  EXPECT_NEAR(Wall().LocalNow(), 1'000'000.1 + 3600 + 8 * 3600, 1e-6);
  // 1,000,000.1 s plus the skipped 3600 s, in milliseconds; the UTC offset only enters LocalNow.
  EXPECT_EQ(Wall().NowMillis(), 1'003'600'100);
}

TEST(Host, HeadlessCanvasTakesTheGivenSize) {
  HostOptions options;
  options.headless = true;
  options.width = 540;
  options.height = 1170;
  options.data_dir = TempFolder();
  auto host = Host::Open(options, nullptr);
  ASSERT_TRUE(host);
  // A width of 540 pixels maps to 1080 units, a scale of 0.5, so 1170 pixels become 2340 units.
  EXPECT_FLOAT_EQ(host->Canvas().height, 2340);
}

TEST(Host, HeadlessHostFindsItsFolders) {
  auto host = Simulated();
  EXPECT_TRUE(std::filesystem::is_directory(host->DataFolder()));
  EXPECT_TRUE(std::filesystem::is_directory(host->CacheFolder()));
  EXPECT_TRUE(host->Headless());
  EXPECT_TRUE(std::filesystem::is_directory(host->PackedFolder()));
  EXPECT_TRUE(host->OpenUrl("https://example.invalid/terms"));  // logged, no browser
  host->GetPrefs().Set("k", "v");
  EXPECT_TRUE(host->GetPrefs().Save());
  EXPECT_TRUE(std::filesystem::exists(host->DataFolder() / "prefs.json"));
}

}  // namespace
}  // namespace kestrune::host
