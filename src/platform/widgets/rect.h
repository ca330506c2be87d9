#pragma once
// The anchored rectangle every interface node carries. Anchors are fractions of the parent's
// rectangle; the pivot is a fraction of this one. The node's position (x, y) is the offset of
// the pivot from the anchor point, and `size` is added to the span between the anchors, so
// anchors (0,0)-(1,1) with size (0,0) fill the parent and equal anchors give a fixed size.
// The node's scale scales the rectangle and everything under it about the pivot.
#include "platform/scene/node.h"
#include "platform/widgets/geometry.h"

namespace kestrune::widgets {

inline constexpr glm::vec2 kCanvasSize{1080, 1920};

class Rect : public scene::Component {
 public:
  glm::vec2 anchor_min{0.5f};
  glm::vec2 anchor_max{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 size{100};

  glm::vec2 AnchoredPosition() const { return glm::vec2(node().position); }
  void SetAnchoredPosition(glm::vec2 p) { node().position = glm::vec3(p, node().position.z); }
  void Stretch() {
    anchor_min = glm::vec2(0);
    anchor_max = glm::vec2(1);
    size = glm::vec2(0);
    SetAnchoredPosition(glm::vec2(0));
  }
};

// The frame of a child given its parent's; a node without a Rect covers its parent's rectangle.
Frame ChildFrame(const Frame& parent, const scene::Node& node);
// The frame of any node, walked down from the top of its tree (a Canvas sets the root size).
Frame FrameOf(const scene::Node& node);
inline Box CanvasBoxOf(const scene::Node& node) { return FrameOf(node).CanvasBox(); }

}  // namespace kestrune::widgets
