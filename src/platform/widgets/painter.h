#pragma once
// Fills the interface draw list: boxes and free quads in canvas units, clipped where the scan
// says. DrawInterface walks the shown nodes of the given roots in canvas order.
#include <span>

#include "platform/render/ui_draw.h"
#include "platform/scene/node.h"
#include "platform/widgets/geometry.h"

namespace kestrune::widgets {

class TextEngine;
struct ScanItem;

class Painter {
 public:
  Painter(render::UiDrawList& list, TextEngine* text) : list_(list), text_(text) {}

  TextEngine* text() const { return text_; }
  void SetClip(bool clipped, const Box& clip) {
    clipped_ = clipped;
    clip_ = clip;
  }
  // uv = u left, v bottom, u right, v top.
  void Box(const widgets::Box& canvas, const glm::vec4& uv, uint32_t rgba, render::TextureId texture = 0,
           render::UiShade shade = render::UiShade::Rgba);
  void Quad(const glm::vec2 corners[4], const glm::vec2 uvs[4], uint32_t rgba, render::TextureId texture = 0,
            render::UiShade shade = render::UiShade::Rgba);

 private:
  render::UiDrawList& list_;
  TextEngine* text_;
  bool clipped_ = false;
  widgets::Box clip_;
};

// Appends the interface under the roots to the list (which is not cleared). Text is skipped
// without a text engine.
void DrawInterface(std::span<scene::Node* const> roots, TextEngine* text, render::UiDrawList& list);

}  // namespace kestrune::widgets
