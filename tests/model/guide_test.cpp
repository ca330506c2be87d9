/*
 * Runs the tutorial model over a short chain of chapters and steps. Start writes a chapter and a
 * finished flag into the document and loads the model from it; NextGuide then moves on step by
 * step. The tests follow the current step, the chapter recorded in the document and the number of
 * saves, which can run apart after a jump.
 */
#include <gtest/gtest.h>

#include "model/progress/guide_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

// Chapters 1 → 2 → 7 → 8 → 12 (the last); chapter 7 has no steps. Steps 101 and 1201 jump.
FixtureRows GuideRows(int lastNext = -1) {
  FixtureRows rows;
  // Each pair is a chapter and its successor, and -1 ends the chain. Passing lastNext = 13 hangs
  // one more chapter behind 12.
  for (auto [id, next] : {std::pair{1, 2}, {2, 7}, {7, 8}, {8, 12}, {12, lastNext}}) {
    cfg::GuideChapterData c;
    c.Id = id;
    c.NextId = next;
    rows.guideChapters.push_back(c);
  }
  if (lastNext != -1) {
    cfg::GuideChapterData c;
    c.Id = lastNext;
    c.NextId = -1;
    rows.guideChapters.push_back(c);
  }
  // A step id is its chapter times 100 plus its position, so 801 is the second step of chapter 8.
  // No id starts with 7, which leaves chapter 7 empty, and an added chapter 13 gets the single
  // step 1300.
  std::vector<int> steps{100, 101, 102, 200, 800, 801, 1200, 1201, 1202, 1203};
  if (lastNext != -1) steps.push_back(lastNext * 100);
  for (int id : steps) {
    cfg::GuideData g;
    g.Id = id;
    g.JumpFlag = id == 101 || id == 1201 ? 1 : 0;
    rows.guideSteps.push_back(g);
  }
  return rows;
}

class GuideTest : public ::testing::Test {
 protected:
  explicit GuideTest(int lastNext = -1) : tables(BuildTables(GuideRows(lastNext))), guide(*tables, hooks) {}
  // May be called repeatedly in one test: it overwrites the chapter and flag and loads the same
  // model again, while hooks.saves keeps counting.
  void Start(int chapter, bool complete = false) {
    doc.mutable_mguide()->set_curguideid(chapter);
    doc.mutable_mguide()->set_isallcomplete(complete);
    guide.Init(doc);
  }
  // Gives -1 when there is no current step, as after the tutorial has ended.
  int Step() const { return guide.CurStepInfo() ? guide.CurStepInfo()->Id : -1; }

  std::unique_ptr<cfg::Tables> tables;
  FakeHooks hooks;
  GArch::ArchivesData doc;
  GuideModel guide;
};

TEST_F(GuideTest, InitFindsTheFirstStepOfAChapterWithSteps) {
  struct Case {
    int chapter;
    bool complete;
    int step;
    int chapterAfter;
    bool completeAfter;
  };
  // Starting at the empty chapter 7 moves on to 8 and records that in the document. Such
  // corrections happen while loading and must not trigger a save, which the count after the loop
  // confirms.
  for (Case c : {Case{1, false, 100, 1, false},
                 {7, false, 800, 8, false},
                 {12, true, -1, 12, true},
                 {5, false, -1, 5, true},  // no such chapter: the tutorial ends
                 {13, false, -1, 13, true}}) {
    Start(c.chapter, c.complete);
    EXPECT_EQ(Step(), c.step) << c.chapter;
    EXPECT_EQ(doc.mguide().curguideid(), c.chapterAfter) << c.chapter;
    EXPECT_EQ(guide.IsAllComplete(), c.completeAfter) << c.chapter;
  }
  EXPECT_EQ(hooks.saves, 0);
}

TEST_F(GuideTest, StepsRunToTheChapterEndAndOn) {
  Start(8);
  EXPECT_FALSE(guide.NextGuide());
  EXPECT_EQ(Step(), 801);
  // Set by hand so the test can see that entering a new chapter clears it. NextGuide returns true
  // when a chapter ends and false for a move within one.
  guide.IsRun = true;
  EXPECT_TRUE(guide.NextGuide());  // chapter 8 ends: chapter 12 begins, saved
  EXPECT_EQ(Step(), 1200);
  EXPECT_FALSE(guide.IsRun);
  EXPECT_EQ(doc.mguide().curguideid(), 12);
  EXPECT_EQ(hooks.saves, 1);

  // A jump-flagged step in the last chapter finishes the tutorial at once.
  EXPECT_FALSE(guide.NextGuide());
  EXPECT_EQ(Step(), 1201);
  // Reaching 1201 does not finish anything yet; leaving it does, so steps 1202 and 1203 are never
  // shown.
  EXPECT_TRUE(guide.NextGuide());
  EXPECT_TRUE(guide.IsAllComplete());
  EXPECT_EQ(Step(), -1);
  EXPECT_EQ(hooks.saves, 2);
  EXPECT_FALSE(guide.NextGuide());  // nothing left to move on from
  EXPECT_EQ(hooks.saves, 2);
}

TEST_F(GuideTest, AJumpSavesTheNextChapterWhileTheStepsGoOn) {
  Start(1);
  guide.NextGuide();
  EXPECT_FALSE(guide.NextGuide());  // 101 jumps: the saved game already points at chapter 2
  EXPECT_EQ(Step(), 102);
  EXPECT_EQ(doc.mguide().curguideid(), 2);
  EXPECT_EQ(hooks.saves, 1);
  // A second model on the same document plays the part of a restart: it begins at step 200, while
  // the running model still has step 102 to finish.
  GuideModel reloaded(*tables, hooks);
  reloaded.Init(doc);
  EXPECT_EQ(reloaded.CurStepInfo()->Id, 200);
  EXPECT_TRUE(guide.NextGuide());  // chapter 1's last step
  EXPECT_EQ(Step(), 200);
}

TEST_F(GuideTest, LateLevelsUnlockTwoMainEntries) {
  // Must be set before Start, since loading fills the entry flags. Only entries 3 and 11 are
  // switched on at this level.
  doc.mutable_mplayer()->set_curlevelid(401);
  Start(1);
  ASSERT_EQ(doc.mguide().enableuis_size(), GuideModel::kEnableUICount);
  for (int i = 0; i < GuideModel::kEnableUICount; ++i) {
    EXPECT_EQ(doc.mguide().enableuis(i), i == 3 || i == 11 ? 1 : 0) << i;
  }
  guide.SetCameraId(4);
  EXPECT_EQ(doc.mguide().topcameraid(), 4);
  // Loading again shows that the camera id went into the document and comes back from there.
  Start(1);
  EXPECT_EQ(guide.CameraId, 4);
}

// The same fixture with chapter 13 added behind chapter 12, as if the table had grown after the
// player finished.
class GuideGrownTest : public GuideTest {
 protected:
  GuideGrownTest() : GuideTest(13) {}
};

TEST_F(GuideGrownTest, AFinishedTutorialResumesAtAnAddedChapter) {
  // In the ordinary table chapter 12 has no successor and the same document stays complete; here
  // the successor reopens the tutorial.
  Start(12, true);
  EXPECT_FALSE(guide.IsAllComplete());
  EXPECT_EQ(doc.mguide().curguideid(), 13);
  EXPECT_EQ(Step(), 1300);
}

}  // namespace
}  // namespace kestrune::testing
