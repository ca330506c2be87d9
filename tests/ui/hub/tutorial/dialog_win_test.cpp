/*
 * Drives the tutorial's dialogue window in a simulated world: a short script of steps is loaded,
 * the guide manager starts the first one, and time is advanced by hand between taps. The checks
 * read node visibility, texts and the current step id, so they cover both the window and the
 * engine behind it. Scripts end in a step bound to a window that is not open, which leaves the
 * engine waiting at a known id.
 */
#include "ui/hub/tutorial/dialog_win.h"

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "tutorial_fixture.h"
#include "ui/hub/tutorial/guide_manager.h"

namespace kestrune {
namespace {

using testing_support::GuideStep;
using testing_support::TutorialWorld;
using T = eGuideType;

// 10 and 40 characters: under and over the one second of typing that brings the early button.
const std::string kShort = "灵枢核心已唤醒，欢迎。";
const std::string kLong = "侦测到敌群约三十单位，预计接敌时间十秒，炮台已经完成校准，护盾充能百分之百完毕。";

struct Dialog : TutorialWorld {
  using TutorialWorld::TutorialWorld;
  // The caller "0" names no window, so the script's first step must be one that starts without a
  // particular window. The step of time lets the dialogue open before a check looks at it.
  void Start() {
    GameApp::GuideManager().CheckExecute("0");
    Step(0.05f);
  }
  // A missing node counts as not interactable. A node that exists must carry a Button, because the
  // result of Get is used directly.
  bool Interactable(const char* name) const {
    auto* n = Node("DialogWin", name);
    return n && n->Get<widgets::Button>()->interactable();
  }
};

TEST(DialogWin, TypesTheTextThenContinuesInPlaceSwitchingSpeakers) {
  Dialog w({GuideStep(100, T::Dialogue, "0", {0}, kShort, 1, 1),
            GuideStep(101, T::Dialogue, "0", {0}, kLong, 2, 2), GuideStep(102, T::Execute, "0", {600}),
            GuideStep(103, T::Dialogue, "MainWin")});
  w.Start();
  EXPECT_FALSE(w.Shown("DialogWin", "BtnSkip"));
  EXPECT_FALSE(w.Interactable("Button_Dimed"));
  w.Steps(0.5f);
  EXPECT_EQ(w.Text("DialogWin", "TextConversation"), kShort);
  EXPECT_TRUE(w.Shown("DialogWin", "BtnSkip"));
  EXPECT_TRUE(w.Interactable("Button_Dimed"));
  EXPECT_TRUE(w.Shown("DialogWin", "Label_l"));
  EXPECT_EQ(w.Text("DialogWin", "Name_l"), "星枢灵");

  w.Tap("DialogWin", "Button_Dimed");
  w.Step();
  EXPECT_EQ(w.StepId(), 101);
  EXPECT_TRUE(w.Shown("DialogWin", "Label_r"));
  EXPECT_EQ(w.Text("DialogWin", "Name_r"), "玄衡真人");
  EXPECT_FALSE(w.Shown("DialogWin", "BtnSkip"));
  // At 0.05 s a character the 40 characters need 2 s, so after 1.1 s the one-second mark has
  // passed with roughly half the text shown.
  w.Steps(1.1f);  // the long text offers its button before it is typed out
  ASSERT_TRUE(w.Shown("DialogWin", "BtnSkip"));
  EXPECT_NE(w.Text("DialogWin", "TextConversation"), kLong);
  EXPECT_EQ(w.Node("DialogWin", "Face_l")->Get<widgets::Image>()->color, GameDef::ColImgGray);

  w.Tap("DialogWin", "BtnSkip");  // completes the text
  EXPECT_EQ(w.Text("DialogWin", "TextConversation"), kLong);
  EXPECT_EQ(w.StepId(), 101);
  w.Tap("DialogWin", "BtnSkip");  // the script step goes back to the engine, which runs it
  w.Step();
  EXPECT_FALSE(w.Open("DialogWin"));
  EXPECT_EQ(w.StepId(), 103);
  EXPECT_EQ(w.archives->Data()->mguide().enableuis(static_cast<int>(eEnableUI::Evolve)), 1);
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

TEST(DialogWin, AChapterOnePrologueOffersNoEarlyContinue) {
  Dialog w({GuideStep(100, T::Prologue, "0", {0}, kLong), GuideStep(101, T::Dialogue, "MainWin")});
  w.Start();
  // 1.5 s is past the mark where ordinary dialogue shows its button, yet short of the 2 s this
  // text needs. The 0.6 s below brings the total to 2.1 s.
  w.Steps(1.5f);
  EXPECT_TRUE(w.Shown("DialogWin", "PrologueRoot"));
  EXPECT_FALSE(w.Shown("DialogWin", "PrologueBtnSkip"));
  w.Steps(0.6f);  // 40 characters at 0.05 s
  EXPECT_TRUE(w.Shown("DialogWin", "PrologueBtnSkip"));
  w.Tap("DialogWin", "PrologueBtnSkip");
  w.Step();
  EXPECT_FALSE(w.Open("DialogWin"));
  EXPECT_EQ(w.StepId(), 101);
}

TEST(DialogWin, ACurtainEndsByItself) {
  Dialog w({GuideStep(100, T::Curtain, "0", {0}), GuideStep(101, T::Dialogue, "MainWin")});
  w.Start();
  EXPECT_TRUE(w.Shown("DialogWin", "ImgCurtain"));
  // No tap is sent: elapsed time alone has to close the window and move on to step 101.
  w.Steps(3);
  EXPECT_FALSE(w.Open("DialogWin"));
  EXPECT_EQ(w.StepId(), 101);
}

TEST(DialogWin, InChapterFiveItPausesTheBattleAndItsContinueStartsIt) {
  Dialog w({GuideStep(100, T::Dialogue, "0"), GuideStep(500, T::Dialogue, "0", {0}, kShort, 2, 1),
            GuideStep(501, T::Dialogue, "BattleFloating", {0}, kShort, 1, 2)},
           5);
  std::vector<bool> play;
  int begun = 0;
  // Declared after the values its listeners capture, so it is destroyed before them.
  Scope scope;
  Listen(scope, EventDefine::UI_PlayWorld, [&](bool on) { play.push_back(on); });
  Listen(scope, EventDefine::GuideBattleBegin, [&] { ++begun; });
  // Without this the record would stand at chapter 1 and step 100 would start instead of 500. The
  // listeners are already in place, so the pause sent on opening is recorded.
  w.AtChapter(5);
  w.Start();
  EXPECT_EQ(play, std::vector<bool>{false});
  w.Steps(0.5f);
  w.Tap("DialogWin", "BtnSkip");
  w.Step();
  EXPECT_EQ(play, (std::vector<bool>{false, true}));
  EXPECT_EQ(begun, 1);
  EXPECT_FALSE(w.Open("DialogWin"));
  EXPECT_EQ(w.StepId(), 501);
}

}  // namespace
}  // namespace kestrune
