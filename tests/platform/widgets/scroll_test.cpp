#include <gtest/gtest.h>

#include "platform/widgets/clip.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/fixture.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "platform/widgets/sprite.h"

namespace kestrune::widgets {
namespace {

using testing::AddBox;

// A bag: a 1000 x 1000 viewport at (40, 400) over a grid of 200 x 200 cells, five across,
// each cell a button that counts its taps.
class Bag : public ::testing::Test {
 protected:
  Bag() : root(testing::MakeCanvas()) {
    ui.AddRoot(root.get());
    view_node = AddBox(*root, "Bag", {40, 400}, {1000, 1000});
    view_node->Add<Clip>();
    AddBox(*view_node, "Content", {0, 0}, {0, 0}, false);
    view = &view_node->Add<ScrollView>();
    view->content.SetPath("Content");
    grid = &view_node->Add<RecyclingGrid>();
    grid->cell_size = {200, 200};
    grid->columns = 5;
    grid->SetCells(
        [this] {
          ++made;
          auto cell = scene::Node::Create("Cell");
          cell->Add<Image>();
          auto& b = cell->Add<Button>();
          b.on_click.Connect(scope, [this, c = cell.get()] { taps.push_back(bound.at(c)); });
          return cell;
        },
        [this](scene::Node& cell, int index) { bound[&cell] = index; });
  }
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
    ui.PointerDown(from);
    for (int i = 1; i <= steps; ++i) {
      ui.PointerMove(from + (to - from) * (static_cast<float>(i) / steps));
      view->Advance(1 / 60.f);
    }
    ui.PointerUp(to);
  }
  std::vector<int> Shown() {
    std::vector<int> out;
    for (int i = 0; i < grid->count(); ++i)
      if (grid->ShownCell(i)) out.push_back(i);
    return out;
  }
  int ActiveCells() {
    int n = 0;
    for (auto& c : view->Content()->children()) n += c->active_self();
    return n;
  }

  std::shared_ptr<scene::Node> root;
  Interface ui;
  Scope scope;
  scene::Node* view_node;
  ScrollView* view;
  RecyclingGrid* grid;
  int made = 0;
  std::map<scene::Node*, int> bound;
  std::vector<int> taps;
};

TEST_F(Bag, KeepsCellsOnlyForTheItemsInView) {
  grid->SetCount(2000);            // 400 rows
  EXPECT_EQ(Shown().size(), 25u);  // rows 0 to 4; the sixth only touches the bottom edge
  EXPECT_EQ(ActiveCells(), 25);
  view->SetOffset(100'000);  // row 500: past the end, so the last screen
  EXPECT_EQ(view->offset(), 400 * 200 - 1000);
  EXPECT_EQ(Shown().front(), 1975);
  EXPECT_EQ(Shown().back(), 1999);
  EXPECT_LE(made, 35) << "cells are reused, not made anew";
  EXPECT_EQ(ActiveCells(), static_cast<int>(Shown().size()));
  for (int i : Shown()) EXPECT_EQ(bound[grid->ShownCell(i)], i);
  // Fewer items than a screen: no scrolling, cells for what there is.
  grid->SetCount(7);
  EXPECT_EQ(view->max_offset(), 0);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(ActiveCells(), 7);
}

TEST_F(Bag, CellsSitInTheirGridPlaces) {
  grid->SetCount(20);
  Box cell7 = CanvasBoxOf(*grid->ShownCell(7));  // row 1, column 2
  EXPECT_EQ(cell7.min, glm::vec2(40 + 400, 1400 - 400));
  EXPECT_EQ(cell7.max, glm::vec2(40 + 600, 1400 - 200));
}

TEST_F(Bag, ADragScrollsAndTapsNothing) {
  grid->SetCount(2000);
  Drag({500, 600}, {500, 1000});
  EXPECT_TRUE(taps.empty());
  EXPECT_NEAR(view->offset(), 400, 0.01);
  // A tap without moving taps the cell under it: the second row is now at the top.
  ui.PointerDown({150, 1300});
  ui.PointerMove({155, 1305});  // within the slop
  ui.PointerUp({155, 1305});
  EXPECT_EQ(taps, (std::vector<int>{10}));
}

TEST_F(Bag, FlingsOnWithInertiaAndStopsAtTheEnd) {
  grid->SetCount(2000);
  Drag({500, 500}, {500, 900});
  float released = view->offset();
  ASSERT_GT(view->velocity().y, 1000);
  for (int i = 0; i < 30; ++i) view->Advance(1 / 60.f);
  float coasted = view->offset();
  EXPECT_GT(coasted, released);
  for (int i = 0; i < 600; ++i) view->Advance(1 / 60.f);
  EXPECT_EQ(view->velocity().y, 0);
  // A fling into the start stops at the start.
  Drag({500, 900}, {500, 100}, 2);
  for (int i = 0; i < 600; ++i) view->Advance(1 / 60.f);
  EXPECT_EQ(view->offset(), 0);
}

TEST_F(Bag, WheelScrollsTheViewUnderThePointer) {
  grid->SetCount(2000);
  ui.Wheel({500, 800}, -3);  // towards the user: further down the list
  EXPECT_EQ(view->offset(), 3 * view->wheel_step);
  ui.Wheel({500, 800}, 10);
  EXPECT_EQ(view->offset(), 0);
  ui.Wheel({500, 1800}, -3);  // not over the view
  EXPECT_EQ(view->offset(), 0);
}

TEST_F(Bag, ScrollToBringsAnItemToTheTop) {
  grid->SetCount(2000);
  grid->ScrollTo(1234);  // row 246
  EXPECT_EQ(view->offset(), 246 * 200);
  EXPECT_NE(grid->ShownCell(1234), nullptr);
  grid->SetCount(2000, true);
  EXPECT_EQ(view->offset(), 246 * 200);
}

// Cells partly outside the viewport are clipped to it; cells wholly outside draw nothing, and
// neither do they take taps.
TEST_F(Bag, ClipsToTheViewportInDrawingAndTaps) {
  grid->SetCount(2000);
  view->SetOffset(100);  // the first row is half hidden above the viewport
  render::UiDrawList list;
  scene::Node* roots[] = {root.get()};
  DrawInterface(roots, nullptr, list);
  ASSERT_EQ(list.commands.size(), 2u);  // the viewport's own image, then the cells
  EXPECT_FALSE(list.commands[0].clipped);
  EXPECT_TRUE(list.commands[1].clipped);
  EXPECT_EQ(list.commands[1].clip, glm::vec4(40, 400, 1000, 1000));
  EXPECT_EQ(list.commands[1].index_count, 6u * 30);  // rows 0 to 5, the first and last in part
  Box first_row = CanvasBoxOf(*grid->ShownCell(0));
  EXPECT_GT(first_row.max.y, 1400);
  ui.PointerDown({150, 1450});  // over the hidden half of cell 0
  ui.PointerUp({150, 1450});
  EXPECT_TRUE(taps.empty());
}

// Wells fill out the last row and every whole row the view holds; they take no taps and go
// once the items fill the view themselves.
TEST_F(Bag, WellsFillTheRowsTheItemsLeaveEmpty) {
  Sprites().Add("test/well", Sprite{5});
  grid->well_sprite = "test/well";
  auto wells = [this] {
    std::vector<glm::vec2> out;
    for (auto& c : view->Content()->children())
      if (c->name() == "Well" && c->active_self()) out.push_back(CanvasBoxOf(*c).min);
    return out;
  };
  grid->SetCount(7);
  ASSERT_EQ(wells().size(), 18u);                          // five rows of five in the 1000-high view
  EXPECT_EQ(wells()[0], glm::vec2(40 + 400, 1400 - 400));  // after item 6: row 1, column 2
  EXPECT_EQ(wells()[17], glm::vec2(40 + 800, 1400 - 1000));
  ui.PointerDown({550, 1100});
  ui.PointerUp({550, 1100});
  EXPECT_TRUE(taps.empty());
  grid->SetCount(2002);
  EXPECT_EQ(wells().size(), 3u) << "only the last row's rest";
  grid->SetCount(0);
  EXPECT_EQ(wells().size(), 25u) << "an empty bag is a bag of empty wells";
}

}  // namespace
}  // namespace kestrune::widgets
