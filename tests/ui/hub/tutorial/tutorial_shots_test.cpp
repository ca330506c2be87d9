// Pictures of the tutorial's windows over the hub, drawn as the game draws them, for a look:
// build/tutorial_dialog.png (a line of dialogue) and build/tutorial_pointer.png (the hand on
// a control of the level page, the rest of the screen dimmed).
#include "../../common/ui_pictures.h"
#include "core/app/game_app.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "tutorial_fixture.h"
#include "ui/hub/main_win.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune {
namespace {

using testing_support::GuideStep;
using T = eGuideType;

struct Shots {
  testing_support::TutorialWorld world;
  testing_support::UiPictures pictures{{"backdrops", "icons", "kit", "guide", "hub", "items"}};
  std::shared_ptr<scene::Node> below = scene::Node::Create("Sky");

  explicit Shots(const std::vector<cfg::GuideData>& steps) : world(steps) {
    // The hub's night sky stands behind its windows.
    pictures.AddRoot(below.get());
    auto* sky = below->NewChild("Sky");
    sky->Add<widgets::Rect>().Stretch();
    sky->Add<widgets::Image>().color = {0.027f, 0.043f, 0.102f, 1};
    pictures.screen.AddRoot(world.ui);
    UIExtension::OpenUI<MainWin>();
    world.Steps(0.5f);
    LayOut();
  }
  // Drawing lays the grids out, as every frame of the game does.
  void LayOut() {
    render::UiDrawList list;
    pictures.screen.Draw(&pictures.text, list);
  }
  void Shot(const char* file) { pictures.Save(file); }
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
