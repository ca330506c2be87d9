#pragma once
// Sprites by name. The renderer packs the SVG sprites into atlases and adds each one here; the
// widgets only look them up. A sprite is a texture, its uv rectangle (u left, v of the bottom
// edge, u right, v of the top edge; v = 0 is the texture's first row), its size in pixels and
// its nine-slice border in pixels (left, bottom, right, top).
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/ui_draw.h"

namespace kestrune::widgets {

struct Sprite {
  render::TextureId texture = 0;
  glm::vec4 uv{0, 1, 1, 0};
  glm::vec2 size{0};
  glm::vec4 border{0};
};

class SpriteBook {
 public:
  void Add(std::string name, const Sprite& sprite) { sprites_[std::move(name)] = sprite; }
  const Sprite* Find(std::string_view name) const {
    auto it = sprites_.find(std::string(name));
    return it == sprites_.end() ? nullptr : &it->second;
  }
  void Clear() { sprites_.clear(); }

 private:
  std::unordered_map<std::string, Sprite> sprites_;
};

// The game's sprites, filled by the renderer as it loads atlases.
SpriteBook& Sprites();

}  // namespace kestrune::widgets
