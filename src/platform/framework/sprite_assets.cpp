/*
 * Two chained loaders: a sprite request splits its key, gets the atlas through the same store,
 * then looks the sprite up inside it.
 */
#include "platform/framework/sprite_assets.h"

#include <fmt/format.h>

namespace kestrune::framework {

void UseSprites(assets::Store& store, render::Textures& textures) {
  store.SetLoader<render::Atlas>([&textures](assets::Store& s, const std::string& name) {
    auto atlas = std::make_shared<render::Atlas>();
    std::string error;
    if (!atlas->Load(s.root() / "atlases", s.Key(name), textures, error))
      throw assets::AssetError(fmt::format("sprite atlas '{}': {}", name, error));
    return std::shared_ptr<const render::Atlas>(std::move(atlas));
  });
  store.SetLoader<render::Sprite>([](assets::Store& s, const std::string& path) {
    std::string key = s.Key(path);
    // The last slash splits, so an atlas name may itself hold slashes: key "ui/shop/coin" is
    // sprite "coin" of atlas "ui/shop".
    auto slash = key.rfind('/');
    if (slash == std::string::npos) throw assets::AssetError(fmt::format("sprite '{}' names no atlas", path));
    auto atlas = s.Get<render::Atlas>(key.substr(0, slash));
    const render::Sprite* sprite = atlas->Find(key.substr(slash + 1));
    // A null from Find becomes an exception, so a pointer this loader returns is never null.
    if (!sprite) throw assets::AssetError(fmt::format("asset not found: sprite '{}'", path));
    // Shares the atlas's ownership, so the atlas lives while its sprites are held.
    return std::shared_ptr<const render::Sprite>(atlas, sprite);
  });
}

}  // namespace kestrune::framework
