#pragma once
// Small builders for widget tests: a canvas root, nodes with rectangles, fixed-width glyph
// metrics and textures kept in memory.
#include <map>
#include <memory>
#include <vector>

#include "platform/render/ui_draw.h"
#include "platform/scene/node.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/text_layout.h"

namespace kestrune::widgets::testing {

inline std::shared_ptr<scene::Node> MakeCanvas(glm::vec2 size = {1080, 1920}) {
  auto root = scene::Node::Create("Canvas");
  root->Add<Canvas>().size = size;
  return root;
}

// A fixed-size rectangle whose bottom left sits at `at` in its parent's rectangle.
inline scene::Node* AddBox(scene::Node& parent, std::string name, glm::vec2 at, glm::vec2 size,
                           bool image = true) {
  scene::Node* n = parent.NewChild(std::move(name));
  auto& r = n->Add<Rect>();
  r.anchor_min = r.anchor_max = glm::vec2(0);
  r.pivot = glm::vec2(0);
  r.size = size;
  r.SetAnchoredPosition(at);
  if (image) n->Add<Image>();
  return n;
}

// Chinese characters one size wide, everything else half; lines 1.25 sizes apart.
class FixedMetrics : public GlyphMetrics {
 public:
  float Advance(char32_t c, float size) override { return IsCjk(c) ? size : size * 0.5f; }
  float Ascender(float size) override { return size * 0.9f; }
  float Descender(float size) override { return size * 0.25f; }
  float LineHeight(float size) override { return size * 1.25f; }
};

class MemoryTextures : public render::Textures {
 public:
  struct Texture {
    int width, height;
    bool one_channel;
    std::vector<uint8_t> pixels;
  };
  render::TextureId Create(int width, int height, const uint8_t* pixels, bool one_channel) override {
    size_t n = static_cast<size_t>(width) * height * (one_channel ? 1 : 4);
    textures[++last] = {width, height, one_channel, std::vector<uint8_t>(pixels, pixels + n)};
    return last;
  }
  void Update(render::TextureId id, int x, int y, int width, int height, const uint8_t* pixels) override {
    auto& t = textures.at(id);
    for (int row = 0; row < height; ++row)
      for (int col = 0; col < width; ++col)
        t.pixels[static_cast<size_t>(y + row) * t.width + x + col] = pixels[row * width + col];
  }
  void Destroy(render::TextureId id) override { textures.erase(id); }

  std::map<render::TextureId, Texture> textures;
  render::TextureId last = 0;
};

}  // namespace kestrune::widgets::testing
