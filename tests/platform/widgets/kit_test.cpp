// The kit's layouts, read from the content folder: each builds with the widgets' components,
// and a dialog built from them works as a player would use it.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/components.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/label.h"

namespace kestrune::widgets {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(__FILE__).parent_path() / "../../../content";
const fs::path kLayouts = kContent / "layouts";

std::string Read(const fs::path& p) {
  std::ifstream in(p);
  if (!in) throw std::runtime_error("no file " + p.string());
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::shared_ptr<const scene::Template> Load(const std::string& file) {
  // Includes and style files are named from the content folder.
  return scene::Template::Parse(file, Read(kLayouts / file),
                                [](const std::string& p) { return Read(kContent / p); });
}

// Every sprite of content/sprites by its name ("kit/panel"), as the renderer would add it: the size
// from the SVG's width and height, the nine-slice border from its data-slice.
void AddSprites() {
  for (auto& e : fs::recursive_directory_iterator(kContent / "sprites")) {
    if (e.path().extension() != ".svg") continue;
    std::string svg = Read(e.path());
    Sprite s;
    auto number = [&](const std::string& attr, int k) {
      auto at = svg.find(attr + "=\"");
      if (at == std::string::npos) return 0.f;
      std::istringstream in(svg.substr(at + attr.size() + 2));
      float v[4] = {};
      for (int i = 0; i <= k; ++i) in >> v[i];
      return v[k];
    };
    s.size = {number("width", 0), number("height", 0)};
    // data-slice is top, right, bottom, left; the border is left, bottom, right, top.
    for (int k = 0; k < 4; ++k) s.border[k] = number("data-slice", 3 - k);
    auto rel = fs::relative(e.path(), kContent / "sprites").replace_extension().generic_string();
    Sprites().Add(rel, s);
  }
}

class Kit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterComponents();
    AddSprites();
  }
  void SetUp() override { log::ResetErrorCount(); }
  // A layout that names a sprite the kit does not have logs an error.
  void TearDown() override { EXPECT_EQ(log::ErrorCount(), 0); }
};

TEST_F(Kit, EveryLayoutBuilds) {
  int n = 0;
  for (auto& e : fs::directory_iterator(kLayouts / "kit")) {
    std::string file = "kit/" + e.path().filename().string();
    if (file == "kit/styles.xml") continue;
    EXPECT_NO_THROW(Load(file)->Instantiate()) << file;
    ++n;
  }
  EXPECT_GE(n, 10);
  EXPECT_EQ(Sprites().Find("kit/panel")->border, glm::vec4(36));
  EXPECT_EQ(Sprites().Find("icons/diamond")->size, glm::vec2(128));
}

// Controls the player taps are at least 88 units both ways, and text at least 28 high.
TEST_F(Kit, TapTargetsAndTextAreLargeEnough) {
  for (const char* file :
       {"kit/button_gold.xml", "kit/button_blue.xml", "kit/button_close.xml", "kit/tab.xml", "kit/toggle.xml",
        "kit/checkbox.xml", "kit/slider.xml", "kit/item_cell.xml"}) {
    auto root = Load(file)->Instantiate();
    Box b = CanvasBoxOf(*root);
    EXPECT_GE(b.Size().x, 88) << file;
    EXPECT_GE(b.Size().y, 88) << file;
    std::vector<Label*> labels;
    root->GetInChildren(labels);
    for (auto* l : labels) {
      EXPECT_GE(l->style.size, 28) << file << " " << l->node().name();
      if (l->style.shrink_to_fit) {
        EXPECT_GE(l->style.min_size, 28) << file << " " << l->node().name();
      }
    }
  }
}

// A tab that a window turns on keeps the kit's group: choosing another turns it off.
TEST_F(Kit, ATabGivenAgainKeepsWhatItDoesNotName) {
  auto row = scene::Template::Parse("win.xml", R"(<template><node name="Tabs">
      <toggle-group/>
      <include src="layouts/kit/tab.xml" name="A"><toggle on="true"/></include>
      <include src="layouts/kit/tab.xml" name="B"/>
    </node></template>)",
                                    [](const std::string& p) { return Read(kContent / p); })
                 ->Instantiate();
  auto* a = row->Find("A")->Get<Toggle>();
  auto* b = row->Find("B")->Get<Toggle>();
  EXPECT_TRUE(a->in_parent_group);
  EXPECT_TRUE(a->is_on());
  b->SetOn(true);
  EXPECT_FALSE(a->is_on());
}

TEST_F(Kit, ADialogDimsAndBlocksWhatIsUnderIt) {
  auto canvas = scene::Node::Create("Canvas");
  canvas->Add<Canvas>();
  Interface ui;
  ui.AddRoot(canvas.get());
  auto under = Load("kit/button_gold.xml")->Instantiate();
  canvas->AddChild(under);
  int under_taps = 0, close_taps = 0;
  Scope scope;
  under->Get<Button>()->on_click.Connect(scope, [&] { ++under_taps; });
  auto tap = [&](glm::vec2 p) {
    ui.PointerDown(p);
    ui.PointerUp(p);
  };
  glm::vec2 centre = CanvasBoxOf(*under).Center();
  tap(centre);
  EXPECT_EQ(under_taps, 1);

  auto dialog = Load("kit/dialog.xml")->Instantiate();
  canvas->AddChild(dialog);
  auto* close = dialog->FindDeep("Button_Close");
  ASSERT_NE(close, nullptr);
  close->Get<Button>()->on_click.Connect(scope, [&] { ++close_taps; });
  tap(centre);
  EXPECT_EQ(under_taps, 1) << "the backdrop takes the tap";
  EXPECT_EQ(ui.HitTest({10, 10}), dialog->FindDeep("Framebg"));
  tap(CanvasBoxOf(*close).Center());
  EXPECT_EQ(close_taps, 1);
  // The close button sits on the title bar, inside the panel.
  EXPECT_TRUE(CanvasBoxOf(*dialog->FindDeep("TitleBar")).Contains(CanvasBoxOf(*close).Center()));
  EXPECT_TRUE(CanvasBoxOf(*dialog->FindDeep("Panel")).Contains(CanvasBoxOf(*close).Center()));
}

}  // namespace
}  // namespace kestrune::widgets
