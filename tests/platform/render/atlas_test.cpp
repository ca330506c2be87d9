/*
 * Writes small SVG sprites into a temporary folder, builds atlases from them, loads the result and
 * checks sizes, borders, pixels and error messages. Svg fills sprites/kit, BuildAtlases turns
 * sprites into out, and Atlas::Load reads the atlas named after the subfolder, handing its pixels
 * to a Textures object. That object is a copy in memory where the pixels are inspected directly,
 * and the renderer's own in the test that draws. The path data checker is tested on strings alone.
 */
#include "platform/render/atlas.h"

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/render/svg_path.h"

namespace kestrune::render {
namespace {

namespace fs = std::filesystem;

// Textures kept in memory, to read back what the atlas loader hands over.
class MemoryTextures : public Textures {
 public:
  // Copies the pixels, so they stay readable after the loader is done with its buffer. A second
  // call replaces the first, and the fixed id 7 lets a test see that a sprite carries the id
  // returned here.
  TextureId Create(int width, int height, const uint8_t* pixels, bool one_channel) override {
    w = width, h = height;
    data.assign(pixels, pixels + static_cast<size_t>(width) * height * (one_channel ? 1 : 4));
    return 7;
  }
  void Update(TextureId, int, int, int, int, const uint8_t*) override {}
  void Destroy(TextureId) override {}
  int w = 0, h = 0;
  std::vector<uint8_t> data;
};

class AtlasFiles : public ::testing::Test {
 protected:
  // The process id keeps test programs running at the same time out of each other's folders, and
  // TearDown removes the folder so that the next test starts without old sprites.
  fs::path dir = fs::temp_directory_path() / ("kestrune_atlas_" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir / "sprites/kit"); }
  void TearDown() override { fs::remove_all(dir); }
  void Svg(const std::string& name, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before BuildAtlases reads it.
    std::ofstream(dir / "sprites/kit" / name) << text;
  }
};

TEST_F(AtlasFiles, BuildsAndLoadsSpritesWithBorders) {
  // data-slice runs top, right, bottom, left, while Sprite::border holds left, bottom, right, top:
  // 4 5 6 7 comes back as 7 6 5 4.
  Svg("panel.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" data-slice="4 5 6 7">
  <rect width="40" height="30" fill="#FF0000"/></svg>)");
  // The view box is a single unit wide and high, so the 16 by 16 pixels can only come from
  // data-size.
  Svg("dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1 1" data-size="16 16">
  <rect width="1" height="1" fill="#00FF00"/></svg>)");
  std::vector<ContentError> errors;
  ASSERT_TRUE(BuildAtlases(dir / "sprites", dir / "out", errors)) << errors[0].Text();

  MemoryTextures tex;
  Atlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Load(dir / "out", "kit", tex, error)) << error;
  const Sprite& panel = atlas.Get("panel");
  EXPECT_EQ(panel.size, glm::ivec2(40, 30));
  EXPECT_EQ(panel.border, glm::vec4(7, 6, 5, 4));  // left, bottom, right, top
  EXPECT_EQ(panel.texture, 7u);
  const Sprite& dot = atlas.Get("dot");
  EXPECT_EQ(dot.size, glm::ivec2(16, 16));
  // Each sprite's pixels sit where its uv says, also on its edge.
  for (auto [sprite, channel] : {std::pair{&panel, 0}, std::pair{&dot, 1}}) {
    // Rows count down from the top and uv.y is the sprite's bottom edge, one past its last row. A
    // sprite 30 high that starts at row 2 ends at 32, so its last row is 31.
    int x = static_cast<int>(sprite->uv.x * tex.w), y = static_cast<int>(sprite->uv.y * tex.h) - 1;
    const uint8_t* p = &tex.data[(static_cast<size_t>(y) * tex.w + x) * 4];
    EXPECT_GT(p[channel], 200) << "sprite colour at its bottom left";
    EXPECT_GT(p[3], 200);
  }
  // The two failures differ: asking for an unknown sprite throws, while loading an unknown atlas
  // returns false and names the file in error.
  EXPECT_THROW(atlas.Get("nothing"), std::out_of_range);
  EXPECT_FALSE(atlas.Load(dir / "out", "missing", tex, error));
  EXPECT_NE(error.find("missing.json"), std::string::npos);
}

TEST_F(AtlasFiles, BadSpritesNameFileAndLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1 1\"/>", "width and height"},
      {"\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" data-slice=\"5 5 5 5\"/>",
       "does not fit"},
      {"\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\" data-slice=\"1 2\"/>",
       "4 numbers"},
      // The rasteriser would draw the path up to the mistake and say nothing.
      {"\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><g><path d=\"M0 0 L4 4 C1 "
       "2\"/></g></svg>",
       "\"C\" takes 6 numbers, found the end"},
      {"\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><path d=\"M0 0 L4 x4\"/></svg>",
       "character 9: \"L\" takes 2 numbers, found \"x4\""},
      // It would draw the whole gradient within one pixel.
      {"\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><linearGradient id=\"g\" "
       "x2=\"0%\" y2=\"1\"/></svg>",
       "y2=\"1\" on a gradient in the shape's box needs a percentage"},
  };
  for (auto [text, says] : cases) {
    fs::remove_all(dir / "sprites/kit");
    fs::create_directories(dir / "sprites/kit");
    Svg("bad.svg", text);
    std::vector<ContentError> errors;
    EXPECT_FALSE(BuildAtlases(dir / "sprites", dir / "out", errors));
    // Has to stop the test here, because the checks below read errors[0].
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_EQ(errors[0].file.filename(), "bad.svg");
    EXPECT_EQ(errors[0].line, 2) << errors[0].Text();
    EXPECT_NE(errors[0].what.find(says), std::string::npos) << errors[0].what;
  }
}

// A dark gradient drawn at 8 bits steps in flat bands; marked to be evened out, its rows take
// values between the levels, while a star on it keeps its pixels as drawn.
TEST_F(AtlasFiles, DebandedGradientLosesItsStepsAndKeepsItsStar) {
  // Both sprites share this body and differ only in data-deband. Red climbs from 16 to 24 over 256
  // rows, about 32 rows to a level.
  const std::string body =
      R"svg(width="32" height="256"><defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
  <stop offset="0" stop-color="#101010"/><stop offset="1" stop-color="#181818"/></linearGradient></defs>
  <rect width="32" height="256" fill="url(#g)"/><rect x="14" y="100" width="3" height="3" fill="#FFFFFF"/></svg>)svg";
  Svg("banded.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" )" + body);
  Svg("smooth.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" data-deband="24" )" + body);
  std::vector<ContentError> errors;
  ASSERT_TRUE(BuildAtlases(dir / "sprites", dir / "out", errors)) << errors[0].Text();
  MemoryTextures tex;
  Atlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Load(dir / "out", "kit", tex, error)) << error;
  auto pixel = [&](const Sprite& s, int x, int y) {
    // Here uv.w is the top edge, so y counts down from the sprite's first row. The value returned
    // is the red byte.
    const int left = static_cast<int>(s.uv.x * tex.w), top = static_cast<int>(s.uv.w * tex.h);
    return tex.data[(static_cast<size_t>(top + y) * tex.w + left + x) * 4];
  };
  // The red channel's mean along each row, in tenths of a level, away from the star's column.
  auto row_means = [&](const Sprite& s) {
    std::set<int> means;
    for (int y = 8; y < 248; ++y) {
      double sum = 0;
      for (int x = 0; x < 10; ++x) sum += pixel(s, x, y);
      // The sum of ten pixels is ten times their mean. A flat row of 17s gives 170, and a row of
      // six 17s and four 18s gives 174, a value that flat rows can't produce.
      means.insert(static_cast<int>(std::lround(sum)));
    }
    return means.size();
  };
  const Sprite &banded = atlas.Get("banded"), &smooth = atlas.Get("smooth");
  EXPECT_LE(row_means(banded), 9u);  // eight levels, flat rows
  EXPECT_GT(row_means(smooth), 30u);
  for (int y = 100; y < 103; ++y)
    for (int x = 14; x < 17; ++x) EXPECT_EQ(pixel(smooth, x, y), 255) << x << "," << y;
  // Evened out, not moved: the picture is as bright as drawn.
  double drawn = 0, evened = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 10; ++x) drawn += pixel(banded, x, y), evened += pixel(smooth, x, y);
  // The mean is near 20, so one percent allows a shift of about 0.2 of a level.
  EXPECT_NEAR(evened / drawn, 1.0, 0.01);
}

TEST(SvgPathData, EveryFormTheGrammarAllowsAndTheMistakesAuthorsMake) {
  // PathDataError answers good data with an empty string. In the third entry the numbers are -1.5,
  // -2.5, .5 and .5, and in the arc "011 1" is read as flags 0 and 1, then the end point 1 1.
  const char* good[] = {
      "M0,0 L10,10 Z",
      "m1 2l3 4h5v6z",
      "M-1.5-2.5.5.5",                                            // signs and dots separate numbers
      "M1e2 1E-2 L+3 4",                                          // exponents and plus signs
      "M0 0 C1 2 3 4 5 6 7 8 9 10 11 12 S1 2 3 4 Q1 2 3 4 T5 6",  // repeated argument sets
      "M0 0 A5 5 0 1 0 10 10 a5,5,30,0,1,1,1",
      "M0 0a1 1 0 011 1",  // arc flags without separators
      "  M0 0 z M2 2 L3 3 ",
  };
  for (const char* d : good) EXPECT_EQ(PathDataError(d), "") << d;
  // Characters are counted from 1, so the X in "M0 0 X1 1" is the 6th. One comma may separate two
  // numbers, which leaves the second of ",," as the start of what was found.
  const std::pair<const char*, const char*> bad[] = {
      {"", "empty"},
      {"L0 0", "starts with M or m"},
      {"M0 0 L1", "\"L\" takes 2 numbers, found the end"},
      {"M0 0 X1 1", "character 6: expected a command"},
      {"M0 0 A5 5 0 2 0 1 1", "the 4th and 5th a flag"},
      {"M0 0 L1 .", "found \".\""},
      {"M0 0 L1,,2", "found \",2\""},
  };
  for (auto [d, says] : bad)
    EXPECT_NE(PathDataError(d).find(says), std::string::npos) << d << ": " << PathDataError(d);
}

// The loaded atlas draws through the renderer's own textures.
TEST_F(AtlasFiles, DrawsThroughGlTextures) {
  Svg("gold.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8">
  <rect width="8" height="8" fill="#FFC24A"/></svg>)");
  std::vector<ContentError> errors;
  ASSERT_TRUE(BuildAtlases(dir / "sprites", dir / "out", errors));
  // Declared before the renderer, so it is destroyed after it.
  testing::GlWindow window{108, 192};
  Renderer renderer;
  Atlas atlas;
  std::string error;
  ASSERT_TRUE(atlas.Load(dir / "out", "kit", renderer.textures(), error)) << error;
  const Sprite& s = atlas.Get("gold");
  UiDrawList ui;
  // The corners are in interface units, 1080 wide whatever the window's size, with y going up: y 0
  // is paired with uv.y, the sprite's bottom.
  glm::vec2 c[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
  glm::vec2 uv[4] = {{s.uv.x, s.uv.y}, {s.uv.z, s.uv.y}, {s.uv.z, s.uv.w}, {s.uv.x, s.uv.w}};
  ui.AddQuad(c, uv, 0xffffffff, s.texture, UiShade::Rgba, false, {});
  renderer.Draw(nullptr, &ui, {108, 192});
  auto px = renderer.ReadPixels({108, 192});
  // Row 96, column 54 is the middle of the window, far from the quad's edges.
  const uint8_t* p = &px[(96 * 108 + 54) * 4];
  EXPECT_NEAR(p[0], 0xFF, 3);
  EXPECT_NEAR(p[1], 0xC2, 3);
  EXPECT_NEAR(p[2], 0x4A, 3);
}

}  // namespace
}  // namespace kestrune::render
