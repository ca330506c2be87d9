#pragma once
// Plain geometry of the interface: boxes in canvas units (1080 wide, y up from the bottom
// left) and the scale-and-offset map from a node's local units to the canvas. Interface nodes
// do not rotate, so a box stays a box on the canvas.
#include <algorithm>
#include <cstdint>

#include <glm/glm.hpp>

namespace kestrune::widgets {

struct Box {
  glm::vec2 min{0};
  glm::vec2 max{0};

  glm::vec2 Size() const { return max - min; }
  glm::vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
  Box Intersect(const Box& o) const {
    Box b{glm::max(min, o.min), glm::min(max, o.max)};
    b.max = glm::max(b.max, b.min);
    return b;
  }
  bool operator==(const Box&) const = default;
};

// canvas = origin + scale * local
struct Xform {
  glm::vec2 origin{0};
  glm::vec2 scale{1};
  glm::vec2 Apply(glm::vec2 p) const { return origin + scale * p; }
  glm::vec2 Unapply(glm::vec2 p) const { return (p - origin) / scale; }
  Box Apply(const Box& b) const {
    glm::vec2 a = Apply(b.min), c = Apply(b.max);
    return {glm::min(a, c), glm::max(a, c)};
  }
};

// A node's rectangle in its own local units, and where those units land on the canvas.
struct Frame {
  Box box;
  Xform to_canvas;
  Box CanvasBox() const { return to_canvas.Apply(box); }
};

// 0xAABBGGRR from straight-alpha components in 0..1.
inline uint32_t PackRgba(const glm::vec4& c) {
  auto b = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
  return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

}  // namespace kestrune::widgets
