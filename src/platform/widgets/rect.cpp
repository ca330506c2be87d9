/*
 * Computes where interface nodes lie. A frame pairs a box in unscaled layout units with the map
 * that takes it to canvas units; ChildFrame derives one from the parent's, and FrameOf recurses to
 * the top of the tree and applies it on the way down.
 */
#include "platform/widgets/rect.h"

#include "platform/widgets/canvas.h"

namespace kestrune::widgets {

Frame ChildFrame(const Frame& parent, const scene::Node& node) {
  const auto* rect = node.Get<Rect>();
  glm::vec2 s(node.scale);
  if (!rect && s == glm::vec2(1)) return parent;
  Box box = parent.box;
  glm::vec2 pivot_point = box.Center();
  if (rect) {
    glm::vec2 psize = parent.box.Size();
    glm::vec2 amin = parent.box.min + rect->anchor_min * psize;
    glm::vec2 amax = parent.box.min + rect->anchor_max * psize;
    glm::vec2 size = amax - amin + rect->size;
    // With the default anchors, pivot and size in a 1080 by 1920 parent at the origin, the pivot
    // lands on (540, 960) and the box spans 490 to 590 across.
    pivot_point = amin + (amax - amin) * rect->pivot + glm::vec2(node.position);
    box.min = pivot_point - size * rect->pivot;
    box.max = box.min + size;
  }
  // Scale about the pivot: p -> pivot + (p - pivot) * s, then the parent's map.
  Xform x;
  x.scale = parent.to_canvas.scale * s;
  x.origin = parent.to_canvas.Apply(pivot_point) - pivot_point * x.scale;
  return {box, x};
}

Frame FrameOf(const scene::Node& node) {
  if (!node.parent()) {
    const auto* canvas = node.Get<Canvas>();
    Frame root{{glm::vec2(0), canvas ? canvas->size : kCanvasSize}, {}};
    // A root's own Rect is laid out against the canvas.
    return node.Get<Rect>() && !canvas ? ChildFrame(root, node) : root;
  }
  return ChildFrame(FrameOf(*node.parent()), node);
}

bool GroupsAllowInteraction(const scene::Node& node) {
  for (const scene::Node* n = &node; n; n = n->parent()) {
    if (const auto* g = n->Get<CanvasGroup>()) {
      // A group's own flag is checked before it can cut off the groups above it.
      if (!g->interactable) return false;
      if (g->ignore_parent_groups) break;
    }
  }
  return true;
}

}  // namespace kestrune::widgets
