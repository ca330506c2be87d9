/*
 * Places a node's shown children in equal cells. Only children that are active and carry a Rect
 * count, both for the height and for the placing, so a hidden child leaves no gap.
 */
#include "platform/widgets/scroll/grid_layout.h"

#include <cmath>

#include "platform/widgets/rect.h"

namespace kestrune::widgets {

int GridLayout::ColumnsFor(float width) const {
  if (columns > 0) return columns;
  // The last column needs no spacing after it, so one spacing is added to the width. For width
  // 500, side paddings of 10, spacing 10 and cells of 110, 490 / 120 gives 4 columns.
  float inner = width - padding.x - padding.y + spacing.x;
  return std::max(1, static_cast<int>(std::floor(inner / (cell_size.x + spacing.x))));
}

namespace {
int ShownChildren(const scene::Node& node) {
  int n = 0;
  for (auto& c : node.children())
    if (c->active_self() && c->Get<Rect>()) ++n;
  return n;
}
}  // namespace

float GridLayout::HeightFor(float width) const {
  int n = ShownChildren(node());
  if (n == 0) return padding.z + padding.w;
  int cols = ColumnsFor(width);
  // Rounds up: 7 children in 3 columns take 3 rows.
  int rows = (n + cols - 1) / cols;
  return padding.z + padding.w + rows * cell_size.y + (rows - 1) * spacing.y;
}

void GridLayout::Arrange(const Box& box) {
  int cols = ColumnsFor(box.Size().x);
  int i = 0;
  for (auto& c : node().children()) {
    auto* rect = c->Get<Rect>();
    if (!c->active_self() || !rect) continue;
    int row = i / cols, col = i % cols;
    rect->anchor_min = rect->anchor_max = glm::vec2(0, 1);
    rect->pivot = glm::vec2(0.5f);
    rect->size = cell_size;
    // Offsets run from the parent's top left corner to the cell's centre, so y is negative going
    // down.
    rect->SetAnchoredPosition({padding.x + col * (cell_size.x + spacing.x) + cell_size.x * 0.5f,
                               -(padding.z + row * (cell_size.y + spacing.y) + cell_size.y * 0.5f)});
    ++i;
  }
}

}  // namespace kestrune::widgets
