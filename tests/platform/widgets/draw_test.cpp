/*
 * Draws small widget trees into a vertex list and checks positions, colours and texture
 * coordinates against values worked out by hand. Draw walks a tree and returns the list, and
 * QuadBox reads one quad's corners back from it. Canvas coordinates have y pointing up, so the top
 * of a box is its larger y. The last test builds widgets from attribute sets through their
 * registered factories instead of drawing them.
 */
#include <gtest/gtest.h>

#include "platform/scene/template.h"
#include "platform/widgets/components.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/fixture.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/scroll/grid_layout.h"
#include "platform/widgets/text/label.h"

namespace kestrune::widgets {
namespace {

using testing::AddBox;

// Passes null where a text engine would go, so labels add nothing to the list. Layout also runs
// during this walk, so boxes placed by a layout are right only after a call.
render::UiDrawList Draw(scene::Node& root) {
  render::UiDrawList list;
  scene::Node* roots[] = {&root};
  DrawInterface(roots, nullptr, list);
  return list;
}

// Each quad takes four vertices in a row, and the first and third are opposite corners, the lower
// left and upper right of an upright quad.
Box QuadBox(const render::UiDrawList& l, size_t quad) {
  return {l.vertices[quad * 4].position, l.vertices[quad * 4 + 2].position};
}

TEST(Rects, AnchorsPivotAndScale) {
  auto root = testing::MakeCanvas({1080, 2400});
  auto* panel = root->NewChild("Panel");
  auto& r = panel->Add<Rect>();
  r.anchor_min = {0, 1};  // top-left corner, 32 in from both edges
  r.anchor_max = {1, 1};
  r.pivot = {0.5f, 1};
  r.size = {-64, 300};
  r.SetAnchoredPosition({0, -32});
  // The width is the parent's 1080 less 64, centred, so x runs from 32 to 1048. The top is 2400 -
  // 32 = 2368, and the box hangs 300 down from there.
  EXPECT_EQ(CanvasBoxOf(*panel), (Box{{32, 2400 - 332}, {1048, 2368}}));
  auto* child = panel->NewChild("Fill");
  child->Add<Rect>().Stretch();
  panel->scale = {0.5f, 0.5f, 1};  // about the pivot, the top middle
  // Halving 1016 about the middle at 540 gives 286 to 794, and the height shrinks to 150 while the
  // top stays put, because the pivot is there.
  EXPECT_EQ(CanvasBoxOf(*child), (Box{{286, 2368 - 150}, {794, 2368}}));
}

TEST(Rects, GridLayoutFillsRowsFromTheTopLeft) {
  auto root = testing::MakeCanvas();
  auto* grid_node = AddBox(*root, "Grid", {0, 1000}, {500, 600}, false);
  auto& grid = grid_node->Add<GridLayout>();
  grid.cell_size = {200, 100};
  grid.spacing = {20, 10};
  grid.padding = {30, 0, 40, 0};
  std::vector<scene::Node*> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(AddBox(*grid_node, "C", {0, 0}, {1, 1}));
  cells[1]->SetActive(false);  // hidden children take no place
  Draw(*root);                 // layout runs as the interface is walked
  // Three columns would need 30 + 3 × 200 + 2 × 20 = 670, more than the 500 there is, so two fit.
  EXPECT_EQ(grid.ColumnsFor(500), 2);
  // The grid's top is at 1600; 40 of padding puts the first row's top at 1560, and the second row
  // starts 100 + 10 lower, at 1450. The hidden child is passed over, so the third cell takes the
  // second place.
  EXPECT_EQ(CanvasBoxOf(*cells[0]), (Box{{30, 1460}, {230, 1560}}));
  EXPECT_EQ(CanvasBoxOf(*cells[2]), (Box{{250, 1460}, {450, 1560}}));
  EXPECT_EQ(CanvasBoxOf(*cells[3]), (Box{{30, 1350}, {230, 1450}}));
  EXPECT_EQ(grid.HeightFor(500), 40 + 100 + 10 + 100);
}

TEST(Drawing, SortingOrderBeatsTreeOrder) {
  auto root = testing::MakeCanvas();
  auto* top = AddBox(*root, "Dialog", {0, 0}, {10, 10});
  auto& c = top->Add<Canvas>();
  c.override_sorting = true;
  c.sorting_order = 400;
  top->Get<Image>()->color = {1, 0, 0, 1};
  AddBox(*root, "Hud", {0, 0}, {20, 20})->Get<Image>()->color = {0, 1, 0, 1};
  auto list = Draw(*root);
  ASSERT_EQ(list.vertices.size(), 8u);
  // Colours are packed with red in the lowest byte and alpha in the highest, so 0xFF00FF00 is
  // opaque green and 0xFF0000FF opaque red.
  EXPECT_EQ(list.vertices[0].rgba, 0xFF00FF00u);  // green first, under
  EXPECT_EQ(list.vertices[4].rgba, 0xFF0000FFu);
  // Taps agree with drawing.
  Interface ui;
  ui.AddRoot(root.get());
  EXPECT_EQ(ui.HitTest({5, 5}), top);
}

TEST(Drawing, GroupsFadeWhatIsUnderThem) {
  auto root = testing::MakeCanvas();
  auto* panel = AddBox(*root, "Panel", {0, 0}, {100, 100});
  panel->Add<CanvasGroup>().alpha = 0.5f;
  AddBox(*panel, "Icon", {0, 0}, {10, 10})->Get<Image>()->color = {1, 1, 1, 0.5f};
  AddBox(*panel, "Hidden", {0, 0}, {10, 10})->SetActive(false);
  auto list = Draw(*root);
  ASSERT_EQ(list.vertices.size(), 8u);
  // The group's half alpha gives 127.5, rounded to 128. The icon's own half is multiplied in as
  // well, a quarter of 255, rounded to 64. The hidden box adds no vertices.
  EXPECT_EQ(list.vertices[0].rgba >> 24, 128u);
  EXPECT_EQ(list.vertices[4].rgba >> 24, 64u);
}

TEST(Drawing, NineSliceKeepsTheBorders) {
  auto root = testing::MakeCanvas();
  auto* n = AddBox(*root, "Panel", {100, 100}, {400, 200});
  auto* image = n->Get<Image>();
  image->SetSprite(Sprite{7, {0.5f, 0.5f, 1, 0}, {64, 64}, {16, 16, 16, 16}});
  image->type = ImageType::Sliced;
  auto list = Draw(*root);
  ASSERT_EQ(list.vertices.size(), 9u * 4);
  // The nine quads run row by row from the lower left, so 0 is a corner, 4 the centre and 8 the
  // upper right corner.
  EXPECT_EQ(QuadBox(list, 0), (Box{{100, 100}, {116, 116}}));
  EXPECT_EQ(QuadBox(list, 4), (Box{{116, 116}, {484, 284}}));
  EXPECT_EQ(QuadBox(list, 8), (Box{{484, 284}, {500, 300}}));
  // A border of 16 is a quarter of the 64-pixel sprite. Its u runs from 0.5 to 1, giving 0.625 at
  // that point, and its v from 0.5 down to 0, giving 0.375.
  EXPECT_EQ(list.vertices[4 * 4].uv, glm::vec2(0.625f, 0.375f));  // the centre's uvs
  EXPECT_EQ(list.commands[0].texture, 7u);
  // Smaller than its borders: they shrink evenly.
  n->Get<Rect>()->size = {16, 16};
  list = Draw(*root);
  // The two 16-wide borders have only 16 to share, so each becomes 8.
  EXPECT_EQ(QuadBox(list, 0), (Box{{100, 100}, {108, 108}}));
}

TEST(Drawing, FittedImagesKeepTheSpritesShape) {
  auto root = testing::MakeCanvas();
  auto* image = AddBox(*root, "Backdrop", {0, 0}, {200, 200})->Get<Image>();
  image->SetSprite(Sprite{3, {0, 1, 1, 0}, {100, 200}, {}});  // twice as tall as wide
  image->fit = ImageFit::Cover;
  // To cover the square the sprite is doubled to 200 by 400. Half of that height fits, so v is cut
  // to the range 0.75 to 0.25 while the quad keeps the box's size.
  auto list = Draw(*root);
  EXPECT_EQ(QuadBox(list, 0), (Box{{0, 0}, {200, 200}}));
  // The middle half of its height shows.
  EXPECT_EQ(list.vertices[0].uv, glm::vec2(0, 0.75f));
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(1, 0.25f));
  image->fit = ImageFit::Contain;
  list = Draw(*root);
  // Contain shrinks the quad instead: at 100 by 200 the sprite fits whole, centred with 50 free on
  // either side, and its texture coordinates are not cut.
  EXPECT_EQ(QuadBox(list, 0), (Box{{50, 0}, {150, 200}}));
  EXPECT_EQ(list.vertices[2].uv, glm::vec2(1, 0));
}

TEST(Drawing, BarAndRadialFills) {
  auto root = testing::MakeCanvas();
  auto* image = AddBox(*root, "Bar", {0, 0}, {200, 20})->Get<Image>();
  image->type = ImageType::Filled;
  image->fill_amount = 0.25f;
  auto list = Draw(*root);
  EXPECT_EQ(QuadBox(list, 0), (Box{{0, 0}, {50, 20}}));
  // The texture is cut along with the quad, so a partly filled bar is cropped, not squeezed.
  EXPECT_EQ(list.vertices[1].uv.x, 0.25f);
  image->fill_origin = 1;
  list = Draw(*root);
  // Origin 1 fills from the right end: the same 50 units now lie between 150 and 200.
  EXPECT_EQ(QuadBox(list, 0), (Box{{150, 0}, {200, 20}}));

  image->node().Get<Rect>()->size = {100, 100};
  image->fill_method = FillMethod::Radial;
  image->fill_amount = 0.3f;  // two whole eighths and part of a third, clockwise from the top
  list = Draw(*root);
  // 0.3 of eight eighths is 2.4, so three quads are needed. Vertex 10 belongs to the last one and
  // marks where the fill ends: 108 degrees clockwise from the top, on the right edge just below
  // the middle.
  ASSERT_EQ(list.vertices.size(), 3u * 4);
  EXPECT_EQ(list.vertices[0].position, glm::vec2(50, 50));
  EXPECT_EQ(list.vertices[1].position, glm::vec2(50, 100));  // the top middle
  EXPECT_NEAR(list.vertices[10].position.x, 100, 1e-3);      // past the right corner
  EXPECT_LT(list.vertices[10].position.y, 50);
  image->fill_amount = 0;
  EXPECT_TRUE(Draw(*root).vertices.empty());
}

TEST(Drawing, TextWithoutATextEngineDrawsNothing) {
  auto root = testing::MakeCanvas();
  AddBox(*root, "Text", {0, 0}, {100, 100}, false)->Add<Label>().SetText("标题");
  EXPECT_TRUE(Draw(*root).vertices.empty());
}

TEST(Components, LayoutsBuildWidgetsFromAttributes) {
  RegisterComponents();
  auto node = scene::Node::Create("Btn_OK");
  // Runs one element's factory on the shared node, so successive calls put several components on
  // it. The line number goes into the attributes and is what an error later quotes.
  auto build = [&](const std::string& element, std::map<std::string, std::string> values, int line = 3) {
    scene::Attributes a("kit/button_gold.xml", line);
    for (auto& [k, v] : values) a.Set(k, v);
    const scene::ComponentFactory* f = scene::FindComponent(element);
    ASSERT_NE(f, nullptr) << element;
    (*f)(*node, a);
  };
  build("rect", {{"anchor", "0.5 0"}, {"size", "400 120"}, {"position", "0 32"}});
  build("image", {{"type", "sliced"}, {"color", "#FFC24A"}});
  build("button", {{"interactable", "false"}});
  EXPECT_EQ(node->Get<Rect>()->size, glm::vec2(400, 120));
  EXPECT_EQ(node->position.y, 32);
  EXPECT_EQ(node->Get<Image>()->type, ImageType::Sliced);
  EXPECT_FALSE(node->Get<Button>()->interactable());
  // The button was built as not interactable, so the image's own colour is multiplied by the grey
  // disabled tint.
  EXPECT_EQ(node->Get<Image>()->Shown(1),
            glm::vec4(1, 0xC2 / 255.f, 0x4A / 255.f, 1) * glm::vec4(0.5f, 0.5f, 0.5f, 1));
  try {
    // "middle" is not an accepted word. The error must name the file and the line passed here, 12,
    // and list the words that are allowed.
    build("text", {{"align", "middle"}}, 12);
    FAIL() << "a word not in the list";
  } catch (const scene::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("kit/button_gold.xml:12"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("left|center|right"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace kestrune::widgets
