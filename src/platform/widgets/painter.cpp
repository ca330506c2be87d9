/*
 * Turns the scanned interface into quads in the draw list. DrawInterface takes layers and items in
 * scan order, sets each item's clip on one shared painter and lets the graphic paint itself; boxes
 * become quads, and quads that cannot show are dropped before they reach the list.
 */
#include "platform/widgets/painter.h"

#include "platform/widgets/graphic.h"
#include "platform/widgets/scan.h"

namespace kestrune::widgets {

void Painter::Box(const widgets::Box& b, const glm::vec4& uv, uint32_t rgba, render::TextureId texture,
                  render::UiShade shade) {
  if (b.max.x <= b.min.x || b.max.y <= b.min.y) return;
  // Corners run around the box from the bottom left; the uvs below must keep the same order.
  const glm::vec2 corners[4] = {b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}};
  const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  Quad(corners, uvs, rgba, texture, shade);
}

void Painter::Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], uint32_t rgba,
                   render::TextureId texture, render::UiShade shade) {
  // The top byte is alpha, so a fully transparent quad adds nothing.
  if ((rgba >> 24) == 0) return;
  if (clipped_) {
    // Quads wholly outside the clip are dropped here; the renderer scissors the rest.
    glm::vec2 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    glm::vec2 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    if (hi.x <= clip_.min.x || hi.y <= clip_.min.y || lo.x >= clip_.max.x || lo.y >= clip_.max.y) return;
  }
  list_.AddQuad(corners, uvs, rgba, texture, shade, clipped_,
                clipped_ ? glm::vec4(clip_.min, clip_.Size()) : glm::vec4(0));
}

void DrawInterface(std::span<scene::Node* const> roots, TextEngine* text, render::UiDrawList& list) {
  Painter painter(list, text);
  for (auto& layer : ScanInterface(roots))
    for (auto& item : layer.items) {
      // Set for unclipped items too, or the previous item's clip would stay in force.
      painter.SetClip(item.clipped, item.clip);
      item.graphic->Paint(painter, item);
    }
}

}  // namespace kestrune::widgets
