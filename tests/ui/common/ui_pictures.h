#pragma once
// The interface drawn as the game draws it, for pictures of the windows: a hidden GL window,
// the packed atlases, portrait canvases 1080 units wide, and Save writing a PNG of `size` pixels
// (half the canvas unless asked) into the build folder. A picture fixture derives from its world
// and from this, in that order.
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <string>

#include <gtest/gtest.h>

#include "launcher/sprite_bridge.h"
#include "platform/host/paths.h"
#include "platform/render/atlas.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text/font.h"

namespace kestrune::testing_support {

struct UiPictures {
  glm::ivec2 size;
  render::testing::GlWindow window{size.x, size.y};
  render::Renderer renderer;
  std::deque<render::Atlas> atlases;
  widgets::TextEngine text{widgets::Font::OpenDefault(), &renderer.textures(), Scale()};
  widgets::Interface screen;

  // The named atlases, or every atlas of the packed data when none is named.
  explicit UiPictures(std::initializer_list<const char*> names = {}, glm::ivec2 pixels = {540, 960})
      : size(pixels) {
    const std::filesystem::path folder = host::FindPackedData() / "atlases";
    if (names.size() > 0) {
      for (const char* name : names) Load(folder, name);
      return;
    }
    for (auto& e : std::filesystem::directory_iterator(folder))
      if (e.path().extension() == ".json") Load(folder, e.path().stem().string());
  }
  // Draws `root` on a portrait canvas, over the roots added before.
  void AddRoot(scene::Node* root) {
    root->GetOrAdd<widgets::Canvas>().size = {
        1080, 1080.f * static_cast<float>(size.y) / static_cast<float>(size.x)};
    screen.AddRoot(root);
  }
  void Save(const std::string& file) {
    render::UiDrawList list;
    screen.Draw(&text, list);
    renderer.Draw(nullptr, &list, size, {Scale(), 0});
    EXPECT_TRUE(renderer.SaveScreenshot(file, size));
  }
  float Scale() const { return static_cast<float>(size.x) / 1080.f; }

 private:
  void Load(const std::filesystem::path& folder, const std::string& name) {
    std::string why;
    EXPECT_TRUE(atlases.emplace_back().Load(folder, name, renderer.textures(), why)) << why;
    launcher::AddAtlasSprites(name, atlases.back(), widgets::Sprites());
  }
};

}  // namespace kestrune::testing_support
