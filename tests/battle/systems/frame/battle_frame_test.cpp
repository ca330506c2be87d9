#include "battle/systems/frame/battle_frame_fixture.h"

namespace kestrune::battle::testing_support {
namespace {

SpawnWaveComp Row(glm::vec3 from, float speed) {
  SpawnWaveComp c;
  c.PerNum = 1;
  c.SpawnTimes = 1;
  c.StartPosition = from;
  c.DestPosition = from - glm::vec3(0, 0, 1000);
  c.MoveComp.RotateType = uint8_t(eRotateType::None);
  c.MoveComp.Velocity = speed;
  c.EnemyComp = EnemyComp{7, 0, 30.f, 0, 1.f, 5};
  return c;
}

// The road of a battle: waves come in, a turret locks and fires, one enemy dies, one breaks
// through, and once the last death has played out the level is won.
TEST_F(BattleFrameFixture, WavesLocksAndFireEndInDeathsABreachAndVictory) {
  Post<ctoe_SpawnWave>().SpawnWaveComp = Row({0, 0, 200}, 50);
  Post<ctoe_SpawnWave>().SpawnWaveComp = Row({300, 0, -380}, 400);
  Post<ctoe_CheckVictory>();
  Run(2);
  EXPECT_EQ(seen.spawned, 2);
  ASSERT_EQ(Count<EnemyComp>(), 2u);

  // Locks are answered in the frame they are asked in, after the transforms.
  Single_TurretLockComp lock;
  lock.TurretID = 5;
  lock.TurretPosition = {0, 0, -300};
  lock.LockRadius = 2000;
  w.Create(lock, CToEComponent{});
  Step();
  ASSERT_EQ(seen.single_locks.size(), 1u);
  EXPECT_EQ(seen.single_locks[0].first, 5u);
  EXPECT_TRUE(w.Has<EnemyComp>(seen.single_locks[0].second));

  auto& fire = Post<ctoe_Fire>();
  fire.BulletId = 1;
  fire.Position = {0, 0, -300};
  fire.Attack = 50;
  fire.LocationIndex = 3;
  fire.MaxHurtNum = 1;
  Run(40);

  ASSERT_EQ(seen.damage.size(), 1u);
  EXPECT_GT(seen.damage[0], 30.f);
  EXPECT_FLOAT_EQ(seen.effective[0], 30.f);
  ASSERT_EQ(seen.deaths.size(), 2u);
  int kills = 0, breaches = 0;
  for (auto& d : seen.deaths) (d.killed ? kills : breaches)++;
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(breaches, 1);
  EXPECT_EQ(seen.lives_lost, 1);
  ASSERT_EQ(seen.flickers.size(), 1u);
  EXPECT_FLOAT_EQ(seen.flickers[0], -100.f);
  EXPECT_EQ(seen.victories, 0);  // the killed enemy is still dying

  Run(120);
  EXPECT_EQ(Count<EnemyComp>(), 0u);
  EXPECT_GE(seen.victories, 1);
}

// A killed enemy that drifts past the defence line while it dies is removed, but it is no
// breach: no second death, no life lost, no shield lost.
TEST_F(BattleFrameFixture, AKilledEnemyPastTheLineIsNoBreach) {
  ecs::Entity dying = Enemy({0, 0, -420});
  w.Add(dying, EnemyDeadComp{1.2f});
  w.Add(dying, DestroyEntityComp{});
  ecs::Entity through = Enemy({10, 0, -420});
  w.Add(through, DestroyEntityComp{});
  Step();
  EXPECT_FALSE(w.Exists(dying));
  EXPECT_FALSE(w.Exists(through));
  ASSERT_EQ(seen.deaths.size(), 1u);
  EXPECT_EQ(seen.deaths[0].e, through);
  EXPECT_FALSE(seen.deaths[0].killed);
  EXPECT_EQ(seen.lives_lost, 1);
  EXPECT_EQ(seen.flickers.size(), 1u);
}

TEST_F(BattleFrameFixture, VictoryIsCheckedAfterAFifthOfASecondThenEverySecond) {
  Post<ctoe_CheckVictory>();
  std::vector<int> at;
  for (int i = 1; i <= 18; ++i) {
    Step(0.125f);
    if (seen.victories > int(at.size())) at.push_back(i);
  }
  // The command runs in the first update; 0.2 - 0.25 < 0 in the second, then 1 - 8 x 0.125 = 0.
  EXPECT_EQ(at, (std::vector<int>{2, 10, 18}));
}

TEST_F(BattleFrameFixture, PausedBattlesKeepTheirRecordsUntilPlayResumes) {
  ecs::Entity e = Enemy({0, 0, 100});
  Post<ctoe_TagWorldPlayComp>().IsOn = false;
  Step();
  Hit(e, 10);
  w.Create(LifeTimeComp{0.01f}, ecs::LocalTransform{});
  Run(3);
  EXPECT_TRUE(seen.damage.empty());
  EXPECT_EQ(Count<LifeTimeComp>(), 1u);
  Post<ctoe_TagWorldPlayComp>().IsOn = true;
  Run(2);
  EXPECT_EQ(seen.damage.size(), 1u);
  EXPECT_EQ(Count<LifeTimeComp>(), 0u);
}

}  // namespace
}  // namespace kestrune::battle::testing_support
