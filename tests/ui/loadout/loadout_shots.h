#pragma once
// The loadout world drawn as the game draws it, for pictures of the windows: every atlas
// loaded, a portrait canvas, and Shot writing a PNG into the build folder.
#include <deque>
#include <filesystem>

#include "launcher/sprite_bridge.h"
#include "loadout_fixture.h"
#include "platform/host/paths.h"
#include "platform/render/atlas.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/sprite.h"
#include "platform/widgets/text/font.h"

namespace kestrune::testing_support {

struct LoadoutShots : LoadoutWorld {
  static constexpr glm::ivec2 kSize{540, 960};
  render::testing::GlWindow window{kSize.x, kSize.y};
  render::Renderer renderer;
  std::deque<render::Atlas> atlases;
  widgets::TextEngine text{widgets::Font::OpenDefault(), &renderer.textures(), 0.5f};
  widgets::Interface screen;

  LoadoutShots() {
    const std::filesystem::path data = host::FindPackedData();
    for (auto& entry : std::filesystem::directory_iterator(data / "atlases")) {
      if (entry.path().extension() != ".json") continue;
      std::string name = entry.path().stem().string(), why;
      EXPECT_TRUE(atlases.emplace_back().Load(data / "atlases", name, renderer.textures(), why)) << why;
      launcher::AddAtlasSprites(name, atlases.back(), widgets::Sprites());
    }
    if (!ui->Get<widgets::Canvas>()) ui->Add<widgets::Canvas>();
    ui->Get<widgets::Canvas>()->size = {1080, 1920};
    screen.AddRoot(ui);
  }
  void Shot(const char* file) {
    Steps(0.6f);
    render::UiDrawList list;
    screen.Draw(&text, list);
    renderer.Draw(nullptr, &list, kSize, {0.5f, 0});
    EXPECT_TRUE(renderer.SaveScreenshot(file, kSize));
  }
};

}  // namespace kestrune::testing_support
