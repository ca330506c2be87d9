#include <gtest/gtest.h>

#include "battle/objects/worlds/entity_templates.h"
#include "battle/objects/worlds/world_battle_field.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

// A story level as the world phase drives it: made by its scene type, entered, updated.
struct StoryLevel : BattleFixture {
  std::unique_ptr<kestrune::World> owned;
  WorldBattleField* level = nullptr;
  std::vector<bool> results;
  int playCalls = 0;
  Scope s;

  StoryLevel() {
    RegisterWorldKinds();
    Save().mutable_mguide()->set_curguideid(1000);  // past the tutorial
    frame->commands().read_templates = ReadEntityTemplates;
    Listen(s, EventDefine::BattleResult, [this](bool won) { results.push_back(won); });
    Listen(s, EventDefine::UI_BtnPlay, [this] { ++playCalls; });
  }
  void Enter() {
    owned = WorldKinds::Instance().Create(WorldBattleField::SceneType);
    level = dynamic_cast<WorldBattleField*>(owned.get());
    ASSERT_NE(level, nullptr);
    world = level;
    GameApp::SetCurWorld(level);
    EventMgr::Dispatch(EventDefine::WorldEnter);
  }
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
  EXPECT_FALSE(level->m_BeginWorldCondition.bLoadEntity);
  EXPECT_TRUE(level->m_BeginWorldCondition.bLoadWorkingFinish);
  bool began = FramesUntil([&] { return playCalls > 0; }, 300, 0.05f);
  auto& g = level->m_BeginWorldCondition;
  ASSERT_TRUE(began) << g.bLoadWorkingFinish << g.bObjectManagerInit << g.bInitTurret << g.bLoadEntity
                     << " loading " << level->LoadingTurretCount;
  auto& gate = level->m_BeginWorldCondition;
  EXPECT_TRUE(gate.Check());
  EXPECT_TRUE(game->runTime.bPreLoadEntity);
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
  clock = level->m_SqawnManager->CumulativeTime;
  Frames(20, 0.05f);
  EXPECT_EQ(level->m_SqawnManager->CumulativeTime, clock);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  int waves = 0;
  Scope count;
  Listen(count, EventDefine::LevelSpawnWave, [&] { ++waves; });
  ASSERT_TRUE(FramesUntil([&] { return !level->m_SqawnManager->bRun; }, 3000, 0.05f));
  EXPECT_GE(waves, 5);  // every remaining row of level 101
}

TEST_F(StoryLevel, AllEnemiesAppearedAndNoneLeftIsAVictory) {
  EnterAndBegin();
  int total = level->m_BattleInfo.SpawnNum;
  ASSERT_GT(total, 0);
  EventMgr::Dispatch(EventDefine::LevelVictory);  // while waves are still scheduled: ignored
  Frame();
  EXPECT_TRUE(results.empty());
  ASSERT_TRUE(FramesUntil([&] { return !level->m_SqawnManager->bRun; }, 3000, 0.05f));
  EventMgr::Dispatch(EventDefine::LevelSpawnEnemy, total);
  EXPECT_TRUE(level->bCheckVictory);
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
  EXPECT_EQ(game->station.CurForceShield, 0);
  EXPECT_TRUE(level->m_SiteManager.stationPlatfrom->bForceRun);  // burning
  Frame();
  EXPECT_EQ(results, std::vector<bool>{false});

  results.clear();
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  level->bUI_Fail = level->bUI_Victory = true;
  Frame();
  EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(StoryLevel, KillsCountAndLivesNeverGoBelowZero) {
  EnterAndBegin();
  EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{}, false, glm::vec3(0), 1, 10.f);
  EXPECT_EQ(level->m_BattleInfo.KillNum, 0);
  EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{}, true, glm::vec3(0), 1, 10.f);
  EXPECT_EQ(level->m_BattleInfo.KillNum, 1);
  for (int i = 0; i < 12; ++i) EventMgr::Dispatch(EventDefine::SubLife);
  EXPECT_EQ(level->m_BattleInfo.Life, 0);
}

TEST_F(StoryLevel, ARestartRebuildsTheBattleWithoutTheAbandonedWaves) {
  EnterAndBegin();
  // Just before the second wave falls due.
  ASSERT_TRUE(FramesUntil([&] { return level->m_SqawnManager->CumulativeTime >= 19.8f; }, 1000, 0.05f));
  EventMgr::Dispatch(EventDefine::UI_RestartWorld);
  EXPECT_FALSE(level->m_SqawnManager->bRun);
  int waves = 0, wavesAtOk = -1;
  float clockAtOk = -1;
  Scope done;
  Listen(done, EventDefine::LevelSpawnWave, [&] { ++waves; });
  Listen(done, EventDefine::UI_RestartWorld_OK, [&] {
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
  EntityExtension::LateRemoveEntity();
  EXPECT_TRUE(EntityExtension::DicEntity().empty());
  int kills = level->m_BattleInfo.KillNum;
  EventMgr::Dispatch(EventDefine::EntityDead, EntityRef{}, true, glm::vec3(0), 1, 10.f);
  EXPECT_EQ(level->m_BattleInfo.KillNum, kills);
}

}  // namespace
}  // namespace kestrune::battle
