/*
 * Checks the window that points a hand at a control and masks the rest of the screen. A pointing
 * step names a window and a control; the guide window looks for that control over time, cuts a
 * hole around it, and reports the tap so that the engine moves on. The tests build the control by
 * hand after the step has started, then advance time, hit-test the screen and click. They also
 * cover controls that never appear and the saving that goes with a tap.
 */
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
  // The steps and lookups below use the string "PointedWin", so renaming the type means changing
  // those strings too.
  PointedWin() {
    uiFormAssetName = "UI/Win";
    uiGroupName = "Wnd";
  }
};

namespace {

using testing_support::GuideStep;
using testing_support::TutorialWorld;
using T = eGuideType;

// The first parameter selects how the control is watched and the first button name says which node
// to find.
cfg::GuideData Pointing(int32_t id, eGuideButtonType kind, std::string control) {
  auto g = GuideStep(id, T::HandPointer, "PointedWin", {static_cast<int32_t>(kind)});
  g.BtnNames = {std::move(control)};
  return g;
}

struct Pointer : TutorialWorld {
  // The order matters: the window must be registered before it is opened, and open before the
  // engine is asked to start a step in it. The last step of time lets the guide window appear. No
  // control exists yet, so tests add theirs while the step is already running.
  explicit Pointer(std::vector<cfg::GuideData> steps, int32_t lastChapter = 1)
      : TutorialWorld(steps, lastChapter) {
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
  // Gives canvas coordinates, the same space HitTest takes, so the result can be passed straight
  // to it.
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
  // The guide window has to find the control that was just added, which takes some time rather
  // than happening at once.
  w.Steps(0.2f);
  ASSERT_TRUE(w.Shown("GuideWin", "Pointer"));

  const glm::vec2 at = w.Centre(late);
  EXPECT_EQ(w.screen.HitTest(at), late);
  // The control reaches 100 units from its centre, so a point 300 away lies outside the hole and
  // lands on the mask.
  EXPECT_EQ(w.screen.HitTest(at + glm::vec2(0, 300)), w.Node("GuideWin", "Button_Dimed"));
  EXPECT_NEAR(glm::distance(w.Centre(w.Node("GuideWin", "Pointer")), at), 0, 1);
  // Laid out anew, the control keeps its hole and its hand.
  late->Get<widgets::Rect>()->SetAnchoredPosition({200, -100});
  w.Step();
  const glm::vec2 moved = w.Centre(late);
  EXPECT_EQ(w.screen.HitTest(moved), late);
  // The control moved by 500 units on both axes, far more than its size, so its old centre must be
  // covered again.
  EXPECT_EQ(w.screen.HitTest(at), w.Node("GuideWin", "Button_Dimed"));
  EXPECT_NEAR(glm::distance(w.Centre(w.Node("GuideWin", "Pointer")), moved), 0, 1);

  late->Get<widgets::Button>()->Click();
  // The game's own handler runs before the tutorial hears the tap, so what the button does is
  // finished when the step ends.
  EXPECT_EQ(order, (std::vector<std::string>{"own", "tutorial"}));
  EXPECT_EQ(w.StepId(), 101);
  w.Step();
  EXPECT_FALSE(w.Open("GuideWin"));
  EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

TEST(GuideWin, TheTutorialHearsAButtonThatClosesItsOwnWindow) {
  Pointer w({Pointing(100, eGuideButtonType::Button, "Close"), GuideStep(101, T::Dialogue, "MainWin")});
  auto& button = w.AddControl("Close")->Add<widgets::Button>();
  // Closes the pointed window inside the click itself. The step must still advance, which is
  // checked before any further time passes.
  Connection own = button.on_click.Connect([] { UIExtension::CloseUI("PointedWin"); });
  w.Steps(0.2f);
  ASSERT_TRUE(w.Shown("GuideWin", "Pointer"));
  button.Click();
  EXPECT_EQ(w.StepId(), 101);
  w.Step();
  EXPECT_FALSE(w.Open("PointedWin"));
  EXPECT_FALSE(w.Open("GuideWin"));
}

TEST(GuideWin, AToggleSwitchedOnCompletesAndOneAlreadyOnNeedsNoTap) {
  for (bool alreadyOn : {false, true}) {
    SCOPED_TRACE(alreadyOn ? "already on" : "off");
    Pointer w({Pointing(100, eGuideButtonType::Toggle, "Switch"), GuideStep(101, T::Dialogue, "MainWin")});
    auto& toggle = w.AddControl("Switch")->Add<widgets::Toggle>();
    // Sets the starting state without a change event, so in the second round the guide window has
    // to notice the state by itself.
    toggle.SetOnSilently(alreadyOn);
    w.Steps(0.2f);
    if (!alreadyOn) {
      EXPECT_EQ(w.StepId(), 100);
      toggle.SetOn(true);
    }
    EXPECT_EQ(w.StepId(), 101);
    w.Step();
    EXPECT_FALSE(w.Open("GuideWin"));
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
  }
}

// A purchase under the hand and the save point it ends are one write: a restart finds both
// or neither.
TEST(GuideWin, ThePointedControlsOwnSaveAndTheStepsSaveAreOneWrite) {
  auto pointing = Pointing(100, eGuideButtonType::Button, "Buy");
  // Makes the step a save point. The record then names chapter 2 although step 101 is still to
  // play, so a restart does not return to the purchase.
  pointing.JumpFlag = 1;
  Pointer w({pointing, GuideStep(101, T::Dialogue, "MainWin")}, 2);
  auto& button = w.AddControl("Buy")->Add<widgets::Button>();
  Connection own = button.on_click.Connect([&] { w.models->bag.ChangeBasicRes(-10, 0, 0, true, false); });
  std::vector<GArch::ArchivesData> writes;
  // Installed after the world is built, so only saves from here on are counted. The archive is
  // copied at each save, which keeps its state at that moment.
  w.hooks.onSave = [&] { writes.push_back(*w.archives->Data()); };
  const int64_t energy = w.models->bag.BasicRes().menergy();
  w.Steps(0.2f);
  ASSERT_TRUE(w.Shown("GuideWin", "Pointer"));
  button.Click();
  // The button's handler saves and so does the step, yet one write must hold both the spent energy
  // and the new chapter.
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].mbag().basicres().menergy(), energy - 10);
  EXPECT_EQ(writes[0].mguide().curguideid(), 2);
  // Saves outside a pointed tap are written at once again.
  w.models->bag.ChangeBasicRes(-1, 0, 0, true, false);
  EXPECT_EQ(writes.size(), 2u);
}

TEST(GuideWin, AControlThatNeverShowsIsPassedOverSoTheMaskDoesNotHoldThePlayer) {
  for (bool hidden : {false, true}) {
    SCOPED_TRACE(hidden ? "hidden control" : "no control");
    Pointer w({Pointing(100, eGuideButtonType::Button, "Gone"), GuideStep(101, T::Dialogue, "MainWin")});
    if (hidden) {
      scene::Node* n = w.AddControl("Gone");
      n->Add<widgets::Button>();
      n->SetActive(false);
    }
    // After 3 s the step must still be waiting, and 8 s later it must have been given up, so the
    // limit may lie anywhere between.
    w.Steps(3);
    EXPECT_EQ(w.StepId(), 100);
    EXPECT_FALSE(w.Shown("GuideWin", "Pointer"));
    w.Steps(8);
    EXPECT_EQ(w.StepId(), 101);
    EXPECT_FALSE(w.Open("GuideWin"));
  }
}

TEST(GuideWin, APointStepEndsOnTheBattlesMoment) {
  // Parameter 5 needs no control name: the hand shows although the pointed window is empty, and
  // the step waits for an event instead of a tap on a control.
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
