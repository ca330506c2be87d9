#pragma once
// What a wave row and its enemy's row give a spawn order, for the story's waves and the relic
// run's flocks alike.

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

}  // namespace kestrune::battle
