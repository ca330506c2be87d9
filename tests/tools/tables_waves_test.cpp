/*
 * Checks how level scripts and wave patterns are composed into spawn rows, using small tables
 * written by the tests instead of the game's content. SetUp writes the patterns, each test adds a
 * script, and ComposeLevels then fills the table set with levels or the context with errors.
 */
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "pack/tables.h"

namespace kestrune::pack {
namespace {

class ComposeWaves : public testing::Test {
 protected:
  void SetUp() override {
    ctx_.content = std::filesystem::temp_directory_path() / ("kestrune_waves_" + std::to_string(::getpid()));
    std::filesystem::remove_all(ctx_.content);
    std::filesystem::create_directories(ctx_.content / "tables/waves/levels");
    // Every spawn field has its column; those the rows leave empty read 0.
    std::string rest;
    // Taking the remaining columns from LevelData itself keeps this table complete when a field is
    // added to the struct.
    cfg::ForEachField<cfg::LevelData>([&](const auto& f) {
      // The spaces around the names make the search match whole words, so "Id" is not found inside
      // "WaveId".
      const std::string written = " Id WaveId SpawnTime EnemyId EnemyLevel SpawnTimes PerNum ";
      if (written.find(std::string(" ") + f.name + " ") == std::string::npos)
        rest += std::string(",") + f.name;
    });
    // Each remaining name brought its own comma, so the same number of commas gives every row its
    // empty cells: three names, three commas.
    const std::string empty(std::count(rest.begin(), rest.end(), ','), ',');
    // Pattern "two" has rows at 0 and 2 seconds, "one" a single row at 1 second. Id and WaveId
    // have no column because composing assigns them.
    Write("tables/waves/patterns.csv", "Pattern,SpawnTime,EnemyId,EnemyLevel,SpawnTimes,PerNum" + rest +
                                           "\n" + "two,0,1,1,3,1" + empty + "\n" + "two,2,2,1,1,1" + empty +
                                           "\n" + "one,1,3,4,1,1" + empty + "\n");
  }
  void TearDown() override { std::filesystem::remove_all(ctx_.content); }
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(ctx_.content / file, std::ios::binary) << text;
  }

  Context ctx_;
  TableSet set_;
};

TEST_F(ComposeWaves, PlacementsBecomeNumberedWavesInTimeOrder) {
  Write("tables/waves/levels/a.txt",
        "# a run of two levels\n"
        "level 5-6 levelstep=3\n"
        "30 one SpawnTimes=4 # comment\n"
        "10 two EnemyLevel=2\n");
  ComposeLevels(ctx_, set_);
  // The message is only evaluated when the check fails, so errors[0] exists whenever it is read.
  ASSERT_TRUE(ctx_.errors.empty()) << ctx_.errors[0];
  ASSERT_EQ(set_.levels.size(), 2u);
  const auto& first = set_.levels[0].rows;
  ASSERT_EQ(first.size(), 3u);
  struct Want {
    int id, wave, enemy, level, times;
    float time;
  };
  // The script lists second 30 first, yet "two" at 10 becomes wave 0 with rows at 10 and 12, and
  // "one" at 30 + 1 = 31 becomes wave 1. EnemyLevel=2 and SpawnTimes=4 replace the patterns' own
  // values.
  const Want want[] = {{0, 0, 1, 2, 3, 10}, {1, 0, 2, 2, 1, 12}, {2, 1, 3, 4, 4, 31}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(first[i].Id, want[i].id);
    EXPECT_EQ(first[i].WaveId, want[i].wave);
    EXPECT_EQ(first[i].EnemyId, want[i].enemy);
    EXPECT_EQ(first[i].EnemyLevel, want[i].level);
    EXPECT_EQ(first[i].SpawnTimes, want[i].times);
    EXPECT_EQ(first[i].SpawnTime, want[i].time);
  }
  EXPECT_EQ(set_.levels[1].levelId, 6);
  // The second level of the run adds levelstep once: 4 + 3 = 7.
  EXPECT_EQ(set_.levels[1].rows[2].EnemyLevel, 7);
  EXPECT_EQ(set_.levels[0].origin[2].second, 3);  // the placement's line
}

TEST_F(ComposeWaves, ScriptErrorsNameTheirLine) {
  Write("tables/waves/levels/b.txt",
        "0 two\n"
        "level 7\n"
        "x two\n"
        "0 two EnemyId\n"
        "0 two WaveId=3\n"
        "level 7\n"
        "level 8-\n");
  // A bad line does not end the reading, so one call has to report them all.
  ComposeLevels(ctx_, set_);
  const char* expected[] = {"b.txt:1: a placement outside a level", "b.txt:3: expected \"<start seconds>",
                            "b.txt:4: expected Field=value",        "b.txt:5: WaveId follows from the order",
                            "b.txt:6: level 7 is already scripted", "b.txt:6: a level places no wave",
                            "b.txt:7: expected \"level <id>"};
  std::string all;
  for (const auto& e : ctx_.errors) all += e + "\n";
  // Equal counts rule out extra reports and keep the indexes below in range.
  ASSERT_EQ(ctx_.errors.size(), std::size(expected)) << all;
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_NE(ctx_.errors[i].find(expected[i]), std::string::npos) << ctx_.errors[i];
}

}  // namespace
}  // namespace kestrune::pack
