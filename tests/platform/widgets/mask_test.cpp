#include "platform/widgets/mask.h"

#include <gtest/gtest.h>

#include "platform/widgets/controls/controls.h"
#include "platform/widgets/fixture.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/painter.h"

namespace kestrune::widgets {
namespace {

using testing::AddBox;

// A window with two buttons under a guide layer drawn at a higher sorting order whose mask
// has a hole over the first button.
class Guide : public ::testing::Test {
 protected:
  Guide() : window(testing::MakeCanvas()), guide(testing::MakeCanvas()) {
    guide->Get<Canvas>()->override_sorting = true;
    guide->Get<Canvas>()->sorting_order = 500;
    ui.AddRoot(guide.get());  // added first, drawn above by its order
    ui.AddRoot(window.get());
    for (int i = 0; i < 2; ++i) {
      auto& b = AddBox(*window, "Btn" + std::to_string(i), {100 + i * 400.f, 800}, {300, 120})->Add<Button>();
      b.on_click.Connect(scope, [this, i] { taps.push_back(i); });
      buttons.push_back(&b);
    }
    auto* dim = guide->NewChild("Button_Dimed");
    dim->Add<Rect>().Stretch();
    mask = &dim->Add<ScreenMask>();
  }
  void Tap(glm::vec2 p) {
    ui.PointerDown(p);
    ui.PointerUp(p);
  }

  std::shared_ptr<scene::Node> window, guide;
  Interface ui;
  Scope scope;
  std::vector<Button*> buttons;
  ScreenMask* mask;
  std::vector<int> taps;
};

TEST_F(Guide, TapsPassOnlyThroughTheHole) {
  mask->SetHole(CanvasBoxOf(buttons[0]->node()));
  Tap({250, 860});  // in the hole: the button
  Tap({650, 860});  // the other button, under the dimmed part
  Tap({50, 50});
  EXPECT_EQ(taps, (std::vector<int>{0}));
  EXPECT_EQ(ui.HitTest({650, 860}), &mask->node());

  mask->SetCircleHole({650, 860}, 50);
  Tap({650, 860});
  Tap({250, 860});
  Tap({690, 900});  // inside the circle's square, outside the circle
  EXPECT_EQ(taps, (std::vector<int>{0, 1}));
}

TEST_F(Guide, WithoutAHoleEveryTapPasses) {
  Tap({250, 860});
  Tap({650, 860});
  EXPECT_EQ(taps, (std::vector<int>{0, 1}));
}

TEST_F(Guide, DimsAllButTheHole) {
  mask->SetHole({{100, 800}, {400, 920}});
  render::UiDrawList list;
  ui.Draw(nullptr, list);
  // The window's two buttons first (order 0), then the four bands of the mask.
  ASSERT_EQ(list.vertices.size(), 4u * 6);
  auto covered = [&](glm::vec2 p) {
    int n = 0;
    for (size_t q = 8; q < list.vertices.size(); q += 4) {
      Box b{list.vertices[q].position, list.vertices[q + 2].position};
      n += b.min.x < p.x && p.x < b.max.x && b.min.y < p.y && p.y < b.max.y;
    }
    return n;
  };
  EXPECT_EQ(covered({250, 860}), 0);
  for (glm::vec2 p : {glm::vec2{50, 860}, {500, 860}, {250, 100}, {250, 1500}, {1000, 1900}})
    EXPECT_EQ(covered(p), 1) << p.x << "," << p.y;
  EXPECT_EQ(list.vertices[8].rgba >> 24, static_cast<uint32_t>(0.7f * 255 + 0.5f));
}

}  // namespace
}  // namespace kestrune::widgets
