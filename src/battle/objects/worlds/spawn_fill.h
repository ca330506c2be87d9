#pragma once
// What a wave row and its enemy's row give a spawn order, for the story's waves and the relic
// run's flocks alike.
#include "config/config_manager.h"
#include "core/app/game_app.h"

namespace kestrune::battle {

template <class Spawn, class WaveRow, class EnemyRow>
void FillSpawnRows(Spawn& c, const WaveRow& row, const EnemyRow& enemy) {
  c.SpawnType = row.SpawnType;
  c.PrefabIndex = enemy.PrefabIndex;
  c.PrefabScale = enemy.Scale;
  c.ColliderType = enemy.ColliderType;
  c.EnemyType = enemy.EnemyType;
  c.SpawnParam1 = row.SpawnParam1;
  c.SpawnParam2 = row.SpawnParam2;
  c.SpawnTimes = row.SpawnTimes;
  c.PerNum = row.PerNum;
  c.IntervalTime = row.IntervalTime;
  c.StartPosition = row.StartPosition;
}

// The enemy's strength at its level, and for a shooting enemy its gun and bullet.
template <class Spawn, class EnemyRow>
void FillEnemyStats(Spawn& c, const EnemyRow& enemy, int level) {
  const int attack = enemy.BaseAttack + level * enemy.AddAttack;
  auto& e = c.EnemyComp;
  e.ConfigId = enemy.Id;
  e.EnemyType = enemy.EnemyType;
  e.HP = float(enemy.BaseHp) + float(enemy.AddHp) * float(level);
  e.Defence = enemy.BaseDefence + enemy.AddDefence * float(level);
  e.DefScale = 1;
  e.Attack = enemy.AttackType == 1 ? attack : 0;
  e.Sigils = 0;
  if (enemy.AttackType <= 1) return;
  const auto& bullet = GameApp::Config().Tables().TbBulletData().Get(enemy.BulletType);
  auto& a = c.AttackComp;
  a.State = 1;
  a.AttackType = enemy.AttackType;
  a.BulletType = enemy.BulletType;
  a.Attack = attack;
  a.Range = enemy.Range;
  a.SearchIntervalTime = 2.5f;
  a.CoolTime = enemy.CoolTime;
  a.AttackDummy = enemy.AttackDummy;
  a.BulletPrefabIndex = uint8_t(bullet.InstantiateIndex);
  a.BulletSpeed = bullet.Speed;
  a.BulletlifeTime = bullet.LeftTime;
  a.Scale = enemy.Scale;
}

}  // namespace kestrune::battle
