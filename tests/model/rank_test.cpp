/*
 * Checks how play time and the player's level gate RankModel's power uploads. Play stands in for
 * the clock by dispatching SecondUpdate once a second. An accepted upload comes back as
 * Sdk_UpdateStatistics and lands in uploads, while the fake hooks log the list reads.
 */
#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/progress/rank_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

class RankTest : public ::testing::Test {
 protected:
  RankTest() : rank(hooks) {
    Listen(scope, EventDefine::Sdk_UpdateStatistics,
           [this](std::string name, double value) { uploads.emplace_back(std::move(name), value); });
  }
  void Play(int seconds) {
    for (int i = 0; i < seconds; ++i) EventMgr::Dispatch(EventDefine::SecondUpdate);
  }

  FakeHooks hooks;
  GArch::ArchivesData doc;
  RankModel rank;
  Scope scope;
  std::vector<std::pair<std::string, double>> uploads;
};

TEST_F(RankTest, PowerGoesUpAtMostEveryTenMinutesOfPlay) {
  doc.mutable_mplayer()->set_curlevelid(401);
  rank.Init(doc);
  rank.Init(doc);  // one tick a second however often the game was initialised
  rank.GetStatistics();
  // If the repeated Init had added a second tick listener, 599 dispatches would count as 1198 and
  // the upload below would already go through.
  Play(599);
  rank.UpdateStatisticsPower(1234);
  EXPECT_TRUE(uploads.empty());
  rank.GetStatistics();  // within ten minutes: the lists read before
  Play(1);
  rank.UpdateStatisticsPower(1234);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0], (std::pair<std::string, double>("power", 1234)));
  rank.UpdateStatisticsPower(1300);
  EXPECT_EQ(uploads.size(), 1u);
  rank.GetStatistics();  // the upload asks for fresh lists
  rank.GetStatistics();
  EXPECT_EQ(hooks.statisticsReads, (std::vector<bool>{true, false, true, false}));
  Play(600);
  rank.GetStatistics();
  EXPECT_TRUE(hooks.statisticsReads.back());
}

TEST_F(RankTest, EarlyPlayersAreNotRanked) {
  doc.mutable_mplayer()->set_curlevelid(400);
  rank.Init(doc);
  // 700 seconds is past the ten-minute wait, so level 400 is what blocks the upload here.
  Play(700);
  rank.UpdateStatisticsPower(1234);
  EXPECT_TRUE(uploads.empty());
}

}  // namespace
}  // namespace kestrune::testing
