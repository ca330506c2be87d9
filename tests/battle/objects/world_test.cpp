/*
 * Runs whole battle worlds through events and simulated frames, then checks counters, posted
 * commands and announced results. StoryLevel creates a level through the world registry, makes it
 * current and dispatches WorldEnter; frames must then pass until UI_BtnPlay arrives, and only
 * UI_PlayWorld sets the battle going. Listeners gather results into plain vectors, which the tests
 * compare. StoryLevel tests dispatch many battle events themselves, while FullBattle switches on
 * the simulation so that waves become enemies which are shot or break through. A test that enters
 * again must first send WorldExit, destroy the world and clear the pointers to it.
 */
#include <gtest/gtest.h>

#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/components/requests.h"
#include "battle/objects/enemies/boss_attack.h"
#include "battle/objects/enemies/enemy_components.h"
#include "battle/objects/enemies/enemy_objects.h"
#include "battle/objects/entities/turret_site.h"
#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

// A story level as the world phase drives it: made by its scene type, entered, updated.
struct StoryLevel : BattleFixture {
  // Sole owner of the world; level and the base's world only point into it, so after a reset
  // neither may be used until Enter has set them again.
  std::unique_ptr<kestrune::World> owned;
  WorldBattleField* level = nullptr;
  // One entry per BattleResult event, true for a win, so comparing with a one-element vector also
  // proves the result was announced just once.
  std::vector<bool> results;
  // Must be zeroed before entering again, or the wait in EnterAndBegin would end at once on the
  // count from the previous battle.
  int playCalls = 0;
  // Declared last, hence destroyed first, while the vector and counter that its listeners write to
  // still exist.
  Scope s;

  explicit StoryLevel(bool fullBattle = false) : BattleFixture(fullBattle) {
    RegisterWorldKinds();
    Save().mutable_mguide()->set_curguideid(1000);  // past the tutorial
    frame->commands().read_templates = ReadEntityTemplates;
    Listen(s, EventDefine::BattleResult, [this](bool won) { results.push_back(won); });
    Listen(s, EventDefine::UI_BtnPlay, [this] { ++playCalls; });
  }
  // The world has to be current before WorldEnter goes out. The fatal assertion returns from Enter
  // alone, leaving world unset, and does not stop the calling test body.
  void Enter() {
    owned = WorldKinds::Instance().Create(WorldBattleField::SceneType);
    level = dynamic_cast<WorldBattleField*>(owned.get());
    ASSERT_NE(level, nullptr);
    world = level;
    GameApp::SetCurWorld(level);
    EventMgr::Dispatch(EventDefine::WorldEnter);
  }
  // Waits at most 300 frames of 0.05 s, 15 s of battle time, for the start gate to raise
  // UI_BtnPlay. Switching play on earlier would skip what the gate waits for: templates, managers
  // and turrets.
  void EnterAndBegin() {
    Enter();
    ASSERT_TRUE(FramesUntil([&] { return playCalls > 0; }, 300, 0.05f));
    EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  }
  int Spawned() { return static_cast<int>(Pending<ctoe_SpawnWave>().size()); }
};

TEST_F(StoryLevel, TheStartGateOpensOnceTemplatesManagersAndObjectsAreReady) {
  Enter();
  // Nothing begins within the first second: the templates load after it.
  Frames(10, 0.05f);
  // Ten frames of 0.05 s make 0.5 s, half of that first second, so bLoadEntity must still be down
  // although bLoadWorkingFinish is already up.
  EXPECT_FALSE(level->m_BeginWorldCondition.bLoadEntity);
  EXPECT_TRUE(level->m_BeginWorldCondition.bLoadWorkingFinish);
  // The outcome is kept so that the assertion can print the separate flags and the turrets still
  // loading, which tell what held the gate shut.
  bool began = FramesUntil([&] { return playCalls > 0; }, 300, 0.05f);
  auto& g = level->m_BeginWorldCondition;
  ASSERT_TRUE(began) << g.bLoadWorkingFinish << g.bObjectManagerInit << g.bInitTurret << g.bLoadEntity
                     << " loading " << level->LoadingTurretCount;
  auto& gate = level->m_BeginWorldCondition;
  EXPECT_TRUE(gate.Check());
  EXPECT_TRUE(game->runTime.bPreLoadEntity);
  // The spawner is armed here although IsRun() is still false: bRun says that waves remain to be
  // spawned, which is why later tests wait for it to drop, and play is a separate switch.
  EXPECT_TRUE(level->m_SqawnManager->bRun);
  EXPECT_EQ(level->LoadingTurretCount, 0);
  ASSERT_NE(level->m_SiteManager.stationPlatfrom, nullptr);
  EXPECT_NE(level->m_SiteManager.stationPlatfrom->SceneNode(), nullptr);
  EXPECT_FALSE(level->IsRun());  // waits for the play switch
  EXPECT_EQ(playCalls, 1);
}

TEST_F(StoryLevel, PlayingSpawnsTheLevelsWavesAndPausingStopsTheClock) {
  EnterAndBegin();
  ASSERT_TRUE(level->IsRun());
  float clock = level->m_SqawnManager->CumulativeTime;
  Frame(0.05f);
  EXPECT_GT(level->m_SqawnManager->CumulativeTime, clock);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  // Read again after the pause. The next 20 frames, 1 s in all, must not touch the clock, so an
  // exact float comparison is right.
  clock = level->m_SqawnManager->CumulativeTime;
  Frames(20, 0.05f);
  EXPECT_EQ(level->m_SqawnManager->CumulativeTime, clock);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  int waves = 0;
  // Listening starts after play has already run, so waves spawned before this point go uncounted
  // and the check below is a lower bound.
  Scope count;
  Listen(count, EventDefine::LevelSpawnWave, [&] { ++waves; });
  ASSERT_TRUE(FramesUntil([&] { return !level->m_SqawnManager->bRun; }, 3000, 0.05f));
  EXPECT_GE(waves, 5);  // every remaining row of level 101
}

TEST_F(StoryLevel, AllEnemiesAppearedAndNoneLeftIsAVictory) {
  EnterAndBegin();
  // SpawnNum counts enemies still to appear: it starts at the level's full number and is 0 once
  // they have all come. Reporting the total in a single LevelSpawnEnemy event therefore completes
  // the level's arrivals.
  int total = level->m_BattleInfo.SpawnNum;
  ASSERT_GT(total, 0);
  EventMgr::Dispatch(EventDefine::LevelVictory);  // while waves are still scheduled: ignored
  Frame();
  EXPECT_TRUE(results.empty());
  ASSERT_TRUE(FramesUntil([&] { return !level->m_SqawnManager->bRun; }, 3000, 0.05f));
  EventMgr::Dispatch(EventDefine::LevelSpawnEnemy, total);
  EXPECT_TRUE(level->bCheckVictory);
  // With nobody left to appear, the level posts exactly one command asking for a victory check.
  // The LevelVictory event dispatched next plays the part of the answer, and this time it is
  // accepted because no wave is scheduled.
  EXPECT_EQ(Pending<ctoe_CheckVictory>().size(), 1u);
  EventMgr::Dispatch(EventDefine::LevelVictory);
  Frame();
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_FALSE(level->IsPlay);  // the settlement pauses the battle
}

TEST_F(StoryLevel, TheShieldFallingIsADefeatAndVictoryWinsATie) {
  EnterAndBegin();
  uint64_t station = game->station.StationId;
  ASSERT_NE(station, 0u);
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, station, -1e9f, true);
  // A loss of 1e9 is far more than the shield holds, so the value must stop at 0 and not go
  // negative.
  EXPECT_EQ(game->station.CurForceShield, 0);
  EXPECT_TRUE(level->m_SiteManager.stationPlatfrom->bForceRun);  // burning
  Frame();
  EXPECT_EQ(results, std::vector<bool>{false});

  results.clear();
  // A settled result pauses the battle, so play is switched on again to let the next frame settle
  // a second one.
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  // Raising both flags before one frame makes the tie: the level's update reads them together and
  // must announce a single result, the win.
  level->bUI_Fail = level->bUI_Victory = true;
  Frame();
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(StoryLevel, KillsCountAndLivesNeverGoBelowZero) {
  EnterAndBegin();
  // A hit the shield took whole still counts a shot and a bullet at the field, and costs nothing.
  float shield = game->station.CurForceShield;
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, game->station.StationId, 0.f, false);
  EXPECT_EQ(game->statistics.m_StatisticsNum[56].m_AttackNum, 1);
  EXPECT_EQ(game->statistics.m_StatisticsNum[56].m_BulletNum, 1);
  EXPECT_EQ(game->station.CurForceShield, shield);
  // The second argument decides whether a death counts as a kill: false leaves KillNum at 0, and
  // the same event with true raises it to 1.
  EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{}, false, glm::vec3(0), 1, 10.f);
  EXPECT_EQ(level->m_BattleInfo.KillNum, 0);
  EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{}, true, glm::vec3(0), 1, 10.f);
  EXPECT_EQ(level->m_BattleInfo.KillNum, 1);
  // Twelve losses against 10 lives: the tenth brings Life to 0 and the last two must leave it
  // there.
  for (int i = 0; i < 12; ++i) EventMgr::Dispatch(EventDefine::SubLife);
  EXPECT_EQ(level->m_BattleInfo.Life, 0);
}

TEST_F(StoryLevel, ARestartRebuildsTheBattleWithoutTheAbandonedWaves) {
  EnterAndBegin();
  // Just before the second wave falls due.
  ASSERT_TRUE(FramesUntil([&] { return level->m_SqawnManager->CumulativeTime >= 19.8f; }, 1000, 0.05f));
  EventMgr::Dispatch(EventDefine::UI_RestartWorld);
  // The spawner stops within the dispatch itself, while the rebuild needs further frames and ends
  // with UI_RestartWorld_OK.
  EXPECT_FALSE(level->m_SqawnManager->bRun);
  // -1 means that the OK event has not come yet. Zero cannot serve, since no waves is the very
  // outcome the test hopes for.
  int waves = 0, wavesAtOk = -1;
  float clockAtOk = -1;
  Scope done;
  Listen(done, EventDefine::LevelSpawnWave, [&] { ++waves; });
  Listen(done, EventDefine::UI_RestartWorld_OK, [&] {
    // Both values are taken inside the handler, because the rebuilt battle runs on from here and
    // could move its clock or spawn its own first wave before the wait returns.
    wavesAtOk = waves;
    clockAtOk = level->m_SqawnManager->CumulativeTime;
  });
  // The panel resumes play at once; no wave of the old attempt may spawn meanwhile.
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  ASSERT_TRUE(FramesUntil([&] { return wavesAtOk >= 0; }, 100, 0.05f));
  EXPECT_EQ(wavesAtOk, 0);
  EXPECT_EQ(clockAtOk, 0);
  EXPECT_TRUE(level->m_SqawnManager->bRun);
  EXPECT_EQ(level->m_BattleInfo.KillNum, 0);
  EXPECT_EQ(level->m_BattleInfo.SpawnNum, GameApp::Config().GetLevelEnemyNum());
  ASSERT_NE(level->m_SiteManager.stationPlatfrom, nullptr);
  EXPECT_TRUE(FramesUntil([&] { return game->station.StationId == level->m_SiteManager.Id(); }));
}

TEST_F(StoryLevel, LeavingClearsTheBattleAndEveryListener) {
  EnterAndBegin();
  EventMgr::Dispatch(EventDefine::UI_ExitWorld);
  EXPECT_FALSE(level->IsRun());
  EventMgr::Dispatch(EventDefine::WorldExit);
  // No frame follows WorldExit in this test, so the deferred removal is called directly before the
  // table of entities is checked.
  EntityExtension::LateRemoveEntity();
  EXPECT_TRUE(EntityExtension::DicEntity().empty());
  // The world object is still owned and readable after leaving. A counted death would add 1 if its
  // EntityDead listener were still attached.
  int kills = level->m_BattleInfo.KillNum;
  EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{}, true, glm::vec3(0), 1, 10.f);
  EXPECT_EQ(level->m_BattleInfo.KillNum, kills);
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

// The amount is r * defence / divisor, rounded and held to the cap: 1.1 * 10000 / 22 = 500 becomes
// 300. The first two rows pin the rounding together: rounding halves up would turn 4.5 into 5, and
// truncating would turn 5.5 into 5.
TEST(KillDrops, AmountsRoundHalfToEvenAndStopAtTheCap) {
  struct Case {
    float r, defence, divisor;
    int cap, amount;
  } cases[] = {
      {0.9f, 100, 20, 2000, 4},     // an elite: 4.5 rounds to 4
      {1.1f, 100, 20, 2000, 6},     // 5.5 rounds to 6
      {1.1f, 10000, 22, 300, 300},  // a normal kill past the cap
      {0.7f, 3, 1.5f, 3000, 1},     // ore: 1.4
  };
  for (auto& c : cases)
    EXPECT_EQ(WorldBattleBase::DropAmount(c.r, c.defence, c.divisor, c.cap), c.amount)
        << c.r << " " << c.defence;
}

TEST_F(StoryLevel, FromTheThirtiethEntryOfADayNoItemDrops) {
  // The two sides of the limit: a saved 28 becomes 29 on entering and still drops an item, while
  // 29 becomes 30 and drops none.
  for (int entries : {28, 29}) {
    Save().mutable_mhangup()->set_battleleveldropnum(entries);
    EnterAndBegin();
    EXPECT_EQ(Save().mhangup().battleleveldropnum(), entries + 1);  // counted on entering
    // A probability of 1 takes chance out of the drop, so an empty list can only come from the
    // daily count.
    game->runTime.DropProbability = 1;
    level->EliteDrop(glm::vec3(0), 2);
    EXPECT_EQ(level->m_BattleInfo.ListRewardItemInfo.size(), entries + 1 < 30 ? 1u : 0u) << entries;
    // WorldExit goes out while the world still exists; then it is destroyed and the pointers and
    // the play count are cleared, so that the second pass starts like the first.
    EventMgr::Dispatch(EventDefine::WorldExit);
    owned.reset();
    world = nullptr;
    GameApp::SetCurWorld(nullptr);
    playCalls = 0;
  }
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

TEST_F(StoryLevel, Sigil384HealsTheShieldTheEnemiesHitAsMuchAsTheBar) {
  EnterAndBegin();
  auto& station = game->station;
  // The station's field as the simulation holds it, and a ship's in row 1, column 0.
  ecs::Entity field = sim.Create(ForceFieldComp{56, station.StationId, 1, 1, 1.f, station.CurForceShield});
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, station.StationId, -100.f, true);
  // The bar and the simulation's field hold separate shield values. The event lowers only the
  // first, so the test lowers the other by the same 100 to start them equal.
  sim.Get<ForceFieldComp>(field).Shield -= 100;
  float hurt = station.CurForceShield;
  std::vector<std::pair<uint64_t, float>> added;
  Listen(s, EventDefine::UI_NexusAddForce, [&](uint64_t id, float v) { added.emplace_back(id, v); });
  // A reference, so later reads see the running total. After a loss of 100, the first heal credits
  // 60; the second offers 1000 but finds room for 40, which makes 100.
  const auto& credits = game->statistics.m_Credits;
  EventMgr::Dispatch(EventDefine::SigilSkill_384, 0, glm::vec3(0), 60.f);
  EXPECT_EQ(station.CurForceShield, hurt + 60);
  EXPECT_EQ(sim.Get<ForceFieldComp>(field).Shield, hurt + 60);
  EXPECT_EQ(sim.Get<ForceFieldComp>(field).Attack, 1);  // the rest of the field stays
  EXPECT_DOUBLE_EQ(credits.at(384), 60);
  // Past full, both gain only what the bar could take, and the battle's figures credit no more.
  EventMgr::Dispatch(EventDefine::SigilSkill_384, 0, glm::vec3(0), 1000.f);
  EXPECT_EQ(sim.Get<ForceFieldComp>(field).Shield, station.CurForceShield);
  EXPECT_DOUBLE_EQ(credits.at(384), 100);
  EventMgr::Dispatch(EventDefine::SigilSkill_384, 9, glm::vec3(0), 60.f);  // no such location
  EventMgr::Dispatch(EventDefine::SigilSkill_384, 3, glm::vec3(0), 60.f);  // row 1, column 0: empty
  // Just the two heals of the station raised UI_NexusAddForce; the calls for locations 9 and 3
  // ended without one.
  EXPECT_EQ(added.size(), 2u);
}

TEST_F(StoryLevel, TappingTheSelectedObjectAgainDoubleSelectsAndDeselects) {
  EnterAndBegin();
  EntityBase* station = level->m_SiteManager.stationPlatfrom;
  EntityBase* site = level->m_SiteManager.stationPlatfrom->arrSite[0][0];
  std::vector<std::string> seen;
  station->ListenEvent(s, EntityEvent::Select,
                       [&](bool on) { seen.push_back(on ? "station+" : "station-"); });
  station->ListenEvent(s, EntityEvent::DoubleSelect, [&] { seen.push_back("station2"); });
  site->ListenEvent(s, EntityEvent::Select, [&](bool on) { seen.push_back(on ? "site+" : "site-"); });
  level->SelectEntity(station);
  level->SelectEntity(site);
  level->SelectEntity(site);
  // The second tap has already deselected the site, so selecting nothing adds no event. The site's
  // double select goes unseen because only the station has a listener for it.
  level->SelectEntity(nullptr);
  EXPECT_EQ(seen, (std::vector<std::string>{"station+", "station-", "site+", "site-"}));
  EXPECT_EQ(level->SelObj, nullptr);
  seen.clear();
  level->SelectEntity(station);
  level->SelectEntity(station);
  EXPECT_EQ(seen, (std::vector<std::string>{"station+", "station2", "station-"}));
}

// The hub is the world of kind 0. The constructor makes it current but sends no WorldEnter, so the
// test chooses when it is entered.
struct Hub : BattleFixture {
  std::unique_ptr<kestrune::World> owned;
  Hub() {
    RegisterWorldKinds();
    owned = WorldKinds::Instance().Create(0);
    world = owned.get();
    GameApp::SetCurWorld(world);
  }
};

TEST_F(Hub, TheHubNeverPlaysAndLeavingAsksForTheHubAgain) {
  ASSERT_TRUE(world->IsMain());
  EventMgr::Dispatch(EventDefine::WorldEnter);
  Frames(100, 0.05f);
  EXPECT_FALSE(GameApp::IsWorldRun());
  EXPECT_TRUE(EntityExtension::DicEntity().empty());
  std::vector<std::pair<int, int>> scenes;
  Scope s;
  Listen(s, EventDefine::SceneChange, [&](int32_t type, int32_t level) { scenes.emplace_back(type, level); });
  EventMgr::Dispatch(EventDefine::UI_ExitWorld);
  // The pair is scene type and level: leaving the hub asks for type 0 again, the kind it was
  // created from.
  EXPECT_EQ(scenes, (std::vector<std::pair<int, int>>{{0, 0}}));
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

// The whole simulation under the story level: waves become enemies that fly at the station.
struct FullBattle : StoryLevel {
  FullBattle() : StoryLevel(true) {}
};

TEST_F(FullBattle, WithoutTurretsTheEnemiesBreakThroughAndTheLevelIsLost) {
  EnterAndBegin();
  // Breaches give the expected lives as well as the failure message: 3 breaches must leave 7
  // lives, and 12 must leave 0.
  int breaches = 0, appeared = 0;
  Listen(s, EventDefine::SubLife, [&] { ++breaches; });
  Listen(s, EventDefine::LevelSpawnEnemy, [&](int32_t n) { appeared += n; });
  ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }, 20000, 0.05f))
      << "appeared " << appeared << ", breaches " << breaches << ", shield " << game->station.CurForceShield;
  EXPECT_EQ(results, std::vector<bool>{false});
  // Enemies crash into the shield and wear it down; those that get past cost a tenth of it.
  EXPECT_EQ(level->m_BattleInfo.Life, std::max(0, 10 - breaches));
  EXPECT_EQ(game->station.CurForceShield, 0);
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

TEST_F(FullBattle, GunningDownEveryEnemyWinsTheLevel) {
  EnterAndBegin();
  int appeared = 0;
  Listen(s, EventDefine::LevelSpawnEnemy, [&](int32_t n) { appeared += n; });
  // The station's guns, as hits of overwhelming force on every enemy once it comes within reach.
  auto gunDown = [&] {
    // Targets are collected first and hit after the query ends, because creating entities during
    // the walk could change the storage being walked.
    std::vector<ecs::Entity> targets;
    sim.Query<EnemyComp, ecs::LocalTransform>().ForEach(
        [&](ecs::Entity e, EnemyComp&, ecs::LocalTransform& t) {
          if (t.position.z < 300 && t.position.y < 1000) targets.push_back(e);
        });
    for (ecs::Entity e : targets) {
      EntityHurtComp hit;
      hit.hurtEntity = e;
      hit.targetEntity = e;
      hit.Attack = 1'000'000;
      sim.Create(hit, GemPropComp{});
    }
  };
  bool won = FramesUntil(
      [&] {
        gunDown();
        return !results.empty();
      },
      20000, 0.05f);
  ASSERT_TRUE(won) << "appeared " << appeared << ", killed " << level->m_BattleInfo.KillNum;
  EXPECT_EQ(results, std::vector<bool>{true});
  // An enemy could be hit again in a later frame before it is gone, so equality also shows that no
  // death is counted twice.
  EXPECT_EQ(level->m_BattleInfo.KillNum, appeared);
  EXPECT_EQ(level->m_BattleInfo.SpawnNum, 0);
  EXPECT_EQ(level->m_BattleInfo.Life, 10);
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

TEST_F(StoryLevel, BattleAfterBattleLeavesNoListenerOrObjectBehind) {
  DeployShip(0, 200);
  DeployShip(3, 210);
  const char* ids[] = {"WorldEnter",       "EntityDead",          "Ecs_ForceFieldFlicker",
                       "ShowForceField",   "TurretInitOK",        "AllImpregrableForceField",
                       "ImpregrableUsing", "ChangeVirtualCamera", "RemoveEntity"};
  auto counts = [&] {
    std::vector<int> out;
    for (const char* id : ids) out.push_back(EventMgr::Table().Count(id));
    return out;
  };
  // The baseline is taken before a level is entered and may include listeners of the fixture
  // itself, so the rounds are compared with it and not with zero.
  const std::vector<int> before = counts();
  for (int round = 0; round < 3; ++round) {
    EnterAndBegin();
    Frames(40, 0.05f);
    EXPECT_GT(EntityExtension::DicEntity().size(), 30u);  // station, 24 sites, ships, bubbles
    EventMgr::Dispatch(EventDefine::UI_ExitWorld);
    EventMgr::Dispatch(EventDefine::WorldExit);
    owned.reset();
    world = nullptr;
    GameApp::SetCurWorld(nullptr);
    playCalls = 0;
    Frames(2);
    EXPECT_EQ(counts(), before) << "round " << round;
    EXPECT_TRUE(EntityExtension::DicEntity().empty());
    EXPECT_TRUE(entities.Shown().empty());
    // Leaving must also drop objects whose loading has not finished, or they could appear after
    // their battle is gone.
    EXPECT_TRUE(entities.Loading().empty());
  }
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

TEST_F(StoryLevel, PlayingTwiceIsPlayingOnce) {
  // EnterAndBegin would already switch play on, and that switch is what this test examines.
  Enter();
  ASSERT_TRUE(FramesUntil([&] { return playCalls > 0; }, 300, 0.05f));
  size_t before = Pending<ctoe_TagWorldPlayComp>().size();
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  // Two play events but one more command: the second finds the battle playing and posts nothing.
  auto posted = Pending<ctoe_TagWorldPlayComp>();
  ASSERT_EQ(posted.size(), before + 1);
  EXPECT_TRUE(posted.back()->IsOn);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  EXPECT_FALSE(Pending<ctoe_TagWorldPlayComp>().back()->IsOn);
  EXPECT_FALSE(GameApp::IsWorldRun());
}

}  // namespace
}  // namespace kestrune::battle

namespace kestrune::battle {
namespace {

// A wave row of the level turned into a boss wave for enemy 1002, coming down the middle.
void SpawnLaserBoss(WorldBattleField& level) {
  // A copy, so the changes below leave the shared level table as it is.
  cfg::LevelData row = GameApp::Config().TbLevelData()->DataList().front();
  row.EnemyId = 1002;
  row.SpawnType = 100;
  row.GroupType = 0;
  row.SpawnTimes = 1;
  row.PerNum = 1;
  row.StartPosition = {0, 40, 260};
  // The course runs from z 260 far beyond 150, the distance by which the boss must have begun
  // firing.
  row.DestPosition = {0, 40, -400};
  row.Velocity = 1;
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_SpawnWave>();
  level.m_SqawnManager->Fill(cmd, row);
  // Queued directly, so the boss does not wait for the spawner's clock and comes in addition to
  // the level's scheduled waves.
  CommandHelp::Instance().CToECommand(cmd);
}

// Gives null until a boss object exists, so a waiting caller has to test the pointer before using
// it.
EnemyBoss* TheBoss() {
  for (auto& [id, e] : EntityExtension::DicEnemy())
    if (auto* b = dynamic_cast<EnemyBoss*>(e)) return b;
  return nullptr;
}

// Only records the hit. Damage takes effect as later frames run, so callers wait for its outcome.
// Hurt and target entity are the same here; a locked beam may hurt one that stands in the way of
// its target.
void Hit(ecs::World& sim, ecs::Entity e, int attack) {
  EntityHurtComp hit;
  hit.hurtEntity = e;
  hit.targetEntity = e;
  hit.Attack = attack;
  sim.Create(hit, GemPropComp{});
}

TEST_F(FullBattle, ABossComesDownHaltsToFireTakesHitsOnItsBarAndBreaksUp) {
  EnterAndBegin();
  std::vector<float> fills;
  std::vector<bool> bars;
  int removed = 0;
  Listen(s, EventDefine::UI_BooldHp, [&](uint64_t, float f) { fills.push_back(f); });
  Listen(s, EventDefine::UI_ShowBossBlood,
         [&](EntityRef, float, std::string, bool show) { bars.push_back(show); });
  SpawnLaserBoss(*level);
  ASSERT_TRUE(FramesUntil([&] { return TheBoss() && TheBoss()->SceneNode(); }, 200, 0.05f));
  EnemyBoss* boss = TheBoss();
  // Kept as a value because the boss object goes away at the end, when the last checks can use
  // only its id.
  uint64_t id = boss->Id;
  EXPECT_EQ(boss->EntityGroup, "ProtonLegacy11");
  EXPECT_EQ(bars, std::vector<bool>{true});
  ecs::Entity e = boss->m_bossComp->EcsEntity;
  ASSERT_TRUE(sim.Exists(e));

  // It follows its entity down the approach and halts within its range to sweep its laser.
  BossAttackComp* attack = boss->m_attackComp;
  ASSERT_NE(attack, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return attack->CurFireTime > 0; }, 4000, 0.05f)) << boss->Position().z;
  EXPECT_LE(boss->Position().z, 150.f);
  EXPECT_NEAR(boss->Position().z, sim.Get<ecs::LocalTransform>(e).position.z, 0.5f);
  EXPECT_GE(sim.Get<EnemyMoveComp>(e).GroupType, 100);

  Hit(sim, e, 500);  // a part of its health
  ASSERT_TRUE(FramesUntil([&] { return !fills.empty(); }, 20, 0.05f));
  // The bar receives the share of health left, so a partial hit must land strictly between 0 and
  // 1.
  EXPECT_GT(fills.back(), 0.f);
  EXPECT_LT(fills.back(), 1.f);

  // Filtered by id, since ordinary enemies of the level may be removed in the same frames.
  Listen(s, EventDefine::RemoveEntity, [&](uint64_t r) { removed += r == id; });
  Hit(sim, e, 10'000'000);
  ASSERT_TRUE(FramesUntil([&] { return bars.size() == 2; }, 20, 0.05f));
  EXPECT_EQ(bars.back(), false);
  // The hull blasts apart, dissolves and leaves.
  EXPECT_TRUE(FramesUntil([&] { return EntityExtension::GetEntity(id) == nullptr; }, 200, 0.05f));
  EXPECT_EQ(removed, 1);
}

}  // namespace
}  // namespace kestrune::battle
