// Needs a real X11 display; tests/platform/host/x11_test.sh runs it under a virtual one, and
// elsewhere it skips.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "platform/host/host.h"

namespace kestrune::host {
namespace {

constexpr int kW = 64, kH = 48;

struct Grab {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB, rows from the top
  uint32_t At(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

// The window as the display shows it, through xwd's dump format.
Grab GrabWindow(const std::string& title) {
  Grab g;
  std::string command = "xwd -silent -name '" + title + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return g;
  std::vector<uint8_t> d;
  uint8_t buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) d.insert(d.end(), buffer, buffer + n);
  pclose(pipe);
  if (d.size() < 100) return g;
  auto field = [&](int i) {
    const uint8_t* p = &d[static_cast<size_t>(i) * 4];
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  };
  const uint32_t header = field(0), width = field(4), height = field(5), lsb_first = field(7) == 0,
                 bits = field(11), line = field(12), colours = field(19);
  const size_t start = header + colours * 12, bytes = bits / 8;
  if (bytes < 3 || d.size() < start + line * height) return g;
  g.width = static_cast<int>(width);
  g.height = static_cast<int>(height);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = &d[start + y * line + x * bytes];
      uint32_t v = 0;
      for (size_t b = 0; b < bytes; ++b) v |= uint32_t(p[lsb_first ? b : bytes - 1 - b]) << (8 * b);
      g.rgb.push_back(v & 0xffffff);
    }
  return g;
}

void Fill(float r, float g, float b, const SDL_Rect* part = nullptr) {
  if (part) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(part->x, part->y, part->w, part->h);
  }
  glClearColor(r, g, b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

TEST(WindowPart, ShowsOnlyTheChangedPartWhereItLiesAndSwapsStillShowTheWhole) {
  HostOptions options;
  options.width = kW;
  options.height = kH;
  options.target_fps = 0;
  options.title = "Kestrune window part";
  char pattern[] = "/tmp/kestrune-window-part-XXXXXX";
  options.data_dir = mkdtemp(pattern);
  std::string error;
  auto host = Host::Open(options, &error);
  ASSERT_TRUE(host) << error;
  if (std::string_view(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "needs an X11 display";
  ASSERT_TRUE(host->BackBufferKept());
  auto frame = [&](const std::function<void()>& draw) { host->Frame([&](const FrameTime&) { draw(); }); };
  // Until the window is mapped a swap shows nothing.
  for (int i = 0; i < 10; ++i) {
    frame([] { Fill(1, 0, 0); });
    SDL_Delay(30);
  }
  // From the bottom left, as GL counts: rows 40 to 45 from the window's top.
  const SDL_Rect part{4, 2, 10, 6};
  frame([&] {
    Fill(0, 1, 0, &part);
    host->ChangedOnly(part);
  });
  // With no frame rate to keep, each frame runs late and is shown while the next is worked out.
  host->ShowDrawn();
  Grab shown = GrabWindow(options.title);
  ASSERT_EQ(shown.width, kW);
  ASSERT_EQ(shown.height, kH);
  struct Probe {
    int x, y;
    uint32_t rgb;
  };
  for (Probe p :
       {Probe{4, 40, 0x00ff00}, Probe{13, 45, 0x00ff00}, Probe{3, 40, 0xff0000}, Probe{4, 39, 0xff0000},
        Probe{14, 45, 0xff0000}, Probe{4, 46, 0xff0000}, Probe{40, 10, 0xff0000}})
    EXPECT_EQ(shown.At(p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;

  // The back buffer held the whole picture all along: a swap shows it, the part included.
  const SDL_Rect top{0, 24, kW, 24};
  frame([&] { Fill(0, 0, 1, &top); });
  shown = GrabWindow(options.title);
  ASSERT_EQ(shown.width, kW);
  EXPECT_EQ(shown.At(40, 10), 0xff0000u) << "a late frame is not shown before the next is worked out";
  host->ShowDrawn();
  shown = GrabWindow(options.title);
  ASSERT_EQ(shown.width, kW);
  for (Probe p : {Probe{4, 40, 0x00ff00}, Probe{40, 40, 0xff0000}, Probe{40, 10, 0x0000ff}})
    EXPECT_EQ(shown.At(p.x, p.y), p.rgb) << "after a swap, at " << p.x << "," << p.y;
}

}  // namespace
}  // namespace kestrune::host
