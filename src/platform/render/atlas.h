#pragma once
// Sprite atlases: one PNG of many sprites and a JSON index giving each sprite's rectangle and
// nine-slice border. The pack step builds them from SVG files; the game loads them here.
//
// A sprite is content/sprites/<atlas>/<name>.svg, known to the interface as "<atlas>/<name>". Its size in
// pixels is the SVG's width and height, or data-size="W H" on the <svg> element; data-slice="T R B L" (or one
// number for all four) gives the nine-slice border in those pixels; data-deband="R" evens out the bands of a
// large smooth backdrop over squares of 2R + 1 pixels.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/model.h"
#include "platform/render/ui_draw.h"

namespace kestrune::render {

struct Sprite {
  TextureId texture = 0;
  glm::vec4 uv{0, 1, 1,
               0};      // u left, v of the bottom edge, u right, v of the top edge; v = 0 is the first row
  glm::ivec2 size{0};   // pixels
  glm::vec4 border{0};  // left, bottom, right, top, in pixels
};

class Atlas {
 public:
  // Reads <folder>/<name>.json and <name>.png; on failure returns false with a reason that
  // names the file, and keeps nothing.
  bool Load(const std::filesystem::path& folder, const std::string& name, Textures& textures,
            std::string& error);
  // Throws std::out_of_range naming the sprite and the atlas when it has none of that name.
  const Sprite& Get(const std::string& sprite) const;
  const Sprite* Find(const std::string& sprite) const;
  const std::map<std::string, Sprite>& sprites() const { return sprites_; }
  TextureId texture() const { return texture_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  TextureId texture_ = 0;
  std::map<std::string, Sprite> sprites_;
};

// Rasterises every atlas folder under `sprites` (one folder an atlas) and writes
// <out>/<atlas>.png and .json. Errors name file and line.
bool BuildAtlases(const std::filesystem::path& sprites, const std::filesystem::path& out,
                  std::vector<ContentError>& errors);

}  // namespace kestrune::render
