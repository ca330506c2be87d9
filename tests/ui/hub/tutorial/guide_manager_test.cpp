/*
 * Exercises the engine that walks the tutorial script: which caller may start a step, how steps
 * without text run on in one call, and when the run stops. A call names the window that asks; the
 * engine compares it with the step's own window, level and scene, then runs or waits. The tests
 * watch the current step id, the running flag and the logged errors, which together tell a waiting
 * step from a running or a blocked one.
 */
#include "ui/hub/tutorial/guide_manager.h"

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "tutorial_fixture.h"

namespace kestrune {
namespace {

using testing_support::GuideStep;
using testing_support::TutorialWorld;
using T = eGuideType;

GuideManager& Engine() { return GameApp::GuideManager(); }

TEST(GuideManager, OneCallRunsScriptAndSkipStepsUpToTheNextTextStep) {
  TutorialWorld w({GuideStep(100, T::Execute, "MainWin", {600}), GuideStep(101, T::Skip, "MainWin"),
                   GuideStep(102, T::Dialogue, "0", {0}, "守住天枢。", 1, 1)});
  // The step belongs to MainWin, so a call from StationWin leaves the id at 100 and the script
  // handler unrun.
  Engine().CheckExecute("StationWin");
  EXPECT_EQ(w.StepId(), 100);
  EXPECT_EQ(w.archives->Data()->mguide().enableuis(static_cast<int>(eEnableUI::Evolve)), 0);

  Engine().CheckExecute("MainWin");
  EXPECT_EQ(w.archives->Data()->mguide().enableuis(static_cast<int>(eEnableUI::Evolve)), 1);
  EXPECT_EQ(w.StepId(), 102);
  EXPECT_TRUE(tutorial::Guide().IsRun);
  w.Steps(0.3f);
  EXPECT_TRUE(w.Open("DialogWin"));
  // A second caller while the text runs starts nothing more.
  Engine().CheckExecute("0");
  // The running flag set by the first call turns this one away.
  EXPECT_EQ(w.StepId(), 102);
  EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

// Each chapter holds one step; a case moves the record to its chapter.
TEST(GuideManager, AStepStartsOnlyForItsWindowItsLevelAndItsScene) {
  // Ids follow chapter times 100, so chapter 3 holds step 300. The level is set on the record
  // because the helper takes no argument for it.
  auto step = [](int32_t chapter, std::string window, int32_t level) {
    auto g = GuideStep(chapter * 100, T::Dialogue, std::move(window));
    g.LevelId = level;
    return g;
  };
  TutorialWorld w({step(1, "MainWin", 0), step(2, "0", 0), step(3, "0", 305), step(4, "0", -1)}, 4);
  auto* player = w.archives->Data()->mutable_mplayer();
  struct Case {
    int32_t chapter;
    const char* caller;
    int32_t level;
    bool cleared;
    bool starts;
  };
  // Level 0 asks for nothing and 305 refuses level 304 but accepts 305. With -1 the player must
  // have cleared the last level: standing on it is refused until it has a star.
  for (Case c : {Case{1, "MainWin", 101, false, true},
                 {1, "StationWin", 101, false, false},
                 {1, "0", 101, false, false},  // MainWin is not open
                 {2, "StationWin", 101, false, true},
                 {2, "BattlefieldHud", 101, false, false},  // not in a battle
                 {3, "MainWin", 304, false, false},
                 {3, "MainWin", 305, false, true},
                 {4, "MainWin", w.models->mainPlayer.m_MaxLevelID, false, false},
                 {4, "MainWin", w.models->mainPlayer.m_MaxLevelID, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.chapter << " " << c.caller << " " << c.level);
    player->set_curlevelid(c.level);
    // Emptied for each case, so a star set by one cannot let another pass.
    player->mutable_levelinfos()->clear();
    if (c.cleared) (*player->mutable_levelinfos())[c.level].set_starnum(1);
    w.AtChapter(c.chapter);
    EXPECT_EQ(Engine().Check(c.caller), c.starts);
  }
}

TEST(GuideManager, AMissingHandlerIsPassedOverAndAStrayClickIgnored) {
  // 9999 has no handler. The engine logs one error naming step 100 and goes on to 101, so a bad
  // number does not stop the script.
  TutorialWorld w({GuideStep(100, T::Execute, "0", {9999}), GuideStep(101, T::HandPointer, "MainWin", {5}),
                   GuideStep(102, T::Dialogue, "MainWin")});
  Engine().CheckExecute("MainWin");
  ASSERT_EQ(w.errors.size(), 1u);
  EXPECT_NE(w.errors[0].find("CurGuideId=100"), std::string::npos) << w.errors[0];
  EXPECT_EQ(w.StepId(), 101);

  // The click carries the id of the step it belongs to. 100 is already over, so it is logged and
  // changes nothing, while 101 matches the current step and advances it.
  EventMgr::Dispatch(EventDefine::GuideHandClick, 100);
  EXPECT_EQ(w.StepId(), 101);
  EXPECT_EQ(w.errors.size(), 2u);
  EventMgr::Dispatch(EventDefine::GuideHandClick, 101);
  EXPECT_EQ(w.StepId(), 102);
}

TEST(GuideManager, AnUnknownStepKindStaysRunningAndBlocksTheRun) {
  auto bad = GuideStep(100, T::Dialogue, "0");
  // A number outside the kinds the engine handles. The step is logged once and keeps the running
  // flag, so the second call returns before it could log again.
  bad.GuideType = 9;
  TutorialWorld w({bad, GuideStep(101, T::Dialogue, "0")});
  Engine().CheckExecute("MainWin");
  EXPECT_EQ(w.errors.size(), 1u);
  EXPECT_TRUE(tutorial::Guide().IsRun);
  Engine().CheckExecute("MainWin");
  EXPECT_EQ(w.StepId(), 100);
  EXPECT_EQ(w.errors.size(), 1u);
}

TEST(GuideManager, TheLastStepOfTheLastChapterCompletesTheTutorial) {
  TutorialWorld w({GuideStep(100, T::Execute, "0", {5100}), GuideStep(200, T::Execute, "0", {5500}),
                   GuideStep(201, T::Skip, "0")},
                  2);
  // One call runs 100, crosses into chapter 2 for 200 and skips 201. No step is left then, which
  // the fixture reports as -1.
  Engine().CheckExecute("MainWin");  // runs on across the chapter change to the end
  EXPECT_TRUE(tutorial::Guide().IsAllComplete());
  EXPECT_EQ(w.StepId(), -1);
  EXPECT_EQ(w.archives->Data()->mclub().normalpoolindex(), 1002);
  Engine().CheckExecute("0");
  // Gives a window time to open, so its absence means that the finished tutorial started nothing.
  w.Steps(0.2f);
  EXPECT_FALSE(w.Open("DialogWin"));
  EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

TEST(GuideManager, UnlockingAFeatureTwiceRaisesOneEvent) {
  TutorialWorld w({GuideStep(100, T::Dialogue, "0")});
  std::vector<int32_t> raised;
  Scope scope;
  Listen(scope, EventDefine::GuideEnableUI, [&](int32_t flag) { raised.push_back(flag); });
  Engine().EnableUI(eEnableUI::Club);
  Engine().EnableUI(eEnableUI::Club);
  // Only the first call changes the record, so listeners hear of the feature once.
  EXPECT_EQ(raised, std::vector<int32_t>{static_cast<int32_t>(eEnableUI::Club)});
}

}  // namespace
}  // namespace kestrune
