#pragma once
// What the interface draws in one frame, as plain data: textured, coloured triangles in canvas
// units (1080 wide, y up from the bottom left), grouped into commands by texture and clip.
// Widgets fill it without any GL; the renderer turns it into as few draw calls as it can.
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace kestrune::render {

// 0 is a white texel, so untextured quads need no texture of their own.
using TextureId = uint32_t;

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  uint32_t rgba;  // 0xAABBGGRR, straight alpha
  bool operator==(const UiVertex&) const = default;
};

enum class UiShade : uint8_t {
  Rgba,   // the texture's colour times the vertex colour
  Alpha,  // a one-channel texture (glyphs) used as alpha
};

struct UiDrawCmd {
  TextureId texture = 0;
  UiShade shade = UiShade::Rgba;
  uint32_t first_index = 0;
  uint32_t index_count = 0;
  bool clipped = false;
  glm::vec4 clip{0};  // x, y, width, height in canvas units
  bool operator==(const UiDrawCmd&) const = default;
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCmd> commands;

  bool operator==(const UiDrawList&) const = default;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Appends a quad given by its four corners (bottom left, bottom right, top right, top
  // left) and their texture coordinates; joins the last command when texture, shade and clip
  // agree.
  void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], uint32_t rgba, TextureId texture,
               UiShade shade, bool clipped, const glm::vec4& clip);
};

// True when `b` draws the picture `a` drew: the same commands, indices, colours and texture
// coordinates, each corner within `tolerance` canvas units of its place in `a`. A slow drift
// smaller than a pixel then draws nothing new until it adds up to something a player can see.
bool SamePicture(const UiDrawList& a, const UiDrawList& b, float tolerance);

// Where on the canvas `b` draws differently from `a` (x, y, width, height): the bounds of each
// triangle whose corners, colours or texture coordinates changed, both where it was and where
// it is now. A width of 0 when nothing changed; none when the commands or indices differ, so
// that anything may have changed anywhere.
std::optional<glm::vec4> ChangedArea(const UiDrawList& a, const UiDrawList& b);

// Makes and updates textures; the renderer implements it over GL, tests with plain memory.
class Textures {
 public:
  virtual ~Textures() = default;
  // Pixels are rows from the top, four bytes a pixel, or one byte for one-channel textures.
  virtual TextureId Create(int width, int height, const uint8_t* pixels, bool one_channel) = 0;
  virtual void Update(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) = 0;
  virtual void Destroy(TextureId id) = 0;
};

}  // namespace kestrune::render
