#include "launcher/sprite_bridge.h"

namespace kestrune::launcher {

void AddAtlasSprites(const std::string& atlas_name, const render::Atlas& atlas, widgets::SpriteBook& book) {
  for (const auto& [name, s] : atlas.sprites()) {
    widgets::Sprite w;
    w.texture = s.texture;
    w.uv = s.uv;  // both sides count v from the texture's first row
    w.size = glm::vec2(s.size);
    w.border = s.border;
    book.Add(atlas_name + "/" + name, w);
  }
}

}  // namespace kestrune::launcher
