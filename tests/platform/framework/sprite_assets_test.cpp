#include "platform/framework/sprite_assets.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "fixture.h"

namespace kestrune::framework {
namespace {

struct CountingTextures : render::Textures {
  int created = 0;
  render::TextureId Create(int, int, const uint8_t*, bool) override {
    // Ids start at 1 and differ for each creation, so equal ids on two sprites mean the same
    // texture.
    return static_cast<render::TextureId>(++created);
  }
  void Update(render::TextureId, int, int, int, int, const uint8_t*) override {}
  void Destroy(render::TextureId) override {}
};

struct SpritesTest : testing_support::World {
  CountingTextures textures;
  SpritesTest() {
    std::filesystem::create_directories(root / "atlases");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, (root / "atlases/kit.png").string().c_str());
    SDL_FreeSurface(s);
    // On the 8 by 8 picture, panel fills the left half and dot the top right quarter.
    Write("atlases/kit.json",
          R"({"sprites": {"panel": {"x": 0, "y": 0, "w": 4, "h": 8, "border": [1, 2, 1, 2]},
                                              "dot": {"x": 4, "y": 0, "w": 4, "h": 4, "border": [0, 0, 0, 0]}}})");
    UseSprites(store, textures);
  }
};

TEST_F(SpritesTest, SpritesComeFromTheirAtlasLoadedOnce) {
  auto panel = store.Get<render::Sprite>("kit/panel");
  auto dot = store.Get<render::Sprite>("kit/dot.png");
  EXPECT_EQ(panel->size, glm::ivec2(4, 8));
  // Dot covers x 4 to 8 and y 0 to 4 of 8, so u runs from 0.5 to 1 and v from 0 at the top to 0.5
  // at the bottom.
  EXPECT_EQ(dot->uv, glm::vec4(0.5f, 0.5f, 1, 0));  // left, bottom v, right, top v
  EXPECT_EQ(panel->texture, dot->texture);
  EXPECT_EQ(textures.created, 1);

  try {
    store.Get<render::Sprite>("kit/none");
    ADD_FAILURE();
  } catch (const assets::AssetError& e) {
    EXPECT_STREQ(e.what(), "asset not found: sprite 'kit/none'");
  }
  // Here the atlas itself is missing, not just a sprite in it, and the error type is the same.
  EXPECT_THROW(store.Get<render::Sprite>("nokit/panel"), assets::AssetError);
}

}  // namespace
}  // namespace kestrune::framework
