// The interface's hot paths: scrolling a bag of 2,000 items (recycling, layout and drawing
// with text), laying out a paragraph of Chinese, and finding the tap target under a pointer.
#include <benchmark/benchmark.h>

#include "platform/widgets/canvas.h"
#include "platform/widgets/clip.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "platform/widgets/text/font.h"
#include "platform/widgets/text/label.h"

namespace kestrune::widgets {
namespace {

// A bag screen shared by the scroll and hit-test benchmarks. root keeps the node tree alive; view
// and grid only point into it, so they are valid no longer than root.
struct BagScreen {
  std::shared_ptr<scene::Node> root = scene::Node::Create("Canvas");
  ScrollView* view = nullptr;
  RecyclingGrid* grid = nullptr;
  Interface ui;

  BagScreen() {
    root->Add<Canvas>();
    auto* bag = root->NewChild("Bag");
    auto& r = bag->Add<Rect>();
    r.size = {1016, 1400};
    bag->Add<Image>();
    bag->Add<Clip>();
    bag->NewChild("Content");
    view = &bag->Add<ScrollView>();
    // Names the child created just above; the two strings must agree.
    view->content.SetPath("Content");
    grid = &bag->Add<RecyclingGrid>();
    grid->cell_size = {160, 160};
    grid->spacing = {24, 56};
    grid->columns = 0;
    grid->SetCells(
        [] {
          // Builds a blank cell. The second callback looks up its label by the name Text_Number,
          // so a rename has to be made in both.
          auto cell = scene::Node::Create("Cell");
          cell->Add<Image>();
          cell->Add<Button>();
          auto* count = cell->NewChild("Text_Number");
          count->Add<Rect>().Stretch();
          count->Add<Label>().style.size = 28;
          return cell;
        },
        [](scene::Node& cell, int i) {
          // Varies the digits from cell to cell: i = 300 shows 11100 % 9999 = 1101.
          cell.FindDeep("Text_Number")->Get<Label>()->SetText(std::to_string(i * 37 % 9999));
        });
    grid->SetCount(2000);
    ui.AddRoot(root.get());
  }
};

void BM_ScrollBag(benchmark::State& state) {
  BagScreen screen;
  TextEngine text(Font::OpenDefault(), nullptr);
  render::UiDrawList list;
  float offset = 0;
  for (auto _ : state) {
    // Climbs by 37 to 80031, the first value past 80000, then starts again from 0.
    offset = offset > 80000 ? 0 : offset + 37;  // a brisk fling's worth a frame
    screen.view->SetOffset(offset);
    // Without this the vertices of earlier frames would pile up, and the quads counter would no
    // longer describe just the last frame.
    list.Clear();
    screen.ui.Draw(&text, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
}
BENCHMARK(BM_ScrollBag);

void BM_HitTestBag(benchmark::State& state) {
  BagScreen screen;
  for (auto _ : state) benchmark::DoNotOptimize(screen.ui.HitTest({500, 960}));
}
BENCHMARK(BM_HitTestBag);

void BM_LayoutParagraph(benchmark::State& state) {
  auto font = Font::OpenDefault();
  std::string text;
  for (int i = 0; i < 10; ++i) text += "战斗胜利后可领取<#FFC24A>双倍奖励</color>，观看视频即可获得。";
  // Parsed once outside the loop, so only layout is timed.
  RichText rich = ParseRichText(text);
  TextStyle style;
  // Ten repeats give about 220 visible characters. At size 40 a 900-wide line takes some 22
  // full-width ones, so ten lines already fill the 400 height.
  style.shrink_to_fit = true;
  style.min_size = 28;
  style.size = 40;
  for (auto _ : state) benchmark::DoNotOptimize(LayoutText(rich, style, {900, 400}, *font).size);
}
BENCHMARK(BM_LayoutParagraph);

}  // namespace
}  // namespace kestrune::widgets
