/*
 * Drives the models inside GameModel mostly through events: the network clock, the battle state,
 * the video reward offers, the scene change and the screen resolution. The fake host supplies the
 * real time and the display size, and it records opened dialogs so that tests can unpack their
 * data. One GameModel serves a whole test and is often initialised again, so several checks are
 * about what a repeated Init keeps.
 */
#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/bag/reward_item_info.h"
#include "model/hub/game_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

FixtureRows RowsWithLevels() {
  FixtureRows rows = DefaultRows();
  for (int id : {101, 102, 103}) {
    cfg::LevelMapData level;
    level.Id = id;
    // The second number is the amount and depends on the level id: level 102 gives 132 of item 1
    // and 152 of item 2, which makes the offers traceable to their row.
    level.Reward2 = {1, 30 + id, 0, 7};
    level.Reward3 = {2, 50 + id, 0, 7};
    rows.levels.push_back(level);
  }
  return rows;
}

class RunTimeTest : public ::testing::Test {
 protected:
  RunTimeTest() : tables(BuildTables(RowsWithLevels())), doc(NewDocument()), game(*tables, host, 3) {
    doc.mutable_mstation()->set_m_stationforcefieldlv(1);
    doc.mutable_mrole()->set_level(20);
    doc.mutable_mplayer()->set_curlevelid(102);
  }
  // Reports n lost battles in a row.
  void Lose(int n) {
    for (int i = 0; i < n; ++i) EventMgr::Dispatch(EventDefine::BattleResult, false);
  }

  std::unique_ptr<cfg::Tables> tables;
  FakeHooks host;
  GArch::ArchivesData doc;
  GameModel game;
};

TEST_F(RunTimeTest, ClockRunsOnRealTimeFromTheNetworkTime) {
  game.Init(doc);
  EXPECT_EQ(game.runTime.GetCurTime(), -1);
  host.realTime = 5;
  EventMgr::Dispatch(EventDefine::GetNetworkTime, int64_t{1'700'000'000});
  // The clock adds the real time passed since the network time arrived and drops the fraction:
  // 10.7 seconds count as 10. Before that event it reads -1.
  host.realTime += 10.7;
  EXPECT_EQ(game.runTime.GetCurTime(), 1'700'000'010);
  // A reload keeps the clock: nothing would fetch the time again.
  game.Init(doc);
  EventMgr::Dispatch(EventDefine::SceneChange, 1, 101);
  EXPECT_EQ(game.runTime.GetCurTime(), 1'700'000'010);
}

TEST_F(RunTimeTest, BattleClockAndImpregnableCounts) {
  game.Init(doc);
  game.runTime.BattleTime = 3725.9f;
  // 3725.9 s is 62 minutes and 5 seconds. Minutes run past 59 instead of turning into hours, and
  // the fraction is cut.
  EXPECT_EQ(game.runTime.GetBattleTime(), "62:05");

  EXPECT_TRUE(game.runTime.DeleteImpregnableSkill(9));  // none was active
  // Uses of the same skill are counted. Deleting returns true once none is left, so after two uses
  // the first delete returns false and the second true.
  game.runTime.UseImpregnableSkill(7);
  game.runTime.UseImpregnableSkill(7);
  EXPECT_FALSE(game.runTime.DeleteImpregnableSkill(7));
  EXPECT_TRUE(game.runTime.DeleteImpregnableSkill(7));

  game.runTime.UseImpregnableSkill(7);
  game.runTime.turretGemIndex = 2;
  game.runTime.ForceFieldStates[8].IsEnable = true;
  Lose(1);
  EventMgr::Dispatch(EventDefine::UI_RestartWorld);
  EXPECT_EQ(game.runTime.BattleTime, 0);
  EXPECT_EQ(game.runTime.turretGemIndex, -1);
  EXPECT_FALSE(game.runTime.ForceFieldStates[8].IsEnable);
  EXPECT_TRUE(game.runTime.DicImpregnableSkillNUm.empty());
  EXPECT_EQ(game.runTime.FailNum, 1);  // the losing streak outlives the battle
}

TEST_F(RunTimeTest, ResourceOfferNeedsALongerStreakEachTime) {
  game.Init(doc);
  game.Init(doc);  // one offer per attempt however often the game was initialised
  auto offers = [&] { return host.opened.size(); };
  EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
  EXPECT_EQ(offers(), 0u);  // no loss yet
  Lose(2);
  EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
  ASSERT_EQ(offers(), 1u);
  EXPECT_EQ(host.opened[0].name, "VideoRewardDlg");
  // any_cast throws unless the dialog data holds exactly this vector type, so the test also pins
  // down the type passed to the dialog.
  auto list = std::any_cast<std::vector<RewardItemInfo>>(host.opened[0].data);
  // The amounts are 40 times the rewards of level 102. Item 6 comes as 10 in the first offer and
  // 20 in the second.
  EXPECT_EQ(Lines(list), Lines({{1, 7, 0, 40 * 132}, {2, 7, 0, 40 * 152}, {6, 7, 0, 10}}));
  EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
  // One loss after the first offer is not enough. Two more make three since that offer, and the
  // second one opens.
  Lose(1);
  EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
  EXPECT_EQ(offers(), 1u);
  Lose(2);
  EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
  ASSERT_EQ(offers(), 2u);
  EXPECT_EQ(std::any_cast<std::vector<RewardItemInfo>>(host.opened[1].data)[2].ItemNum, 20);
  Lose(3);
  EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
  Lose(4);
  EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
  EXPECT_EQ(offers(), 3u);  // three a day at most
  EventMgr::Dispatch(EventDefine::DailyRefresh);
  Lose(1);
  EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
  EXPECT_EQ(offers(), 4u);
}

TEST_F(RunTimeTest, NoResourceOfferForExemptOrStrongPlayers) {
  struct Case {
    int roleLevel;
    int exemptAds;
    bool dayAds;
    int curLevel;
    size_t offers;
    int energy;
  };
  // Role level 50 is the last that gets an offer. Either kind of ad exemption stops it too, and a
  // level id without a row, 999, falls back to 1,000 energy.
  for (Case c : {Case{50, 0, false, 102, 1, 40 * 132},
                 {51, 0, false, 102, 0, 0},
                 {20, 1, false, 102, 0, 0},
                 {20, 0, true, 102, 0, 0},
                 {20, 0, false, 999, 1, 1000}}) {
    host.opened.clear();
    // The same game serves all the cases, so offers counted in an earlier case would otherwise
    // raise the streak needed in the next.
    game.runTime.ShowRewardNum = 0;
    doc.mutable_mrole()->set_level(c.roleLevel);
    doc.mutable_mtask()->set_exemptads(c.exemptAds);
    doc.mutable_mtask()->set_isdayads(c.dayAds);
    doc.mutable_mplayer()->set_curlevelid(c.curLevel);
    game.Init(doc);
    Lose(1);
    EventMgr::Dispatch(EventDefine::ShowVideoRewardDlg);
    ASSERT_EQ(host.opened.size(), c.offers) << c.roleLevel;
    if (c.offers) {
      EXPECT_EQ(std::any_cast<std::vector<RewardItemInfo>>(host.opened[0].data)[0].ItemNum, c.energy);
    }
  }
}

TEST_F(RunTimeTest, SceneModelHearsTheSceneChangeFirst) {
  game.Init(doc);
  EventMgr::Dispatch(EventDefine::SceneChange, 1, 103);
  EXPECT_EQ(game.scene.SceneType, eSceneType::Battlefield);
  EXPECT_EQ(game.scene.SelLevelID, 103);
  ASSERT_NE(game.scene.SelLevelData, nullptr);
  EXPECT_EQ(game.scene.SelLevelData->Id, 103);
  // The relic mode passes its difficulty as the level id: no level row.
  EventMgr::Dispatch(EventDefine::SceneChange, 7, 2);
  EXPECT_EQ(game.scene.SceneType, eSceneType::Relic);
  EXPECT_EQ(game.scene.SelLevelID, 2);
  EXPECT_EQ(game.scene.SelLevelData, nullptr);
  EventMgr::Dispatch(EventDefine::SceneChange, 1, 999);
  EXPECT_EQ(game.scene.SelLevelData, nullptr);

  // Whoever listens after the models were created already sees the new scene.
  Scope scope;
  // Starts with a scene type the event does not bring, so a handler that never ran would fail the
  // check.
  eSceneType seen = eSceneType::Trial;
  Listen(scope, EventDefine::SceneChange, [&](int32_t, int32_t) { seen = game.scene.SceneType; });
  EventMgr::Dispatch(EventDefine::SceneChange, 3, 10000);
  EXPECT_EQ(seen, eSceneType::Infinite);
}

TEST_F(RunTimeTest, GraphicsQualitySetsTheResolution) {
  struct Case {
    bool high;
    ScreenSize display;
    ScreenSize result;
  };
  // High quality limits the width to 1080 and low quality to 720, and the height keeps the
  // proportion: 3200 × 1080 / 1440 = 2400. A smaller display is not scaled up.
  for (Case c : {Case{true, {720, 1600}, {720, 1600}},
                 {true, {1440, 3200}, {1080, 2400}},
                 {false, {1440, 3200}, {720, 1600}},
                 {true, {1080, 1920}, {1080, 1920}}}) {
    // Both sizes are set because the previous case may have changed the screen.
    host.display = host.screen = c.display;
    doc.mutable_msetting()->set_bgrapquality(c.high);
    game.Init(doc);
    EXPECT_EQ(host.screen.width, c.result.width) << c.display.width;
    EXPECT_EQ(host.screen.height, c.result.height) << c.display.width;
  }
  game.setting.SetSpeed(2);
  EXPECT_EQ(game.setting.GetSpeed(), 2);
  // A speed of 3 is not accepted and falls back to 1.
  game.setting.SetSpeed(3);
  EXPECT_EQ(game.setting.GetSpeed(), 1);
}

}  // namespace
}  // namespace kestrune::testing
