#include "platform/render/renderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "platform/render/battle_scene.h"
#include "platform/render/gl_window.h"
#include "platform/render/particles.h"
#include "platform/render/passes.h"
#include "platform/render/shapes.h"

namespace kestrune::render {
namespace {

constexpr glm::ivec2 kSize{180, 320};

class RendererTest : public ::testing::Test {
 protected:
  testing::GlWindow window{kSize.x, kSize.y};
  Renderer renderer;
  Frame3D frame;

  void SetUp() override {
    frame.camera = LookAt({0, 60, -30}, {0, 0, 0}, 50, static_cast<float>(kSize.x) / kSize.y);
    frame.backdrop.enabled = false;
  }
  glm::vec4 Pixel(const std::vector<uint8_t>& px, int x, int y) {  // y from the top
    const uint8_t* p = &px[(static_cast<size_t>(y) * kSize.x + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.f;
  }
  MeshId Cube(float size, uint32_t rgba, float glow = 0) {
    MeshData m;
    shapes::Box(m, glm::vec3(size), {rgba, glow});
    return renderer.AddMesh(m);
  }
};

TEST(Renderer, SaysWhatIsMissingWithoutAContext) {
  try {
    Renderer r;
    FAIL() << "made a renderer with no GL context";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no OpenGL ES 3.0 context"), std::string::npos) << e.what();
  }
}

TEST_F(RendererTest, LitModelDiffersFromBackground) {
  MeshId cube = Cube(10, 0xff808080);
  frame.Add(cube, {});
  renderer.Draw(&frame, nullptr, kSize);
  auto px = renderer.ReadPixels(kSize);
  glm::vec4 centre = Pixel(px, kSize.x / 2, kSize.y / 2), corner = Pixel(px, 2, 2);
  EXPECT_GT(glm::length(glm::vec3(centre - corner)), 0.2f);
  renderer.SaveScreenshot("render_lit.png", kSize);
}

// A lower graphics quality draws fewer pixels; the picture still fills the window, in place.
TEST_F(RendererTest, ASmallerRenderWidthIsScaledToFillTheWindow) {
  struct Case {
    int width;
    glm::ivec2 drawn;
  };
  for (Case c :
       {Case{0, kSize}, Case{kSize.x, kSize}, Case{1080, kSize}, Case{90, {90, 160}}, Case{45, {45, 80}}}) {
    renderer.SetRenderWidth(c.width);
    EXPECT_EQ(renderer.RenderSize(kSize), c.drawn) << c.width;
  }
  MeshId cube = Cube(10, 0xff808080);
  frame.Add(cube, {});
  auto lit = [&](const std::vector<uint8_t>& px) {
    glm::vec4 background = Pixel(px, 2, 2);
    int n = 0;
    for (int y = 0; y < kSize.y; ++y)
      for (int x = 0; x < kSize.x; ++x) n += glm::length(glm::vec3(Pixel(px, x, y) - background)) > 0.2f;
    return n;
  };
  renderer.SetRenderWidth(0);
  renderer.Draw(&frame, nullptr, kSize);
  auto full = renderer.ReadPixels(kSize);
  renderer.SetRenderWidth(kSize.x / 2);
  renderer.Draw(&frame, nullptr, kSize);
  auto half = renderer.ReadPixels(kSize);
  renderer.SaveScreenshot("render_half_width.png", kSize);
  EXPECT_NEAR(lit(half), lit(full), lit(full) * 0.1);
  EXPECT_LT(glm::length(Pixel(half, kSize.x / 2, kSize.y / 2) - Pixel(full, kSize.x / 2, kSize.y / 2)), 0.1f);
  EXPECT_LT(glm::length(Pixel(half, 2, kSize.y - 3) - Pixel(full, 2, kSize.y - 3)), 0.05f);
}

TEST_F(RendererTest, InstancesOfOneMeshShareAFewDrawCalls) {
  MeshId cube = Cube(1, 0xff40c0ff);
  frame.camera = LookAt({0, 100, 0.01f}, {0, 0, 0}, 60, static_cast<float>(kSize.x) / kSize.y);
  // A 10 x 10 grid of small cubes, then the same again ten times over at other heights.
  for (int k = 0; k < 50; ++k)
    for (int i = 0; i < 100; ++i) {
      Instance in;
      in.model =
          glm::translate(glm::mat4(1), glm::vec3((i % 10 - 4.5f) * 6, -k * 0.01f, (i / 10 - 4.5f) * 6));
      frame.Add(cube, in);
    }
  ASSERT_EQ(frame.batches.size(), 1u);
  renderer.Draw(&frame, nullptr, kSize);
  EXPECT_EQ(renderer.stats().instances, 5000);
  // A few calls for the meshes, one for each group of copies seen alike from the eye (of nine
  // at most), three for bloom (bright pass, a blur each way) and the world with its glow into
  // the window.
  EXPECT_GE(renderer.stats().draw_calls, 1 + 3 + 1);
  EXPECT_LE(renderer.stats().draw_calls, 9 + 3 + 1);
  auto px = renderer.ReadPixels(kSize);
  int lit_cells = 0;
  for (int gy = 0; gy < 10; ++gy)
    for (int gx = 0; gx < 10; ++gx) {
      // Project each grid cell's centre to find its pixel.
      glm::vec4 clip =
          frame.camera.projection * frame.camera.view * glm::vec4((gx - 4.5f) * 6, 0.5f, (gy - 4.5f) * 6, 1);
      int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kSize.x);
      int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kSize.y);
      glm::vec4 c = Pixel(px, x, y);
      if (glm::length(glm::vec3(c - Pixel(px, 1, 1))) > 0.3f) ++lit_cells;
    }
  EXPECT_EQ(lit_cells, 100);
  renderer.SaveScreenshot("render_grid.png", kSize);
}

// Copies wholly outside the view are left out; one that reaches into it, by its size, its scale
// or its outline, is drawn.
TEST_F(RendererTest, OnlyCopiesReachingIntoTheViewAreDrawn) {
  MeshId cube = Cube(2, 0xff40c0ff);  // reaches sqrt(3) from its centre
  frame.camera = LookAt({0, 100, 0.01f}, {0, 0, 0}, 60, static_cast<float>(kSize.x) / kSize.y);
  // The left edge of the view at the ground, 100 below the eye, and how far a point beside it
  // lies from the plane bounding the view for each unit it lies beside.
  const float edge = -100 * std::tan(glm::radians(30.f)) * kSize.x / kSize.y;
  const float apart = 100 / std::hypot(100.f, edge);
  struct Case {
    float x, scale, outline;
    bool drawn;
  } cases[] = {
      {edge - 3, 1, 0, false},            // beside the view
      {edge - 1, 1, 0, true},             // across its edge
      {edge - 8, 6, 0, true},             // far beside, but scaled up into it
      {edge - 1.8f / apart, 1, 1, true},  // only its outline reaches in
      {0, 1, 0, true},
  };
  for (const Case& c : cases) {
    frame.Clear();
    Instance in;
    in.model = glm::scale(glm::translate(glm::mat4(1), glm::vec3(c.x, 0, 0)), glm::vec3(c.scale));
    in.outline = glm::vec4(1, 1, 1, c.outline);
    frame.Add(cube, in);
    renderer.Draw(&frame, nullptr, kSize);
    EXPECT_EQ(renderer.stats().instances, c.drawn ? 1 : 0) << "at x " << c.x << " scaled " << c.scale;
  }
}

// Faces turned away from every copy of a batch are not sent, and the picture shows it nowhere:
// a copy drawn beside one seen from below (whose faces all go) looks the same as beside one
// that is not in its batch.
TEST_F(RendererTest, FacesTurnedAwayAreLeftOutUnseen) {
  MeshData ball;
  shapes::Sphere(ball, 4, 8, 12, {0xff6a6a6a});
  shapes::Box(ball, {2, 9, 2}, {0xff50a0a0});
  const MeshId mesh = renderer.AddMesh(ball), twin = renderer.AddMesh(ball);
  frame.bloom = 0;
  Instance below;  // turned over, in the lower corner
  below.model = glm::rotate(glm::translate(glm::mat4(1), {10, 0, -14}), glm::radians(180.f), {1, 0, 0});
  struct Case {
    const char* what;
    glm::vec3 at, turn, scale;
    bool fewer;
  } cases[] = {
      {"below the eye", {0, 0, 6}, {0, 0, 0}, {1, 1, 1}, true},
      {"at the far edge", {-10, 0, 20}, {0, 0, 0}, {1, 1, 1}, true},
      {"tipped towards the eye", {0, 0, 6}, {-60, 0, 0}, {1, 1, 1}, true},
      {"tipped away", {0, 0, 6}, {70, 30, 0}, {1, 1, 1}, false},
      {"squashed and stretched", {-4, 0, 8}, {0, 40, 0}, {2.5f, 0.3f, 1}, true},
      {"near the eye", {0, 40, -18}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false},
  };
  for (const Case& c : cases) {
    Instance in;
    in.model = glm::translate(glm::mat4(1), c.at) * glm::mat4_cast(glm::quat(glm::radians(c.turn))) *
               glm::scale(glm::mat4(1), c.scale);
    auto draw = [&](MeshId other) {
      frame.Clear();
      frame.Add(mesh, in);
      frame.Add(other, below);
      renderer.Draw(&frame, nullptr, kSize);
      return std::pair{renderer.ReadPixels(kSize), renderer.stats().triangles};
    };
    auto [apart, sent_apart] = draw(twin);
    auto [together, sent_together] = draw(mesh);
    EXPECT_TRUE(apart == together) << c.what;
    if (c.fewer) {
      EXPECT_LT(sent_apart, sent_together) << c.what;
    }
  }
  // A crowd over the whole view, drawn in groups of copies seen alike.
  auto crowd = [&](MeshId other) {
    frame.Clear();
    for (int i = 0; i < 96; ++i) {
      Instance in;
      in.model = glm::rotate(glm::translate(glm::mat4(1), {(i % 8 - 3.5f) * 5, 0, (i / 8 - 5.5f) * 5}),
                             glm::radians(i * 37.f), {0, 1, 0}) *
                 glm::scale(glm::mat4(1), glm::vec3(0.4f));
      frame.Add(mesh, in);
    }
    frame.Add(other, below);
    renderer.Draw(&frame, nullptr, kSize);
    return std::pair{renderer.ReadPixels(kSize), renderer.stats()};
  };
  auto [apart, stats_apart] = crowd(twin);
  auto [together, stats_together] = crowd(mesh);
  EXPECT_TRUE(apart == together);
  EXPECT_LT(stats_apart.triangles, stats_together.triangles);
  EXPECT_GT(stats_apart.draw_calls, stats_together.draw_calls);
}

TEST_F(RendererTest, BloomBrightensAroundGlowingPixels) {
  // Two identical cubes except that one glows; beside the glowing one the dark gets lighter.
  MeshId plain = Cube(6, 0xff208040), glowing = Cube(6, 0xff208040, 2.5f);
  frame.camera = LookAt({0, 100, 0.01f}, {0, 0, 0}, 40, static_cast<float>(kSize.x) / kSize.y);
  Instance a, b;
  a.model = glm::translate(glm::mat4(1), {-12, 0, 0});
  b.model = glm::translate(glm::mat4(1), {12, 0, 0});
  frame.Add(plain, a);
  frame.Add(glowing, b);
  renderer.Draw(&frame, nullptr, kSize);
  auto px = renderer.ReadPixels(kSize);
  auto project = [&](glm::vec3 p) {
    glm::vec4 clip = frame.camera.projection * frame.camera.view * glm::vec4(p, 1);
    return glm::ivec2((clip.x / clip.w * 0.5f + 0.5f) * kSize.x, (0.5f - clip.y / clip.w * 0.5f) * kSize.y);
  };
  // Just outside each cube's edge, towards the other.
  glm::ivec2 near_plain = project({-12 + 4.5f, 0, 0}), near_glow = project({12 - 4.5f, 0, 0});
  float dark = glm::length(glm::vec3(Pixel(px, near_plain.x, near_plain.y)));
  float halo = glm::length(glm::vec3(Pixel(px, near_glow.x, near_glow.y)));
  EXPECT_GT(halo, dark + 0.1f);
  frame.bloom = 0;
  renderer.Draw(&frame, nullptr, kSize);
  px = renderer.ReadPixels(kSize);
  EXPECT_NEAR(glm::length(glm::vec3(Pixel(px, near_glow.x, near_glow.y))), dark, 0.02f);
}

TEST_F(RendererTest, OutlineShieldAndCutout) {
  MeshId cube = Cube(8, 0xff808080);
  frame.camera = LookAt({0, 100, 0.01f}, {0, 0, 0}, 40, static_cast<float>(kSize.x) / kSize.y);
  frame.bloom = 0;
  // The centre pixel and how many pixels of the middle row are orange.
  auto look = [&](const Instance& in, Material m) {
    frame.Clear();
    frame.Add(cube, in, m);
    renderer.Draw(&frame, nullptr, kSize);
    auto px = renderer.ReadPixels(kSize);
    int orange = 0;
    for (int x = 0; x < kSize.x; ++x) {
      glm::vec4 c = Pixel(px, x, kSize.y / 2);
      orange += c.r > 0.8f && c.b < 0.4f;
    }
    return std::pair{Pixel(px, kSize.x / 2, kSize.y / 2), orange};
  };
  auto [plain, plain_orange] = look({}, Material::Solid);
  glm::vec4 background = Pixel(renderer.ReadPixels(kSize), 2, kSize.y / 2);
  Instance outlined;
  outlined.outline = {3.0f, 0.5f, 0.14f, 1};
  auto [o_centre, o_orange] = look(outlined, Material::Solid);
  EXPECT_EQ(plain_orange, 0);
  EXPECT_GE(o_orange, 2);  // a ring on both sides
  EXPECT_NEAR(o_centre.r, plain.r, 0.02f);
  Instance gone;
  gone.cutout = 1;
  EXPECT_NEAR(look(gone, Material::Solid).first.r, background.r, 0.02f);  // dissolved
  Instance shield;
  shield.tint = {0.2f, 0.9f, 0.8f, 1};
  glm::vec4 calm = look(shield, Material::Shield).first;
  shield.flash = 1;
  glm::vec4 hit = look(shield, Material::Shield).first;
  EXPECT_GT(calm.g, background.g + 0.02f);  // the bubble tints what is behind it
  EXPECT_GT(hit.g, calm.g + 0.1f);          // and flashes when hit
}

TEST_F(RendererTest, InterfaceClipsAndBatches) {
  UiDrawList ui;
  auto quad = [&](glm::vec4 r, uint32_t rgba, bool clipped, glm::vec4 clip) {
    glm::vec2 c[4] = {{r.x, r.y}, {r.x + r.z, r.y}, {r.x + r.z, r.y + r.w}, {r.x, r.y + r.w}};
    glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    ui.AddQuad(c, uv, rgba, 0, UiShade::Rgba, clipped, clip);
  };
  // Canvas 1080 wide -> 6 units a pixel here. A red strip clipped to its left half, then ten
  // green squares that join one call.
  glm::vec4 clip{0, 900, 540, 300};
  quad({0, 900, 1080, 300}, 0xff0000ff, true, clip);
  for (int i = 0; i < 10; ++i) quad({60.f + 90 * i, 300, 60, 60}, 0xff00ff00, false, {});
  GlTextures& tex = renderer.textures();
  const uint8_t glyph[4] = {0, 255, 255, 0};  // a 2 x 2 one-channel texture
  TextureId g = tex.Create(2, 2, glyph, true);
  glm::vec2 c[4] = {{0, 0}, {1080, 0}, {1080, 120}, {0, 120}};
  glm::vec2 uv[4] = {{0.25f, 0.75f}, {0.75f, 0.75f}, {0.75f, 0.25f}, {0.25f, 0.25f}};
  ui.AddQuad(c, uv, 0xffffffff, g, UiShade::Alpha, false, {});
  // Plain quads, glyphs and one picture share a call; a second picture needs its own.
  const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  for (TextureId picture : {tex.Create(2, 2, white, false), tex.Create(2, 2, white, false)}) {
    glm::vec2 p[4] = {{0, 600}, {60, 600}, {60, 660}, {0, 660}};
    ui.AddQuad(p, uv, 0xffffffff, picture, UiShade::Rgba, false, {});
  }
  renderer.Draw(nullptr, &ui, kSize);
  EXPECT_EQ(renderer.stats().draw_calls, 3);
  auto px = renderer.ReadPixels(kSize);
  int y = kSize.y - 1050 / 6;  // a row through the strip, from the top
  EXPECT_GT(Pixel(px, 30, y).r, 0.9f);
  EXPECT_LT(Pixel(px, 150, y).r, 0.2f);  // past the clip
  EXPECT_GT(Pixel(px, 15, kSize.y - 330 / 6).g, 0.9f);
  // The glyph texture is used as alpha: bottom left texel (row 1, column 0) is 255.
  EXPECT_GT(Pixel(px, 30, kSize.y - 5).r, 0.2f);
  // A wide window shows the canvas centred at its own scale; the clip moves with it.
  glm::ivec2 wide{320, 180};
  renderer.Draw(nullptr, &ui, wide, {180.f / 1920, (320 - 1080 * 180.f / 1920) / 2});
  px = renderer.ReadPixels(wide);
  auto at = [&](int x, int y) { return glm::vec4(px[(static_cast<size_t>(y) * wide.x + x) * 4]) / 255.f; };
  int left = (320 - 101) / 2;  // the canvas is about 101 pixels wide
  EXPECT_LT(at(left - 3, 180 - 1050 * 180 / 1920).r, 0.2f);
  EXPECT_GT(at(left + 10, 180 - 1050 * 180 / 1920).r, 0.9f);
  EXPECT_LT(at(left + 60, 180 - 1050 * 180 / 1920).r, 0.2f);
  tex.Destroy(g);
}

// A frame told that only part of the interface changed redraws only there, and shows what a
// whole redraw would: a square that moved under a clipped bar leaves nothing behind.
TEST_F(RendererTest, RedrawingOnlyWhatChangedShowsTheWholePicture) {
  auto page = [](float square_y) {
    UiDrawList ui;
    glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    glm::vec2 back[4] = {{0, 0}, {1080, 0}, {1080, 1920}, {0, 1920}};
    ui.AddQuad(back, uv, 0x80402010, 0, UiShade::Rgba, false, {});
    glm::vec2 sq[4] = {{300, square_y}, {420, square_y}, {420, square_y + 120}, {300, square_y + 120}};
    ui.AddQuad(sq, uv, 0xc000ff00, 0, UiShade::Rgba, false, {});
    glm::vec2 top[4] = {{200, 900}, {900, 900}, {900, 960}, {200, 960}};  // over the square's path
    ui.AddQuad(top, uv, 0x800000ff, 0, UiShade::Rgba, true, {0, 0, 1080, 1920});
    return ui;
  };
  const UiDrawList before = page(800), after = page(870);
  const std::optional<glm::vec4> changed = ChangedArea(before, after);
  ASSERT_TRUE(changed && changed->z > 0);
  // A window that keeps its back buffer across the swap gets only the changed part copied in.
  for (bool kept : {false, true}) {
    renderer.SetWindowKept(kept);
    renderer.Draw(nullptr, &before, kSize);
    window.Swap();
    renderer.Draw(nullptr, &after, kSize, {}, &*changed);
    const std::vector<uint8_t> part = renderer.ReadPixels(kSize);
    renderer.Draw(nullptr, &after, kSize);
    EXPECT_EQ(part, renderer.ReadPixels(kSize)) << (kept ? "window kept" : "whole copy");
  }
}

// The world may be drawn smaller than the window; the interface on top keeps the window's own
// pixels, so its edges stay hard.
TEST_F(RendererTest, InterfaceStaysSharpOverASmallerWorld) {
  renderer.SetRenderWidth(kSize.x / 4);
  frame.Add(Cube(10, 0xff808080), {});
  UiDrawList ui;
  glm::vec2 c[4] = {{0, 1700}, {540, 1700}, {540, 1900}, {0, 1900}};  // ends on pixel 90
  glm::vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  ui.AddQuad(c, uv, 0xffffffff, 0, UiShade::Rgba, false, {});
  renderer.Draw(&frame, &ui, kSize);
  auto px = renderer.ReadPixels(kSize);
  int y = kSize.y - 1800 / 6;
  EXPECT_GT(Pixel(px, 89, y).r, 0.95f);
  EXPECT_LT(Pixel(px, 90, y).r, 0.1f);
  EXPECT_GT(glm::length(glm::vec3(Pixel(px, kSize.x / 2, kSize.y / 2) - Pixel(px, 150, 2))), 0.2f);
}

// The sky is kept from frame to frame; it follows the camera's turn, its colours and the size.
TEST_F(RendererTest, KeptSkyFollowsTheCamera) {
  frame.backdrop.enabled = true;
  auto draw = [&](glm::vec3 eye, glm::ivec2 size = kSize) {
    frame.camera = LookAt(eye, {0, 0, 0}, 50, static_cast<float>(size.x) / size.y);
    renderer.Draw(&frame, nullptr, size);
    return renderer.ReadPixels(size);
  };
  const glm::vec3 eye{0, 60, -30};
  auto first = draw(eye);
  EXPECT_EQ(draw(eye), first);
  EXPECT_NE(draw({40, 20, 30}), first);
  EXPECT_EQ(draw(eye), first);
  draw(eye, kSize / 2);
  EXPECT_EQ(draw(eye), first);
  frame.backdrop.nebula = 0;
  EXPECT_NE(draw(eye), first);
}

// Timing the stages one by one draws the same picture, and only then are the times kept.
TEST_F(RendererTest, TimedStagesDrawTheSamePicture) {
  frame.backdrop.enabled = true;
  frame.Add(Cube(10, 0xff808080, 1.5f), {});
  UiDrawList ui;
  const glm::vec2 corners[4] = {{100, 100}, {300, 100}, {300, 200}, {100, 200}};
  const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  ui.AddQuad(corners, uvs, 0x80ffffff, 0, UiShade::Rgba, false, {});
  renderer.Draw(&frame, &ui, kSize);
  const std::vector<uint8_t> plain = renderer.ReadPixels(kSize);
  EXPECT_EQ(renderer.stats().stages.solids, 0);
  renderer.TimeStages(true);
  renderer.Draw(&frame, &ui, kSize);
  EXPECT_EQ(renderer.ReadPixels(kSize), plain);
  const StageTimes& t = renderer.stats().stages;
  for (double ms : {t.sky, t.solids, t.shields, t.effects, t.glow, t.interface}) EXPECT_GE(ms, 0);
  EXPECT_GT(t.sky + t.solids + t.glow + t.interface, 0);
}

// The battle as a player sees it, written out for a look: build/render_showcase.png.
TEST(RendererShowcase, Battle) {
  constexpr glm::ivec2 size{540, 960};
  testing::GlWindow window{size.x, size.y};
  Renderer renderer;
  testing::BattleScene scene(renderer, 300, size);
  Frame3D frame;
  UiDrawList ui;
  scene.Fill(frame);
  scene.FillUi(ui);
  renderer.Draw(&frame, &ui, size);
  EXPECT_LT(renderer.stats().draw_calls, 100);
  EXPECT_TRUE(renderer.SaveScreenshot("render_showcase.png", size));
}

// Shots, beams, trails and bursts close up: build/render_effects.png.
TEST_F(RendererTest, EffectsAddLight) {
  frame.camera = LookAt({0, 60, -20}, {0, 0, 10}, 50, static_cast<float>(kSize.x) / kSize.y);
  frame.backdrop.enabled = true;
  auto brightness = [&] {
    renderer.Draw(&frame, nullptr, kSize);
    auto px = renderer.ReadPixels(kSize);
    double sum = 0;
    for (size_t i = 0; i < px.size(); i += 4) sum += px[i] + px[i + 1] + px[i + 2];
    return sum / static_cast<double>(px.size() / 4);
  };
  double space = brightness();
  Particles p(9);
  p.Emit(bursts::kExplosion, {-8, 0, 20});
  p.Emit(bursts::kSpark, {8, 0, 20}, {0, 0, -1});
  p.Emit(bursts::kMuzzle, {0, 0, 0}, {0, 0, 1});
  p.Emit(bursts::kShieldHit, {0, 0, 28}, {0, 1, 0});
  p.Update(0.08f);
  p.Fill(frame);
  frame.beams.push_back({{-10, 0, -5}, {-4, 0, 40}, 1.5f, {0.4f, 2.4f, 1.8f, 1}, 0});
  frame.beams.push_back({{10, 0, -5}, {4, 0, 40}, 1.0f, {0.5f, 1.6f, 2.4f, 1}, 0.3f});
  TrailPoint trail[8];
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) / 7;
    trail[i] = {{12 * std::sin(a * 2), 0, a * 30}, 0.3f + a, {2.0f, 1.3f, 0.5f, a}};
  }
  frame.AddTrail(trail, 8);
  double lit = brightness();
  EXPECT_GT(lit, space + 5);
  // Ribbons and particles, bloom (a bright pass, a blur each way, the world with its glow); the
  // sky is kept from the first frame, the camera unmoved.
  EXPECT_EQ(renderer.stats().draw_calls, 2 + 4);
  renderer.SaveScreenshot("render_effects.png", kSize);
}

// Every model of the game side by side, each of them drawn: build/render_gallery.png.
TEST(RendererShowcase, Gallery) {
  constexpr glm::ivec2 size{540, 960};
  testing::GlWindow window{size.x, size.y};
  Renderer renderer;
  ModelLibrary lib;
  std::vector<ContentError> errors;
  ASSERT_TRUE(lib.LoadFolder(testing::ContentModels(), errors));
  lib.Upload(renderer);
  Frame3D frame;
  frame.camera = LookAt({0, 150, -70}, {0, 0, 2}, 46, 540.f / 960.f, 5, 2000);
  const char* turrets[] = {"gun",         "missile",  "ray",     "laser",  "rocket",
                           "solo_cannon", "electric", "phalanx", "gravity"};
  std::vector<glm::vec3> spots;
  for (int t = 0; t < 9; ++t) {
    glm::vec3 p{(t % 3 - 1) * 22.f, 0, 40 - (t / 3) * 22.f};
    glm::mat4 w = glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(1.5f));
    AddModel(frame, lib.Get(std::string("turret_") + turrets[t]), w);
    spots.push_back(p + glm::vec3(0, 3, 0));
  }
  const char* others[] = {"enemy_dart",   "enemy_wasp",   "enemy_beetle",
                          "elite_raider", "ship_frigate", "boss_dreadnought"};
  const float scale[] = {3, 3, 3, 1.5f, 0.8f, 0.45f};
  for (int i = 0; i < 6; ++i) {
    glm::vec3 p{(i % 3 - 1) * 22.f, 0, -28 - (i / 3) * 24.f};
    glm::mat4 w = glm::rotate(glm::scale(glm::translate(glm::mat4(1), p), glm::vec3(scale[i])),
                              glm::radians(180.f), glm::vec3(0, 1, 0));
    AddModel(frame, lib.Get(others[i]), w);
    spots.push_back(p);
  }
  renderer.Draw(&frame, nullptr, size);
  auto px = renderer.ReadPixels(size);
  for (size_t i = 0; i < spots.size(); ++i) {
    glm::vec4 clip = frame.camera.projection * frame.camera.view * glm::vec4(spots[i], 1);
    int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * size.x);
    int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * size.y);
    int lit = 0;  // pixels around the spot brighter than space
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) {
        const uint8_t* p = &px[(static_cast<size_t>(y + dy) * size.x + x + dx) * 4];
        lit += p[0] + p[1] + p[2] > 150;
      }
    EXPECT_GT(lit, 20) << "model " << i;
  }
  EXPECT_TRUE(renderer.SaveScreenshot("render_gallery.png", size));
}

}  // namespace
}  // namespace kestrune::render
