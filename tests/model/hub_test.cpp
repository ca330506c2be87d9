/*
 * Tests the GameModel as a whole: idle income, daily refresh, tasks, achievements, reloading and
 * uploads. Time is artificial: the fake host holds the real time, and Seconds advances it and
 * sends the tick event, while the network time arrives as an event of its own. Most tests load the
 * document, send events and read back the document or the models. Several load more than once,
 * because repeated loading must neither double the event handling nor leave a model bound to the
 * old document.
 */
#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

// 2026-12-28 00:00:00 UTC; the fixture's local zone is UTC+8.
constexpr int64_t kMidnightUtc = 1'798'416'000;

class HubTest : public ::testing::Test {
 protected:
  HubTest() : tables(BuildTables(DefaultRows())), doc(NewDocument()), game(*tables, host, 7) {
    auto& st = *doc.mutable_mstation();
    st.set_m_stationforcefieldlv(1);
    doc.mutable_mrole()->set_level(10);
    auto& hang = *doc.mutable_mhangup();
    hang.set_maxhanguptime(7200);
    // The -1 marks an archive that has not yet been given a time; the first network time replaces
    // it, here and in the patrol time.
    hang.set_hanguptime(-1);
    hang.set_patroltime(-1);
    hang.set_maxpatroltime(4 * 3600);
  }
  // Daily refreshes in the first two seconds after the network time says `now`.
  int RefreshesOnceTheTimeIs(int64_t now) {
    // The listener is attached after loading and before the network time, so only refreshes caused
    // by that time are counted. Two ticks follow, so a refresh that wrongly repeats each second
    // would show as 2.
    game.Init(doc);
    int refreshes = 0;
    Scope scope;
    Listen(scope, EventDefine::DailyRefresh, [&refreshes] { ++refreshes; });
    EventMgr::Dispatch(EventDefine::GetNetworkTime, now);
    Seconds(2);
    return refreshes;
  }
  void Seconds(int n) {
    for (int i = 0; i < n; ++i) {
      // The clock moves before the event goes out, so handlers see the new second.
      host.realTime += 1;
      EventMgr::Dispatch(EventDefine::SecondUpdate);
    }
  }

  std::unique_ptr<cfg::Tables> tables;
  FakeHooks host;
  GArch::ArchivesData doc;
  GameModel game;
};

TEST_F(HubTest, RepeatedInitCountsIdleTicksOnce) {
  game.Init(doc);
  // Idle income comes once in three ticks. Three loads that each kept a subscription would make
  // the three ticks count more often and raise added above 1.
  game.Init(doc);
  game.Init(doc);
  int lingqi = doc.mrole().lingqi();
  int added = 0;
  Scope scope;
  Listen(scope, EventDefine::UI_AddLingqi, [&added](int32_t n) { ++added; });
  Seconds(3);
  EXPECT_EQ(added, 1);
  EXPECT_GT(doc.mrole().lingqi(), lingqi);
}

TEST_F(HubTest, FirstStartWaitsForTheNetworkTime) {
  game.Init(doc);
  Seconds(30);  // no network time yet: the first-start marker must survive
  EXPECT_EQ(doc.mhangup().hanguptime(), -1);
  // Read after the thirty ticks, since those bring idle income of their own; from here on only
  // offline pay could change it.
  int before = doc.mrole().lingqi();
  EventMgr::Dispatch(EventDefine::GetNetworkTime, kMidnightUtc);
  EXPECT_EQ(doc.mhangup().hanguptime(), kMidnightUtc);
  EXPECT_EQ(game.hangUp.ShowHangupLingqi, -1);  // a new archive is paid nothing offline
  EXPECT_EQ(doc.mrole().lingqi(), before);
  EXPECT_EQ(doc.mhangup().patroltime(), kMidnightUtc);
}

TEST_F(HubTest, OfflineCreditStopsAtTheMaximum) {
  // Ten hours away are 36000 seconds, cut to the maximum of 7200. At one grow per three seconds
  // that pays 7200 / 3 = 2400 times.
  doc.mutable_mhangup()->set_hanguptime(kMidnightUtc - 10 * 3600);
  game.Init(doc);
  int grow = game.role.GetGrowLingqi();  // before the credit levels the role up
  EventMgr::Dispatch(EventDefine::GetNetworkTime, kMidnightUtc);
  EXPECT_EQ(game.hangUp.m_HangupTime, 7200);
  EXPECT_EQ(game.hangUp.ShowHangupLingqi, grow * 2400);
  // Opened twice, one second apart, yet only one tip may appear.
  game.hangUp.OpenUIEvolve();
  host.realTime += 1;
  game.hangUp.OpenUIEvolve();
  EXPECT_EQ(host.tips.size(), 1u);
}

TEST_F(HubTest, DailyRefreshAtSixLocal) {
  struct Case {
    int64_t localSeconds;  // since local midnight
    int64_t nextLocal;     // the same
  };
  // 05:59:59 gives 06:00 the same day; 06:00:00 gives 06:00 the next day.
  for (Case c : {Case{5 * 3600 + 3599, 6 * 3600}, {6 * 3600, 30 * 3600}, {23 * 3600, 30 * 3600}}) {
    // UTC midnight is already 08:00 local, so local midnight lies eight hours earlier. Offsets
    // above 24 hours point into the next day: 30 × 3600 is 06:00 tomorrow.
    int64_t localMidnight = kMidnightUtc - 8 * 3600;
    EXPECT_EQ(game.hangUp.NextRefreshTime(localMidnight + c.localSeconds), localMidnight + c.nextLocal);
  }

  doc.mutable_mbag()->mutable_basicres()->set_mcloudnum(8);
  doc.mutable_mhangup()->set_minenum(3);
  // This moment is 08:00 local, past the refresh hour, so the refresh falls due at once and resets
  // the counters, with a single save.
  EXPECT_EQ(RefreshesOnceTheTimeIs(kMidnightUtc), 1);
  EXPECT_EQ(doc.mhangup().minenum(), 0);
  EXPECT_EQ(doc.mhangup().clickhuman(), 100);
  EXPECT_EQ(doc.mbag().basicres().mcloudnum(), 10);
  EXPECT_EQ(host.saves, 1);
}

// A refresh time left far ahead by a bad clock answer once would block the dailies for
// good; a trusted time more than a day before it resets it, and the dailies refresh.
TEST_F(HubTest, ARefreshTimeMoreThanADayAheadIsReset) {
  const struct {
    int64_t stored;
    int refreshes;
  } cases[] = {
      {2'086'063'200, 1},                 // 2036
      {kMidnightUtc + 24 * 3600 + 1, 1},  // just over a day ahead
      {kMidnightUtc + 6 * 3600, 0},       // this morning's refresh, still to come
  };
  // The cases share one model and document; the stored time is overwritten before each load.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    doc.mutable_mhangup()->set_dailyrefreshtime(c.stored);
    EXPECT_EQ(RefreshesOnceTheTimeIs(kMidnightUtc), c.refreshes);
    // After a refresh at 08:00 local the next one is 06:00 tomorrow, 22 hours ahead, so the limit
    // of a day holds in the reset cases as well as the untouched one.
    EXPECT_LE(doc.mhangup().dailyrefreshtime(), kMidnightUtc + 24 * 3600);
  }
}

TEST_F(HubTest, ReloadKeepsTheNetworkClock) {
  game.Init(doc);
  EventMgr::Dispatch(EventDefine::GetNetworkTime, kMidnightUtc);
  // No tick is sent here: the current time has to follow the host's clock from the last network
  // answer, and the second load must not forget that answer.
  host.realTime += 100;
  game.Init(doc);
  EXPECT_EQ(game.runTime.GetCurTime(), kMidnightUtc + 100);
}

TEST_F(HubTest, GrantedCardsRaiseTheDailyMaxima) {
  game.Init(doc);
  game.bag.CreateItem(12, 1, 0, 0, false, false, 0);
  EXPECT_EQ(game.hangUp.MaxPatrol, 3);
  // Item 4 is credited to the role's lingqi instead of lying in the bag; 50 is not enough to leave
  // level 10.
  game.bag.CreateItem(4, 50, 0, 0, false, false, 0);
  EXPECT_EQ(doc.mrole().level(), 10);
  EXPECT_EQ(doc.mrole().lingqi(), 50);
}

TEST_F(HubTest, PatrolPay) {
  game.Init(doc);
  // Five hours are cut to the document's four, so each resource gets 4 × 1000 × 8 = 32,000.
  game.hangUp.PatrolReceiver(5 * 3600, false);  // 4 hours at most, 1000 a level row's default
  EXPECT_EQ(doc.mbag().basicres().mmetal(), 4 * 1000 * 8);
  EXPECT_EQ(doc.mbag().basicres().menergy(), 4 * 1000 * 8);
}

TEST_F(HubTest, TasksAndAchievementsCountOnceEach) {
  auto& ach = *doc.mutable_machievement()->mutable_dicachievement();
  for (int type = 1; type <= 10; ++type) ach[type].set_achid(type * 100 + 1);
  ach[9].set_achid(901);
  ach[10].set_achid(1001);
  ach[10].set_finish(true);  // no tier after 1001: stays finished
  ach[2].set_achid(201);
  game.Init(doc);
  // The second load is deliberate: with doubled subscriptions, the counts below would come out
  // twice as high.
  game.Init(doc);
  EXPECT_TRUE(game.achievements.GetAchInfo(10)->finish());

  std::vector<int32_t> ids;
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Kill, 5);  // no record before the first refresh
  EXPECT_EQ(game.tasks.CheckTask(ids), 0);
  // Creates the day's task records, without which the Kill message above was dropped, and raises
  // the sign-in achievement to 1.
  game.hangUp.DailyRefresh();  // also one more signed-in day
  EXPECT_EQ(game.achievements.GetAchInfo(1)->value(), 1);
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Ads, 2);
  EXPECT_EQ(game.tasks.CheckTask(ids), 100);
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Video, 1);
  EXPECT_EQ(doc.mtask().dictask().at(5).num(), 1);  // counted once, not once per Init
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Video, 1);
  EXPECT_EQ(game.tasks.CheckTask(ids), 2);

  // Weapon power keeps the highest value reported, so 700 after 900 changes nothing. The station
  // upgrade keeps the latest one, so 3 replaces 5.
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::WeaponPower, 900);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::WeaponPower, 700);
  EXPECT_EQ(game.achievements.GetAchInfo(9)->value(), 900);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::UpgradeStation, 5);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::UpgradeStation, 3);
  EXPECT_EQ(game.achievements.GetAchInfo(5)->value(), 3);
  EXPECT_EQ(game.achievements.CheckAchievement(ids), 1);
  EXPECT_EQ(ids, (std::vector<int32_t>{901}));

  // Day 16 clears the calendar; day 15 does not.
  doc.mutable_mtask()->clear_dailysignin();
  for (int i = 0; i < 15; ++i) doc.mutable_mtask()->add_dailysignin(0);
  game.tasks.Signin(3);
  // The daily refresh already counted one day, so 14 more make 15 and the mark at index 3 stays.
  // The next single day makes 16 and wipes it.
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::Signin, 14);  // day 15
  EXPECT_EQ(doc.mtask().dailysignin(3), 1);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::Signin, 1);
  EXPECT_EQ(doc.mtask().dailysignin(3), 0);

  // A finished chain reopens when the table has the next tier.
  ach[9].set_finish(true);
  game.Init(doc);
  EXPECT_FALSE(game.achievements.GetAchInfo(9)->finish());
  EXPECT_EQ(game.achievements.GetAchInfo(9)->achid(), 902);
}

TEST_F(HubTest, ReloadRebindsEveryModelToTheNewDocument) {
  game.Init(doc);
  GArch::ArchivesData reloaded = doc;
  reloaded.mutable_mplayer()->set_curlevelid(401);
  reloaded.mutable_mguide()->set_curguideid(3);
  game.Init(reloaded);
  // Addresses are compared, not contents: a model still bound to the old document would hold
  // similar values and pass a comparison by value.
  EXPECT_EQ(&game.mainPlayer.ArchPlayer(), reloaded.mutable_mplayer());
  EXPECT_EQ(&game.guide.ArchGuide(), reloaded.mutable_mguide());
  EXPECT_EQ(&game.setting.ArchSetting(), reloaded.mutable_msetting());
  EXPECT_EQ(reloaded.mguide().enableuis(11), 1);  // the tutorial saw the reloaded level
  EXPECT_EQ(doc.mguide().enableuis_size(), 0);
  EXPECT_EQ(game.minefield.m_DicMineFieldInfo.size(), 0u);
}

TEST_F(HubTest, ThePowerUploadIsPacedByPlayTime) {
  doc.mutable_mplayer()->set_curlevelid(401);
  game.Init(doc);
  game.Init(doc);
  std::vector<std::pair<std::string, double>> uploads;
  Scope scope;
  Listen(scope, EventDefine::Sdk_UpdateStatistics,
         [&uploads](std::string name, double value) { uploads.emplace_back(std::move(name), value); });
  // One second short of the 600 needed, so asking for the power uploads nothing. After one more
  // second the same call sends a single upload, although the model was loaded twice.
  Seconds(599);
  game.station.GetAllPower();
  EXPECT_TRUE(uploads.empty());
  Seconds(1);
  int power = game.station.GetAllPower();
  EXPECT_EQ(uploads, (std::vector<std::pair<std::string, double>>{{"power", power}}));
}

TEST_F(HubTest, TheLoadedEndlessSceneIndexesItsWaves) {
  std::vector<cfg::LevelData> rows(4);
  for (int i = 0; i < 4; ++i) {
    rows[i].Id = 10 + i;
    // Integer division puts rows 10 and 11 in wave 0 and rows 12 and 13 in wave 1. The index keeps
    // the first row of each wave, hence 10 and 12.
    rows[i].WaveId = i / 2;
  }
  auto waves = MakeTable(rows);
  // The host gets a plain pointer while waves keeps ownership, so the table must stay alive until
  // the scene events have been handled.
  host.levelWaves = waves.get();
  game.Init(doc);
  game.Init(doc);
  // The scene is announced first and reported as loaded second; the wave index is checked once
  // both have passed.
  EventMgr::Dispatch(EventDefine::SceneChange, 3, 10000);
  EventMgr::Dispatch(EventDefine::SceneChangeAfter, std::string("0"));
  EXPECT_EQ(game.mainPlayer.m_dicInfinite, (std::map<int32_t, int32_t>{{0, 10}, {1, 12}}));
}

}  // namespace
}  // namespace kestrune::testing
