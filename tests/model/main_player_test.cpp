/*
 * Drives campaign and endless-run progress over hand-made tables and checks the saved document
 * that results. Tests write level ids and results straight into that document, Init hands it to
 * the model, and the model changes it in place, so arch() shows the effect at once. The endless
 * tests also hand over a wave table through the hooks and announce the scene first, because row
 * lookups depend on its mode. A run is then a chain: GetInfiniteLevelId picks the first row id,
 * GetStartLevelData fetches the row, and GetNextLevelData steps on until it returns null.
 */
#include <gtest/gtest.h>

#include "archive/document.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/scene_model.h"
#include "model/progress/main_player_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

// Three chapters of five levels, 101 to 305. Level n pays n lingqi, 10n + 7n energy and
// 100n + 5 metal on a sweep.
FixtureRows LevelRows() {
  // DefaultRows leaves the level table empty, so these fifteen rows are the whole campaign. Energy
  // and metal are each split over two rewards, so a sweep has to add both: level 102 gives 1020 +
  // 714 energy and 10200 + 5 metal.
  FixtureRows rows = DefaultRows();
  for (int chapter = 1; chapter <= 3; ++chapter) {
    for (int n = 1; n <= 5; ++n) {
      cfg::LevelMapData level;
      level.Id = chapter * 100 + n;
      level.Reward1 = {4, level.Id, 0, 7};
      level.Reward2 = {1, 10 * level.Id, 0, 7};
      level.Reward7 = {1, 7 * level.Id, 0, 7};
      level.Reward3 = {2, 100 * level.Id, 0, 7};
      level.Reward5 = {2, 5, 0, 7};
      rows.levels.push_back(level);
    }
  }
  return rows;
}

// Stars of -1 mean a loss, and 0 or more a win. The value is the survival time after a loss and
// the remaining shield after a win.
GArch::ArchLevelInfo Result(int stars, float value) {
  GArch::ArchLevelInfo r;
  r.set_starnum(stars);
  r.set_value(value);
  return r;
}

class MainPlayerTest : public ::testing::Test {
 protected:
  // The model is built from the fixture's tables, hooks and bag and from the scene, so f and scene
  // must stay declared before player.
  MainPlayerTest() : f(LevelRows()), scene(*f.tables), player(*f.tables, f.hooks, scene, f.bag) {
    f.doc.mutable_mplayer()->set_id("player-1");
    At(101);
  }
  // Puts the player on a level and runs Init again; a latest of 0 stands for the same level. Init
  // itself may move on when the document already holds a win for that level. Stored results are
  // kept between calls.
  void At(int level, int latest = 0) {
    f.doc.mutable_mplayer()->set_curlevelid(level);
    f.doc.mutable_mplayer()->set_latestlevelid(latest ? latest : level);
    player.Init(f.doc);
  }
  const GArch::ArchPlayer& arch() const { return f.doc.mplayer(); }

  ModelFixture f;
  SceneModel scene;
  MainPlayerModel player;
};

TEST_F(MainPlayerTest, NextLevelCrossesChaptersAndMarksTheLastCleared) {
  EXPECT_EQ(player.m_MaxLevelID, 305);
  struct Case {
    int cur, nextCur, nextLatest;
  };
  // The first element has to name Case: the bare braces after it give the compiler no type to
  // deduce the list from.
  for (Case c : {Case{101, 102, 102}, {104, 105, 105}, {105, 201, 201}, {205, 301, 301}, {305, 305, 401}}) {
    At(c.cur);
    // Declared before the scope so that the counter outlives the listener that refers to it, and
    // inside the loop so that it starts at zero for each case.
    int passes = 0;
    Scope scope;
    Listen(scope, EventDefine::LevelPass, [&passes] { ++passes; });
    player.SetNextLevel();
    EXPECT_EQ(arch().curlevelid(), c.nextCur) << c.cur;
    EXPECT_EQ(arch().latestlevelid(), c.nextLatest) << c.cur;
    EXPECT_TRUE(player.m_bNextLevel);
    EXPECT_EQ(passes, 1);
  }
  // These checks rely on the last case above, which left the current level at 305 and the latest
  // at 401. Level 401 has no row, yet it counts as not cleared, which is how a finished campaign
  // is told from one still standing on 305.
  EXPECT_TRUE(player.CheckLevelFirst(401));
  EXPECT_FALSE(player.CheckLevelFirst(305));
  EXPECT_EQ(player.GetCurLevelId(), 305);
  EXPECT_EQ(player.GetCurCheaperId(), 3);
  EXPECT_TRUE(player.CheckChapterID(3));
  EXPECT_FALSE(player.CheckChapterID(4));
}

TEST_F(MainPlayerTest, InitMovesOnFromAWonLevelAndRecordsTheOwner) {
  EXPECT_EQ(archive::GetUserID(arch()), "player-1");
  (*f.doc.mutable_mplayer()->mutable_levelinfos())[203] = Result(0, 50);
  (*f.doc.mutable_mplayer()->mutable_levelinfos())[204] = Result(-1, 50);
  // The stored result has 0 stars, which is still a win, so Init steps from 203 to 204.
  At(203);
  EXPECT_EQ(arch().curlevelid(), 204);
  At(204);  // lost: stays
  EXPECT_EQ(arch().curlevelid(), 204);
  (*f.doc.mutable_mplayer()->mutable_levelinfos())[305] = Result(2, 80);
  At(305, 401);  // the last level won: nothing further
  EXPECT_EQ(arch().curlevelid(), 305);
  EXPECT_EQ(arch().latestlevelid(), 401);
}

TEST_F(MainPlayerTest, PreviousLevel) {
  // The first level is its own predecessor, and the first level of a chapter goes back to the
  // fifth of the one before: 201 gives 105.
  for (auto [cur, pre] : {std::pair{101, 101}, {102, 101}, {103, 102}, {201, 105}, {301, 205}, {305, 304}}) {
    At(cur);
    EXPECT_EQ(player.GetPreLevelId(), pre) << cur;
  }
  At(305, 401);
  f.doc.mutable_mplayer()->set_curlevelid(401);  // never through this model, but capped all the same
  // The answer is the level before 305, the highest in the table. Simply stepping back from 401
  // would give 305.
  EXPECT_EQ(player.GetPreLevelId(), 304);
}

TEST_F(MainPlayerTest, ABetterResultReplacesTheStoredOne) {
  struct Case {
    int oldStars;
    float oldValue;
    int newStars;
    float newValue;
    bool replaced;
  };
  for (Case c : {Case{-1, 90, 0, 10, true},   // any win beats a loss
                 {-1, 60, -1, 60, true},      // the longer survival, ties included
                 {-1, 60, -1, 59, false},     //
                 {2, 30, 0, 30, true},        // at least as much shield, whatever the stars
                 {0, 31, 2, 30, false},       //
                 {0, 10, -1, 600, false}}) {  // a loss never replaces a win
    auto& infos = *f.doc.mutable_mplayer()->mutable_levelinfos();
    // Without an empty map, the previous case's result would compete with the old result stored
    // next.
    infos.clear();
    player.SetArchLevelInfo(102, Result(c.oldStars, c.oldValue));
    player.SetArchLevelInfo(102, Result(c.newStars, c.newValue));
    EXPECT_EQ(infos.at(102).starnum(), c.replaced ? c.newStars : c.oldStars)
        << c.oldStars << " " << c.oldValue;
    EXPECT_EQ(infos.at(102).value(), c.replaced ? c.newValue : c.oldValue);
  }
  // Storing a result leaves saving to the caller: twelve calls were made and none reached the save
  // hook.
  EXPECT_EQ(f.hooks.saves, 0);
}

TEST_F(MainPlayerTest, SweepPaysFromThePreviousLevel) {
  At(103);
  auto m = player.GetMopUP();
  // Without a result for 102, energy and metal are a flat 1000 and the lingqi is that of 101. A
  // loss at 102 raises just the lingqi, to 102; a win there pays the level's full rewards.
  EXPECT_EQ(std::tuple(m.energy, m.metal, m.lingqi), std::tuple(1000, 1000, 100));  // 102 never played
  (*f.doc.mutable_mplayer()->mutable_levelinfos())[102] = Result(-1, 30);
  m = player.GetMopUP();
  EXPECT_EQ(std::tuple(m.energy, m.metal, m.lingqi), std::tuple(1000, 1000, 102));
  (*f.doc.mutable_mplayer()->mutable_levelinfos())[102] = Result(1, 30);
  m = player.GetMopUP();
  EXPECT_EQ(std::tuple(m.energy, m.metal, m.lingqi), std::tuple(1020 + 714, 10200 + 5, 102));
}

TEST_F(MainPlayerTest, PassingALevelWinsItAndMovesOn) {
  At(105);
  player.SetPassLevel();
  const auto& won = arch().levelinfos().at(105);
  EXPECT_EQ(won.starnum(), 2);
  EXPECT_EQ(won.value(), 100);
  EXPECT_EQ(arch().curlevelid(), 201);
  EXPECT_GE(f.hooks.saves, 1);  // the rewards are granted and saved
}

// Endless waves 0 to 49, two rows each, with ids 1, 2 for wave 0, 3, 4 for wave 1 and so on.
class EndlessTest : public MainPlayerTest {
 protected:
  // The table must be in the hooks before OnSceneChangeAfter, which indexes its rows by wave. The
  // hooks hold a plain pointer, so the fixture keeps ownership in waves.
  EndlessTest() {
    std::vector<cfg::LevelData> rows;
    for (int w = 0; w < 50; ++w) {
      for (int k = 0; k < 2; ++k) {
        cfg::LevelData r;
        r.Id = 1 + 2 * w + k;
        r.WaveId = w;
        rows.push_back(r);
      }
    }
    waves = MakeTable(rows);
    f.hooks.levelWaves = waves.get();
    EventMgr::Dispatch(EventDefine::SceneChange, 3, 10000);
    player.OnSceneChangeAfter("SceneLevel_2");
  }
  std::unique_ptr<cfg::TbLevelData> waves;
};

TEST_F(EndlessTest, ARunStartsBelowTheBestWaveAndEndsAfter300) {
  EXPECT_EQ(player.m_dicInfinite.size(), 50u);
  // A best wave of 10 is low enough for the run to start again from wave 0, whose first row has id
  // 1.
  f.doc.mutable_mplayer()->set_curinfiniteid(10);
  int first = player.GetInfiniteLevelId();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(player.CurWaveID, 0);
  EXPECT_EQ(player.MaxWaveID, 300);
  const cfg::LevelData* row = player.GetStartLevelData(first);
  ASSERT_NE(row, nullptr);
  int played = 1;
  bool checkedWave120 = false;
  while ((row = player.GetNextLevelData(*row))) {
    ++played;
    // Past wave 49 the table repeats: 120 is 2 full rounds of 50 plus 20, so the factor is 1 + 2 ×
    // 0.4 = 1.8.
    if (player.CurWaveID == 120) {
      // Wave 120 plays wave 20's rows, stronger and later.
      EXPECT_EQ(row->WaveId, 20);
      EXPECT_FLOAT_EQ(player.AutoMuiti, 1.8f);
      EXPECT_EQ(player.AutoTime, 1000);
      checkedWave120 = true;
    } else if (player.CurWaveID < 50) {
      EXPECT_EQ(player.AutoMuiti, 1);
      EXPECT_EQ(player.AutoTime, 0);
    }
  }
  // Guards against a loop that never reaches wave 120 and so skips the checks inside it.
  EXPECT_TRUE(checkedWave120);
  // Waves 0 to 300 inclusive, two rows each, make 602. The step past the end leaves the wave at
  // 301 and asks for the victory check once.
  EXPECT_EQ(played, 301 * 2);
  EXPECT_EQ(player.CurWaveID, 301);
  EXPECT_EQ(f.hooks.victoryChecks, 1);
}

TEST_F(EndlessTest, AStartBeyondTheTableUsesTheStartStep) {
  f.doc.mutable_mplayer()->set_curinfiniteid(140);
  player.RollBackWave = 20;
  // The start is 140 - 20 = 120. Two rounds of 50 leave wave 20, whose first row is 1 + 2 × 20 =
  // 41.
  int first = player.GetInfiniteLevelId();
  EXPECT_EQ(first, 41);  // wave 120 → wave 20's first row
  const auto* row = player.GetStartLevelData(first);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(player.AutoMuiti, 2.0f);  // 1 + 2 × 0.5 at the start, 0.4 a step later on
  EXPECT_EQ(player.AutoTime, 1000);
  // This moves to the second row of the same wave, so the wave stays 120 while the factor changes
  // to the later step.
  player.GetNextLevelData(*row);
  EXPECT_FLOAT_EQ(player.AutoMuiti, 1.8f);
  EXPECT_EQ(player.GetInfiniteWaveId(), 120);
}

TEST_F(EndlessTest, OtherModesReadRowsAsTheyStand) {
  struct Case {
    int sceneType;
    bool rows;
  };
  for (Case c : {Case{1, true}, {4, true}, {6, true}, {0, false}, {7, false}, {2, false}}) {
    EventMgr::Dispatch(EventDefine::SceneChange, c.sceneType, 101);
    // Row 99 is the last but one of 100, so one step succeeds and the next runs off the table.
    // Modes without rows return null here even though the table is still set.
    const auto* row = player.GetStartLevelData(99);
    EXPECT_EQ(row != nullptr, c.rows) << c.sceneType;
    if (!row) continue;
    const auto* next = player.GetNextLevelData(*row);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Id, 100);
    EXPECT_EQ(player.GetNextLevelData(*next), nullptr);  // the table's end
    EXPECT_EQ(player.AutoMuiti, 1);
  }
  // The index is rebuilt for the endless mode only.
  player.m_dicInfinite.clear();
  player.OnSceneChangeAfter("SceneLevel_1");
  EXPECT_TRUE(player.m_dicInfinite.empty());

  std::vector<cfg::RelicLevelData> relicRows(3);
  for (int i = 0; i < 3; ++i) relicRows[i].Id = 10 + i;
  auto relic = MakeTable(relicRows);
  f.hooks.relicWaves = relic.get();
  // Relic rows go by id, 11 then 12. Both the step after the last row and a start id that is not
  // in the table give null.
  EXPECT_EQ(player.GetRelicNextLevelData(*player.GetRelicStartLevelData(11))->Id, 12);
  EXPECT_EQ(player.GetRelicNextLevelData(relicRows[2]), nullptr);
  EXPECT_EQ(player.GetRelicStartLevelData(99), nullptr);
}

}  // namespace
}  // namespace kestrune::testing
