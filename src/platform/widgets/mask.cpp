/*
 * Draws the dimming layer and tests points against its hole. The setters store either shape as a
 * centre and half extents, which the hit test and the painting both read. Painting lays bands
 * around the hole's bounding box and, for a circle, also fills that box's corners.
 */
#include "platform/widgets/mask.h"

#include <cmath>

#include "platform/widgets/painter.h"
#include "platform/widgets/scan.h"

namespace kestrune::widgets {

void ScreenMask::SetHole(const Box& hole) {
  shape_ = Shape::Rect;
  center_ = hole.Center();
  half_ = hole.Size() * 0.5f;
}

void ScreenMask::SetCircleHole(glm::vec2 center, float radius) {
  shape_ = Shape::Circle;
  center_ = center;
  half_ = glm::vec2(radius);
}

bool ScreenMask::InHole(glm::vec2 p) const {
  switch (shape_) {
    case Shape::Rect:
      return std::abs(p.x - center_.x) <= half_.x && std::abs(p.y - center_.y) <= half_.y;
    case Shape::Circle:
      return glm::length(p - center_) <= half_.x;
    default:
      return false;
  }
}

void ScreenMask::Paint(Painter& p, const ScanItem& item) {
  uint32_t rgba = PackRgba(Shown(item.alpha));
  Box all = item.frame.CanvasBox();
  const glm::vec4 uv{0, 1, 1, 0};
  if (shape_ == Shape::None) {
    p.Box(all, uv, rgba);
    return;
  }
  // Four bands around the hole's bounding box.
  Box hole{center_ - half_, center_ + half_};
  Box h = hole.Intersect(all);
  // The bottom and top bands run the full width and the side bands span only the hole's height, so
  // no two overlap and darken twice. A band without area is dropped by Painter::Box.
  p.Box({all.min, {all.max.x, h.min.y}}, uv, rgba);
  p.Box({{all.min.x, h.max.y}, all.max}, uv, rgba);
  p.Box({{all.min.x, h.min.y}, {h.min.x, h.max.y}}, uv, rgba);
  p.Box({{h.max.x, h.min.y}, {all.max.x, h.max.y}}, uv, rgba);
  if (shape_ != Shape::Circle) return;
  // Inside the square, the corners outside the circle: a fan of quads from the circle out to
  // the square's edge.
  constexpr int kSegments = 64;
  const glm::vec2 zero[4] = {};
  float r = half_.x;
  for (int i = 0; i < kSegments; ++i) {
    float a0 = 6.2831853f * i / kSegments, a1 = 6.2831853f * (i + 1) / kSegments;
    glm::vec2 d0(std::sin(a0), std::cos(a0)), d1(std::sin(a1), std::cos(a1));
    // Dividing by the larger component carries the direction out to the square's edge: (0.6, 0.8)
    // becomes (0.75, 1). With 64 segments a boundary falls on each diagonal, so the corners are
    // filled.
    glm::vec2 e0 = d0 / std::max(std::abs(d0.x), std::abs(d0.y));
    glm::vec2 e1 = d1 / std::max(std::abs(d1.x), std::abs(d1.y));
    const glm::vec2 q[4] = {center_ + d0 * r, center_ + e0 * r, center_ + e1 * r, center_ + d1 * r};
    p.Quad(q, zero, rgba);
  }
}

}  // namespace kestrune::widgets
