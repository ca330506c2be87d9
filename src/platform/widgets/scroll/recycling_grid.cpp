/*
 * Shows a long list through a small set of reused cells. SetCount sizes the scroll content for all
 * items, and Place, run from there and on every scroll, works out the items in view, frees the
 * cells that left and binds free or new ones to those coming in. Cells need a maker first:
 * SetCells only stores the functions and drops the old cells, so a SetCount or Place has to follow
 * before anything shows.
 */
#include "platform/widgets/scroll/recycling_grid.h"

#include <cmath>

#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/scroll_view.h"

namespace kestrune::widgets {

ScrollView* RecyclingGrid::View() const { return node().Get<ScrollView>(); }
// A view that scrolls both ways is laid out as a vertical one.
bool RecyclingGrid::Horizontal() const {
  auto* v = View();
  return v && v->horizontal && !v->vertical;
}

void RecyclingGrid::OnEnable() {
  if (auto* v = View()) scroll_ = v->on_scroll.Connect([this] { Place(); });
}

void RecyclingGrid::SetCells(Make make, Bind bind) {
  make_ = std::move(make);
  bind_ = std::move(bind);
  // Cells made by the previous maker are not reused.
  for (auto& c : cells_)
    if (c.node) c.node->DestroyNow();
  cells_.clear();
}

// Without a maker Place returns at once, and without a binder the refresh calls do nothing; cells
// already made stay as they are.
void RecyclingGrid::Detach() {
  make_ = nullptr;
  bind_ = nullptr;
  scroll_.Disconnect();
}

int RecyclingGrid::Across() const {
  if (columns > 0) return columns;
  auto* v = View();
  if (!v) return 1;
  // This is the axis across the scrolling, the opposite of the one Place uses.
  int a = Horizontal() ? 1 : 0;
  float width = FrameOf(node()).box.Size()[a] - (a == 0 ? padding.x + padding.y : padding.z + padding.w);
  return std::max(1, static_cast<int>(std::floor((width + spacing[a]) / (cell_size[a] + spacing[a]))));
}

void RecyclingGrid::SizeContent() {
  auto* v = View();
  if (!v || !v->Content()) return;
  auto& rect = v->Content()->GetOrAdd<Rect>();
  // Rounds up to whole lines: 10 items, 3 across, make 4 lines, which with cells of 100 and
  // spacing 10 take 430 plus padding. The content is pinned to its start edge and stretched
  // across, hence the 0 in the other size.
  int lines = (count_ + Across() - 1) / Across();
  if (Horizontal()) {
    rect.anchor_min = {0, 0};
    rect.anchor_max = {0, 1};
    rect.pivot = {0, 0.5f};
    rect.size = {padding.x + padding.y + lines * cell_size.x + std::max(0, lines - 1) * spacing.x, 0};
  } else {
    rect.anchor_min = {0, 1};
    rect.anchor_max = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.size = {0, padding.z + padding.w + lines * cell_size.y + std::max(0, lines - 1) * spacing.y};
  }
}

void RecyclingGrid::Position(scene::Node& cell, int index) const {
  auto& rect = cell.GetOrAdd<Rect>();
  int across = Across();
  int line = index / across, pos = index % across;
  rect.anchor_min = rect.anchor_max = {0, 1};
  rect.pivot = {0.5f, 0.5f};
  rect.size = cell_size;
  glm::vec2 p;
  if (Horizontal()) {
    p = {padding.x + line * (cell_size.x + spacing.x), -(padding.z + pos * (cell_size.y + spacing.y))};
  } else {
    p = {padding.x + pos * (cell_size.x + spacing.x), -(padding.z + line * (cell_size.y + spacing.y))};
  }
  rect.SetAnchoredPosition(p + glm::vec2(cell_size.x, -cell_size.y) * 0.5f);
}

void RecyclingGrid::SetCount(int count, bool keep_offset) {
  count_ = std::max(0, count);
  // Comes before the offset is set, because max_offset is measured from the content's size.
  SizeContent();
  auto* v = View();
  if (v) {
    float o = keep_offset ? v->offset() : 0;
    v->Stop();
    // The content's size changed; pull the offset back inside the new range.
    v->SetOffset(std::min(o, v->max_offset()));
  }
  // Freeing every cell makes Place bind them all again, even those that keep their item. The
  // explicit Place is needed since SetOffset signals only when the position changes.
  for (auto& c : cells_) c.index = -1;
  Place();
}

void RecyclingGrid::Place() {
  auto* v = View();
  // Making or binding a cell can scroll the view and call back into here; the flag keeps such a
  // call from changing cells_ during the loops.
  if (!v || !v->Content() || !make_ || placing_) return;
  placing_ = true;
  int a = Horizontal() ? 0 : 1;
  float view_len = FrameOf(node()).box.Size()[a];
  float start = v->offset() - (a == 1 ? padding.z : padding.x);
  float step = cell_size[a] + spacing[a];
  int across = Across();
  int lines = (count_ + across - 1) / across;
  int first_line = std::max(0, static_cast<int>(std::floor(start / step)));
  // A line that only touches the far edge is not in view.
  int last_line = std::min(lines - 1, static_cast<int>(std::ceil((start + view_len) / step)) - 1);
  int first = first_line * across;
  // The last line may be partly filled. With no items this is -1 and the loop does not run.
  int last = std::min(count_ - 1, (last_line + 1) * across - 1);
  // Free the cells that left the view.
  for (auto& c : cells_)
    if (c.index >= 0 && (c.index < first || c.index > last)) {
      c.index = -1;
      if (c.node) c.node->SetActive(false);
    }
  std::erase_if(cells_, [](const Cell& c) { return !c.node; });
  for (int i = first; i <= last; ++i) {
    if (ShownCell(i)) continue;
    Cell* cell = nullptr;
    for (auto& c : cells_)
      if (c.index < 0) {
        cell = &c;
        break;
      }
    if (!cell) {
      auto made = make_();
      if (!made) break;
      scene::Node* n = v->Content()->AddChild(std::move(made));
      cells_.push_back({n, -1});
      cell = &cells_.back();
    }
    // Set before binding, so the binder can already find the cell through ShownCell.
    cell->index = i;
    Position(*cell->node, i);
    cell->node->SetActive(true);
    if (bind_) bind_(*cell->node, i);
  }
  // Hides cells that SetCount freed without hiding and that no item has claimed since.
  for (auto& c : cells_)
    if (c.index < 0 && c.node && c.node->active_self()) c.node->SetActive(false);
  PlaceWells(view_len);
  placing_ = false;
}

void RecyclingGrid::PlaceWells(float view_len) {
  std::erase_if(wells_, [](const scene::NodeRef& w) { return !w; });
  auto* v = View();
  int wanted = 0;
  if (!well_sprite.empty() && !Horizontal()) {
    const int across = Across();
    const float step = cell_size.y + spacing.y;
    // Counts whole lines only: a view of 400 with step 110 and spacing 10 fits 3. With 4 items, 3
    // across, that asks for 9 - 4 = 5 wells, at places 4 to 8.
    const int fit = static_cast<int>(std::floor((view_len - padding.z - padding.w + spacing.y) / step));
    const int lines = std::max((count_ + across - 1) / across, fit);
    wanted = lines * across - count_;
  }
  while (static_cast<int>(wells_.size()) < wanted) {
    auto well = scene::Node::Create("Well");
    auto& image = well->Add<Image>();
    image.SetSprite(well_sprite);
    image.type = ImageType::Sliced;
    image.tap_target = false;
    wells_.push_back(v->Content()->AddChild(std::move(well)));
  }
  for (int i = 0; i < static_cast<int>(wells_.size()); ++i) {
    scene::Node& well = *wells_[static_cast<size_t>(i)];
    // Surplus wells are hidden and kept for when the count drops again.
    well.SetActive(i < wanted);
    if (i < wanted) Position(well, count_ + i);
  }
}

void RecyclingGrid::RefreshShown() {
  if (!bind_) return;
  for (auto& c : cells_)
    if (c.index >= 0 && c.node) bind_(*c.node, c.index);
}

void RecyclingGrid::Refresh(int index) {
  if (auto* n = ShownCell(index); n && bind_) bind_(*n, index);
}

scene::Node* RecyclingGrid::ShownCell(int index) const {
  // Free cells carry -1, so a negative index must not match them.
  for (auto& c : cells_)
    if (c.index == index && index >= 0) return c.node.get();
  return nullptr;
}

int RecyclingGrid::ShownCount() const {
  int n = 0;
  for (auto& c : cells_) n += c.index >= 0 && c.node;
  return n;
}

void RecyclingGrid::ScrollTo(int index) {
  auto* v = View();
  if (!v || count_ == 0) return;
  index = std::clamp(index, 0, count_ - 1);
  int a = Horizontal() ? 0 : 1;
  float step = cell_size[a] + spacing[a];
  v->Stop();
  v->SetOffset(std::min(v->max_offset(), (index / Across()) * step));
  Place();
}

}  // namespace kestrune::widgets
