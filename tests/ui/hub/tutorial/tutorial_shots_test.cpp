// Pictures of the tutorial's windows over the hub, drawn as the game draws them, for a look:
// build/tutorial_dialog.png (a line of dialogue) and build/tutorial_pointer.png (the hand on
// a control of the level page, the rest of the screen dimmed).
#include <deque>

#include "core/app/game_app.h"
#include "launcher/sprite_bridge.h"
#include "platform/host/paths.h"
#include "platform/render/atlas.h"
#include "platform/render/gl_window.h"
#include "platform/render/renderer.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/text/font.h"
#include "tutorial_fixture.h"
#include "ui/hub/main_win.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune {
namespace {

using testing_support::GuideStep;
using T = eGuideType;

constexpr glm::ivec2 kSize{540, 960};

struct Shots {
  testing_support::TutorialWorld world;
  render::testing::GlWindow window{kSize.x, kSize.y};
  render::Renderer renderer;
  std::deque<render::Atlas> atlases;
  widgets::TextEngine text{widgets::Font::OpenDefault(), &renderer.textures(), 0.5f};
  std::shared_ptr<scene::Node> below = scene::Node::Create("Sky");
  widgets::Interface screen;

  explicit Shots(const std::vector<cfg::GuideData>& steps) : world(steps) {
    for (const char* name : {"backdrops", "icons", "kit", "guide", "hub", "items"}) {
      std::string why;
      EXPECT_TRUE(
          atlases.emplace_back().Load(host::FindPackedData() / "atlases", name, renderer.textures(), why))
          << why;
      launcher::AddAtlasSprites(name, atlases.back(), widgets::Sprites());
    }
    // The hub's night sky stands behind its windows.
    below->Add<widgets::Canvas>().size = {1080, 1920};
    auto* sky = below->NewChild("Sky");
    sky->Add<widgets::Rect>().Stretch();
    sky->Add<widgets::Image>().color = {0.027f, 0.043f, 0.102f, 1};
    screen.AddRoot(below.get());
    screen.AddRoot(world.ui);
    UIExtension::OpenUI<MainWin>();
    world.Steps(0.5f);
    LayOut();
  }
  // Drawing lays the grids out, as every frame of the game does.
  void LayOut() {
    render::UiDrawList list;
    screen.Draw(&text, list);
  }
  void Shot(const char* file) {
    render::UiDrawList list;
    screen.Draw(&text, list);
    renderer.Draw(nullptr, &list, kSize, {0.5f, 0});
    EXPECT_TRUE(renderer.SaveScreenshot(file, kSize));
  }
};

TEST(TutorialShots, ALineOfDialogue) {
  Shots s({GuideStep(100, T::Dialogue, "0", {0},
                     "徒儿，天枢已沉睡百年。今日虫潮将至，要塞的命运便交到你手中了。", 2, 1),
           GuideStep(101, T::Dialogue, "0", {0}, "灵枢核心已唤醒。欢迎回来，镇守者。", 1, 2)});
  GameApp::GuideManager().CheckExecute("0");
  s.world.Steps(3);
  s.world.Tap("DialogWin", "Button_Dimed");
  s.world.Steps(2);
  ASSERT_TRUE(s.world.Open("DialogWin"));
  s.Shot("tutorial_dialog.png");
}

TEST(TutorialShots, TheHandOnAControl) {
  auto step =
      GuideStep(100, T::HandPointer, "BattlefieldWin", {static_cast<int32_t>(eGuideButtonType::Button)});
  step.BtnNames = {"BtnTask"};
  Shots s({step, GuideStep(101, T::Dialogue, "MainWin")});
  GameApp::GuideManager().CheckExecute("BattlefieldWin");
  s.world.Steps(0.5f);
  s.LayOut();
  s.world.Step();
  ASSERT_TRUE(s.world.Shown("GuideWin", "Pointer"));
  s.Shot("tutorial_pointer.png");
}

}  // namespace
}  // namespace kestrune
