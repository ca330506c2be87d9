#include "ui/hub/tutorial/guide_win.h"

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/mask.h"
#include "platform/widgets/rect.h"
#include "tutorial_fixture.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune {

// The window a pointing step points into.
struct PointedWin : UIBase {
  PointedWin() {
    uiFormAssetName = "UI/Win";
    uiGroupName = "Wnd";
  }
};

namespace {

using testing_support::GuideStep;
using testing_support::TutorialWorld;
using T = eGuideType;

cfg::GuideData Pointing(int32_t id, eGuideButtonType kind, std::string control) {
  auto g = GuideStep(id, T::HandPointer, "PointedWin", {static_cast<int32_t>(kind)});
  g.BtnNames = {std::move(control)};
  return g;
}

struct Pointer : TutorialWorld {
  explicit Pointer(std::vector<cfg::GuideData> steps) : TutorialWorld(steps) {
    UIExtension::Register<PointedWin>();
    UIExtension::OpenUI<PointedWin>();
    Step();
    GameApp::GuideManager().CheckExecute("PointedWin");
    Step();
  }
  // A control of the pointed window, 200 units square, off the centre.
  scene::Node* AddControl(const std::string& name) {
    scene::Node* n = UIExtension::GetUI("PointedWin")->node()->NewChild(name);
    auto& rect = n->Add<widgets::Rect>();
    rect.size = {200, 200};
    rect.SetAnchoredPosition({-300, 400});
    n->Add<widgets::Image>();
    return n;
  }
  glm::vec2 Centre(scene::Node* n) const { return widgets::CanvasBoxOf(*n).Center(); }
};

TEST(GuideWin, PointsAtAButtonMadeAfterItOpenedFollowsItAndLetsOnlyItsTapThrough) {
  Pointer w({Pointing(100, eGuideButtonType::Button, "Late"), GuideStep(101, T::Dialogue, "MainWin")});
  EXPECT_TRUE(w.Open("GuideWin"));
  w.Steps(0.3f);
  EXPECT_FALSE(w.Shown("GuideWin", "Pointer"));
  scene::Node* late = w.AddControl("Late");
  std::vector<std::string> order;
  Connection own = late->Add<widgets::Button>().on_click.Connect([&] { order.push_back("own"); });
  Scope scope;
  Listen(scope, EventDefine::GuideHandClick, [&](int32_t) { order.push_back("tutorial"); });
  w.Steps(0.2f);
  ASSERT_TRUE(w.Shown("GuideWin", "Pointer"));

  const glm::vec2 at = w.Centre(late);
  EXPECT_EQ(w.screen.HitTest(at), late);
  EXPECT_EQ(w.screen.HitTest(at + glm::vec2(0, 300)), w.Node("GuideWin", "Button_Dimed"));
  EXPECT_NEAR(glm::distance(w.Centre(w.Node("GuideWin", "Pointer")), at), 0, 1);
  // Laid out anew, the control keeps its hole and its hand.
  late->Get<widgets::Rect>()->SetAnchoredPosition({200, -100});
  w.Step();
  const glm::vec2 moved = w.Centre(late);
  EXPECT_EQ(w.screen.HitTest(moved), late);
  EXPECT_EQ(w.screen.HitTest(at), w.Node("GuideWin", "Button_Dimed"));
  EXPECT_NEAR(glm::distance(w.Centre(w.Node("GuideWin", "Pointer")), moved), 0, 1);

  late->Get<widgets::Button>()->Click();
  EXPECT_EQ(order, (std::vector<std::string>{"own", "tutorial"}));
  EXPECT_EQ(w.StepId(), 101);
  w.Step();
  EXPECT_FALSE(w.Open("GuideWin"));
  EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

TEST(GuideWin, TheTutorialHearsAButtonThatClosesItsOwnWindow) {
  Pointer w({Pointing(100, eGuideButtonType::Button, "Close"), GuideStep(101, T::Dialogue, "MainWin")});
  auto& button = w.AddControl("Close")->Add<widgets::Button>();
  Connection own = button.on_click.Connect([] { UIExtension::CloseUI("PointedWin"); });
  w.Steps(0.2f);
  ASSERT_TRUE(w.Shown("GuideWin", "Pointer"));
  button.Click();
  EXPECT_EQ(w.StepId(), 101);
  w.Step();
  EXPECT_FALSE(w.Open("PointedWin"));
  EXPECT_FALSE(w.Open("GuideWin"));
}

TEST(GuideWin, AToggleSwitchedOffIsIgnoredAndOnCompletes) {
  Pointer w({Pointing(100, eGuideButtonType::Toggle, "Switch"), GuideStep(101, T::Dialogue, "MainWin")});
  auto& toggle = w.AddControl("Switch")->Add<widgets::Toggle>();
  toggle.SetOnSilently(true);
  w.Steps(0.2f);
  toggle.SetOn(false);
  EXPECT_EQ(w.errors.size(), 1u);
  EXPECT_EQ(w.StepId(), 100);
  toggle.SetOn(true);
  EXPECT_EQ(w.StepId(), 101);
}

TEST(GuideWin, APointStepEndsOnTheBattlesMoment) {
  Pointer w({GuideStep(100, T::HandPointer, "PointedWin", {5}), GuideStep(101, T::Dialogue, "MainWin")});
  w.Steps(0.2f);
  EXPECT_TRUE(w.Shown("GuideWin", "Pointer"));
  // Without a hole the mask lets every tap through.
  EXPECT_EQ(w.Node("GuideWin", "Button_Dimed")->Get<widgets::ScreenMask>()->shape(),
            widgets::ScreenMask::Shape::None);
  EventMgr::Dispatch(EventDefine::GuidePointClick);
  EXPECT_EQ(w.StepId(), 101);
  w.Step();
  EXPECT_FALSE(w.Open("GuideWin"));
}

}  // namespace
}  // namespace kestrune
