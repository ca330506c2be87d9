#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl.h"
#include "platform/render/shapes.h"
#include "platform/render/gl_window.h"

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

TEST_F(RendererTest, LitModelDiffersFromBackground) {
  MeshId cube = Cube(10, 0xff808080);
  frame.Add(cube, {});
  renderer.Draw(&frame, nullptr, kSize);
  auto px = renderer.ReadPixels(kSize);
  glm::vec4 centre = Pixel(px, kSize.x / 2, kSize.y / 2), corner = Pixel(px, 2, 2);
  EXPECT_GT(glm::length(glm::vec3(centre - corner)), 0.2f);
  renderer.SaveScreenshot("render_lit.png", kSize);
}

}  // namespace
}  // namespace kestrune::render
