/*
 * Flattens the node trees into sorted layers of drawable items. ScanInterface opens a layer for
 * each active root and Walker descends from there, handing frame, alpha, clip and tap blocking
 * down to the children. Grids are arranged during the walk, so a scan also writes to the nodes'
 * rectangles.
 */
#include "platform/widgets/scan.h"

#include <algorithm>

#include "platform/widgets/canvas.h"
#include "platform/widgets/clip.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/grid_layout.h"

namespace kestrune::widgets {

namespace {

struct Walker {
  std::vector<ScanLayer> layers;  // in tree order; a stable sort keeps it within an order

  // The state is passed by value, so a node's changes reach its subtree but not its siblings. The
  // layer is an index because a nested canvas may grow the vector and move its elements.
  void Walk(scene::Node& node, const Frame& parent, float alpha, bool clipped, Box clip, bool blocks,
            size_t layer) {
    if (!node.active_self() || node.destroying()) return;
    Frame frame = ChildFrame(parent, node);
    if (auto* canvas = node.Get<Canvas>(); canvas && canvas->override_sorting && canvas->enabled()) {
      layers.push_back({canvas->sorting_order, {}});
      layer = layers.size() - 1;
    }
    if (auto* group = node.Get<CanvasGroup>(); group && group->enabled()) {
      // A group at 0.5 inside another at 0.5 gives 0.25, or 0.5 if it ignores its parents.
      alpha = group->ignore_parent_groups ? group->alpha : alpha * group->alpha;
      blocks = group->blocks_taps && (blocks || group->ignore_parent_groups);
    }
    // Must come before the children are walked, since their frames are computed from the
    // rectangles set here.
    if (auto* grid = node.Get<GridLayout>(); grid && grid->enabled()) grid->Arrange(frame.box);
    for (auto& [type, c] : node.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->enabled()) layers[layer].items.push_back({&node, g, frame, alpha, clipped, clip, blocks});
    }
    // Applied after the node's own graphics were added, so a Clip limits only what lies below its
    // node.
    if (auto* c = node.Get<Clip>(); c && c->enabled()) {
      Box own = frame.CanvasBox();
      clip = clipped ? clip.Intersect(own) : own;
      clipped = true;
    }
    // Children may reorder or hide themselves while we walk; hold them.
    auto children = node.children();
    for (auto& child : children) Walk(*child, frame, alpha, clipped, clip, blocks, layer);
  }
};

}  // namespace

std::vector<ScanLayer> ScanInterface(std::span<scene::Node* const> roots) {
  Walker w;
  for (scene::Node* root : roots) {
    if (!root || !root->ActiveInHierarchy()) continue;
    const auto* canvas = root->Get<Canvas>();
    // A root that sorts itself opens its own layer in Walk.
    w.layers.push_back({0, {}});
    Frame parent = root->parent() ? FrameOf(*root->parent())
                                  : Frame{{glm::vec2(0), canvas ? canvas->size : kCanvasSize}, {}};
    w.Walk(*root, parent, 1, false, {}, true, w.layers.size() - 1);
  }
  std::stable_sort(w.layers.begin(), w.layers.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return std::move(w.layers);
}

}  // namespace kestrune::widgets
