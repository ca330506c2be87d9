/*
 * Checks what SpawnManager makes of a level row and when it sends it. Most tests pass one
 * hand-made row through Fill and compare the returned command with the enemy table, so no clock is
 * involved. The last test drives the clock through Begin, Update, Restart and End over the real
 * level rows, counting spawn events and reading the queued commands. The simulation is off
 * throughout, which leaves those commands in the queue.
 */
#include "battle/objects/worlds/spawn_manager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "battle/bridge/commands.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

struct Spawns : BattleFixture {
  SpawnManager spawner;
  Spawns() { runSimulation = false; }
  // The first enemy row that `match` accepts.
  template <class F>
  const cfg::EnemyData& Enemy(F&& match) {
    for (auto& e : config.Tables().TbEnemyData().DataList())
      if (match(e)) return e;
    throw std::runtime_error("no such enemy in the tables");
  }
  // Only these row fields are set, but the spawner's own AutoMuiti, SceneType and RoleLevel also
  // act on the result, so a test that changes them affects its later calls.
  ctoe_SpawnWave Fill(const cfg::EnemyData& enemy, int level, uint8_t spawnType = 0) {
    cfg::LevelData row;
    row.EnemyId = enemy.Id;
    row.EnemyLevel = level;
    row.SpawnType = spawnType;
    row.Velocity = 2;
    row.AngularVelocity = {30.9f, -12.7f};
    ctoe_SpawnWave cmd;
    spawner.Fill(cmd, row);
    return cmd;
  }
};

TEST_F(Spawns, TheRowsLevelScalesTheEnemyAndTheMineFieldUsesTheRolesLevel) {
  // AddHp must be above zero, or the HP checks would pass without any scaling by level.
  auto& enemy = Enemy([](auto& e) { return e.EnemyType == 0 && e.AddHp > 0; });
  auto cmd = Fill(enemy, 3);
  EXPECT_EQ(cmd.SpawnWaveComp.EnemyLevel, 3);
  // Growth is multiplied by the level itself, not by the level less one: level 3 adds three times
  // AddHp.
  EXPECT_EQ(cmd.SpawnWaveComp.EnemyComp.HP, static_cast<float>(enemy.BaseHp) + enemy.AddHp * 3);
  EXPECT_EQ(cmd.SpawnWaveComp.EnemyComp.Defence, enemy.BaseDefence + enemy.AddDefence * 3);
  EXPECT_EQ(cmd.SpawnWaveComp.MoveComp.Velocity, 2.f * static_cast<float>(enemy.Velocity));
  EXPECT_EQ(cmd.SpawnWaveComp.AngularVelocity, glm::ivec2(30, -12));  // truncated

  spawner.AutoMuiti = 1.5f;
  EXPECT_EQ(Fill(enemy, 3).SpawnWaveComp.EnemyLevel, 4);  // 4.5 truncated

  // AutoMuiti is still 1.5 here, so the result of 25 shows that neither the row's level 3 nor the
  // multiplier counts in this scene type; 25 * 1.5 would give 37.
  spawner.SceneType = 4;
  spawner.RoleLevel = 25;
  auto mine = Fill(enemy, 3);
  EXPECT_EQ(mine.SpawnWaveComp.EnemyLevel, 25);
  EXPECT_EQ(mine.SpawnWaveComp.EnemyComp.HP, static_cast<float>(enemy.BaseHp) + enemy.AddHp * 25);
}

TEST_F(Spawns, TheAttackKindDecidesWhereTheAttackGoes) {
  auto& rammer = Enemy([](auto& e) { return e.AttackType == 1; });
  auto ram = Fill(rammer, 2);
  EXPECT_EQ(ram.SpawnWaveComp.EnemyComp.Attack, rammer.BaseAttack + 2 * rammer.AddAttack);
  EXPECT_EQ(ram.SpawnWaveComp.AttackComp.State, 0);

  // From attack type 2 up, the scaled attack moves to AttackComp and EnemyComp.Attack stays 0;
  // type 1 is the reverse.
  auto& shooter = Enemy([](auto& e) { return e.AttackType >= 2; });
  auto shot = Fill(shooter, 2);
  EXPECT_EQ(shot.SpawnWaveComp.EnemyComp.Attack, 0);
  auto& a = shot.SpawnWaveComp.AttackComp;
  EXPECT_EQ(a.Attack, shooter.BaseAttack + 2 * shooter.AddAttack);
  EXPECT_EQ(a.IgnoreZ, 10000);
  EXPECT_EQ(a.State, 1);
  EXPECT_EQ(a.SearchIntervalTime, 2.5f);
  EXPECT_EQ(a.BulletSpeed, config.Tables().TbBulletData().Get(shooter.BulletType).Speed);
}

TEST_F(Spawns, ABossRowMakesABossOfAnyEnemy) {
  auto& elite = Enemy([](auto& e) { return e.EnemyType == 2; });
  EXPECT_EQ(Fill(elite, 1).SpawnWaveComp.EnemyComp.EnemyType, 2);
  EXPECT_EQ(Fill(elite, 1, 100).SpawnWaveComp.EnemyComp.EnemyType, 3);
}

TEST_F(Spawns, RowsDueTogetherSpawnInOneUpdateInRowOrderAndTheOffsetDelaysThem) {
  const auto& rows = config.TbLevelData()->DataList();
  ASSERT_GE(rows.size(), 3u);
  std::vector<int> spawned;
  Scope s;
  Listen(s, EventDefine::LevelSpawnWave,
         [&] { spawned.push_back(static_cast<int>(Pending<ctoe_SpawnWave>().size())); });
  auto dueBy = [&](float t) {
    return static_cast<size_t>(
        std::count_if(rows.begin(), rows.end(), [t](auto& r) { return r.SpawnTime <= t; }));
  };
  spawner.Begin(0);
  // The small margin puts the clock just past the third row, so at least three rows are due in a
  // single Update.
  float t = rows[2].SpawnTime + 0.01f;
  spawner.Update(t);
  ASSERT_GE(dueBy(t), 3u);
  EXPECT_EQ(spawned.size(), dueBy(t));  // every row due, at once
  auto cmds = Pending<ctoe_SpawnWave>();
  // Matching by index needs the table to be sorted by SpawnTime.
  for (size_t i = 0; i < cmds.size(); ++i)
    EXPECT_EQ(cmds[i]->SpawnWaveComp.EnemyComp.ConfigId, rows[i].EnemyId);

  // The offset is set before Restart. The two updates add up to the first row's time plus 500.1,
  // which is 0.1 past its delayed start, hence the same 0.1 in dueBy below.
  spawner.AutoTime = 500;
  spawner.Restart();
  spawned.clear();
  spawner.Update(rows[0].SpawnTime + 499.9f);
  EXPECT_TRUE(spawned.empty());
  spawner.Update(0.2f);
  size_t first = dueBy(rows[0].SpawnTime + 0.1f);
  EXPECT_EQ(spawned.size(), first);

  spawner.End();
  spawner.Update(1000);
  EXPECT_EQ(spawned.size(), first);
  EXPECT_FALSE(spawner.bRun);
}

}  // namespace
}  // namespace kestrune::battle
