#pragma once
// Touch filters and the screen mask. A TouchFilter on a node with a graphic decides, point by
// point, whether that graphic takes a tap; where it refuses, the tap goes on to what lies
// below. The ScreenMask dims everything under it except a hole (a rectangle or a circle) and
// swallows every tap outside the hole, so only the control in the hole can be used. Without a
// hole it dims the whole rectangle and lets every tap through.
#include "platform/widgets/graphic.h"

namespace kestrune::widgets {

class TouchFilter {
 public:
  virtual ~TouchFilter() = default;
  virtual bool AcceptsTap(glm::vec2 canvas_point) const = 0;
};

class ScreenMask : public Graphic, public TouchFilter {
 public:
  enum class Shape { None, Rect, Circle };

  ScreenMask() { color = {0, 0, 0, 0.7f}; }
  // Canvas units.
  void SetHole(const Box& hole);
  void SetCircleHole(glm::vec2 center, float radius);
  void ClearHole() { shape_ = Shape::None; }
  Shape shape() const { return shape_; }
  glm::vec2 hole_center() const { return center_; }
  glm::vec2 hole_half_size() const { return half_; }

  bool InHole(glm::vec2 canvas_point) const;
  bool AcceptsTap(glm::vec2 canvas_point) const override {
    return shape_ != Shape::None && !InHole(canvas_point);
  }
  void Paint(Painter& painter, const ScanItem& item) override;

 private:
  Shape shape_ = Shape::None;
  glm::vec2 center_{0};
  glm::vec2 half_{0};  // the circle's radius in both
};

}  // namespace kestrune::widgets
