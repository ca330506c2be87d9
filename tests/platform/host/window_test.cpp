/*
 * Opens real but hidden windows and checks the GL context, the canvas scale, mouse input and the
 * message given when no display can be had. SDL events pushed by hand reach the input state when
 * the host runs a frame.
 */
#include <cstdio>
#include <cstdlib>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/host/host.h"

namespace kestrune::host {
namespace {

HostOptions Windowed() {
  HostOptions options;
  options.hidden = true;
  options.width = 270;
  options.height = 480;
  options.target_fps = 0;
  char pattern[] = "/tmp/kestrune-window-XXXXXX";
  options.data_dir = mkdtemp(pattern);
  return options;
}

// Runs under SDL_VIDEODRIVER=offscreen, which gives a real ES 3 context without a display.
TEST(Window, OpensWithAnEs3ContextAndSwaps) {
  std::string error;
  auto host = Host::Open(Windowed(), &error);
  ASSERT_TRUE(host) << error;
  EXPECT_FALSE(host->Headless());
  EXPECT_GE(epoxy_gl_version(), 30);
  EXPECT_TRUE(epoxy_is_desktop_gl() == false);
  // 270 pixels across 1080 units give 0.25, and 480 / 0.25 gives the height of 1920.
  EXPECT_FLOAT_EQ(host->Canvas().scale, 0.25f);
  EXPECT_FLOAT_EQ(host->Canvas().height, 1920);
  int frames = 0;
  for (int i = 0; i < 3; ++i)
    host->Frame([&](const FrameTime&) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      ++frames;
    });
  EXPECT_EQ(frames, 3);
}

TEST(Window, MouseEventsArriveInCanvasUnits) {
  std::string error;
  auto host = Host::Open(Windowed(), &error);
  ASSERT_TRUE(host) << error;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  // At scale 0.25, x 135 becomes 540; y 480 is the window's bottom edge, which is 0 in canvas
  // units.
  e.button.x = 135;
  e.button.y = 480;
  SDL_PushEvent(&e);
  host->Frame([](const FrameTime&) {});
  auto& in = host->GetInput();
  ASSERT_EQ(in.Events().size(), 1u);
  EXPECT_TRUE(in.PointerPressed());
  EXPECT_FLOAT_EQ(in.PointerPosition().x, 540);
  EXPECT_FLOAT_EQ(in.PointerPosition().y, 0);
}

void OpenWithoutADisplay() {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  auto host = Host::Open(Windowed(), &error);
  std::fprintf(stderr, "%s|%s", host ? "opened" : "failed", error.c_str());
  // The exit code carries a second check: 1 for a message on a single line, 2 if it contains a
  // line break.
  std::exit(error.find('\n') == std::string::npos ? 1 : 2);
}

// In a fresh process, since video stays open once a window has been made.
TEST(Window, NoDisplaySaysWhatToDo) {
  // This style runs the test program anew for the child, so the changed driver variable stays out
  // of the other tests.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(OpenWithoutADisplay(), testing::ExitedWithCode(1),
              "failed.*no display.*SDL_VIDEODRIVER=offscreen");
}

}  // namespace
}  // namespace kestrune::host
