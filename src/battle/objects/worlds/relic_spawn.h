#pragma once
// What fills a relic run's map: flocks that arrive in waves from the difficulty's relic table,
// and the enemy fortresses placed once on rings around the map's centre. Both stand at the
// relic level above what the table says.
#include <array>

#include "battle/objects/worlds/spawn_manager.h"
#include "config/rows/level_rows.h"

namespace kestrune::battle {

class ctoe_RelicSpawnWave;
class EnemyFortress;

// Walks the relic table by battle time; each due row becomes one flock.
class SpawnRelicMgr : public SpawnManager {
 public:
  const cfg::RelicLevelData* CurRelicLevelData = nullptr;

  void Begin(int startid) override;
  void Restart() override;
  void End() override;
  void Update(float dt) override;
  bool CheckLevelData() override;
  void Spawn(const cfg::LevelData&) override {}

  void SpawnRelic(const cfg::RelicLevelData& row);
  // Fills a flock command from a relic row and the enemy drawn for it.
  static void Fill(ctoe_RelicSpawnWave& cmd, const cfg::RelicLevelData& row, int enemyId);
  static int GetRandomEnemyId(const cfg::RelicLevelData& row);
};

// Up to nine fortresses: four always, four more from the hard difficulty, the centre one in the
// nightmare.
class FortressManager {
 public:
  static constexpr int Slots = 9;
  std::array<EnemyFortress*, Slots> Fortress{};

  void InitFortress(int lv, int rd);
  void Destroy() { Fortress.fill(nullptr); }
  struct Place {
    int configId;
    float x, z;
    int minDifficulty;
  };
  static const std::array<Place, Slots>& Places();
};

}  // namespace kestrune::battle
