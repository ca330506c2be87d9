// Scrolling a loadout bag of 2,000 turrets: the grid rebinds the cells coming into view with
// their item views (sprites, texts, badges) and the interface is laid out and drawn with text.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <benchmark/benchmark.h>

#include "archive/new_game.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "model/hub/game_model.h"
#include "platform/assets/store.h"
#include "platform/async/loop.h"
#include "platform/host/paths.h"
#include "platform/scene/template_assets.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/components.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scroll/recycling_grid.h"
#include "platform/widgets/scroll/scroll_view.h"
#include "platform/widgets/text/font.h"
#include "ui/common/quiet_hooks.h"
#include "ui/common/ui_grid_view.h"

namespace kestrune {
namespace {

namespace fs = std::filesystem;

// A bag window without the running game. The members are built from the top, so the loop and the
// store exist before the overrides that install them, and the config before the models that use
// it. The models wait behind a pointer because they can only be made once the constructor has
// loaded the tables.
struct BagWindow {
  fs::path data = host::FindPackedData();
  fs::path root = fs::temp_directory_path() / "kestrune_bench_bag";
  async::Loop loop;
  async::LoopOverride use_loop{loop};
  assets::Store store{root};
  assets::StoreOverride use_store{store};
  cfg::ConfigManager config{data, cfg::TableSource::Bundles};
  GArch::ArchivesData doc = archive::NewGame("bench");
  testing_support::QuietHooks hooks;
  std::unique_ptr<GameModel> models;
  std::shared_ptr<scene::Node> canvas = scene::Node::Create("Canvas");
  widgets::ScrollView* view = nullptr;
  UI_GridView grid;
  widgets::Interface ui;

  BagWindow() {
    // The path is the same in each run, and the copies below fail on files that already exist, so
    // anything left there is removed first.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(data / "layouts", root / "layouts", fs::copy_options::recursive);
    fs::create_directories(root / "UI/CommonPrefab");
    // The cell's layout is stored under the prefab name that SetData is given further down.
    fs::copy_file(data / "layouts/common/bag_item.xml", root / "UI/CommonPrefab/ItemPrefab2.xml");
    store.AddPathPrefix("Assets/Res/HotRes/");
    scene::UseTemplates(store);
    widgets::RegisterComponents();
    config.LoadAllTables();
    doc.mutable_mbag()->mutable_dicturret()->clear();  // the new game's own turrets
    // Needs the loaded tables, and Init must come after the turrets are cleared from the document,
    // so that the bag holds just the 2,000 made below.
    models = std::make_unique<GameModel>(config.Tables(), hooks, 1);
    models->Init(doc);
    GameAppParts parts;
    parts.config = &config;
    parts.models = models.get();
    GameApp::Install(parts);
    // The remainders vary the cells: the first value cycles through 100 to 108, the third through
    // 1 to 30 and the fourth through 0 to 6, and the last flag is set on every fifth item. Item
    // 1999 gets 101, 20 and 4, with the flag off.
    for (int i = 0; i < 2000; ++i)
      models->bag.CreateItem(100 + i % 9, 1, 1 + i % 30, i % 7, false, false, i % 5 == 0);
    canvas->Add<widgets::Canvas>().size = {1080, 1920};
    auto window = store.Get<scene::Template>("layouts/kit/scroll_grid")->Instantiate();
    canvas->AddChild(window);
    view = window->Get<widgets::ScrollView>();
    grid.SetData(window->Get<widgets::RecyclingGrid>(), eItemType::Turret, "ItemPrefab2", {}, false, true,
                 -1);
    ui.AddRoot(canvas.get());
  }
  // The grid goes first, while its nodes and models still exist. GameApp holds plain pointers to
  // the config and the models, so it is cleared before the members are destroyed.
  ~BagWindow() {
    grid.Destroy();
    GameApp::Clear();
    fs::remove_all(root);
  }
};

void BM_ScrollItemGrid(benchmark::State& state) {
  BagWindow window;
  // Made once, so opening the font is not timed.
  widgets::TextEngine text(widgets::Font::OpenDefault(), nullptr);
  render::UiDrawList list;
  float offset = 0;
  for (auto _ : state) {
    // The end is checked before the step, so one offset may pass it before the grid jumps back to
    // the top. With a largest offset of 100, the frames would go 37, 74, 111, 0.
    offset = offset > window.view->max_offset() ? 0 : offset + 37;  // a brisk fling's worth a frame
    window.view->SetOffset(offset);
    list.Clear();
    window.ui.Draw(&text, list);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["items"] = window.grid.GetListNum();
  // Four vertices make a quad. The list is cleared each frame, so this counts the last frame
  // alone.
  state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
}
BENCHMARK(BM_ScrollItemGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kestrune
