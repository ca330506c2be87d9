#pragma once
// Turns the rows of the level's wave table into spawn commands as battle time passes: each row
// becomes one command that carries everything the simulation needs to make that wave's
// enemies, with hit points, defence and attack already scaled to the row's enemy level.
#include "config/rows/level_rows.h"

namespace kestrune::cfg {
class ConfigManager;
}

namespace kestrune::battle {

class ctoe_SpawnWave;

class SpawnManager {
 public:
  virtual ~SpawnManager() = default;
  bool bRun = false;
  float CumulativeTime = 0;
  const cfg::LevelData* CurLevelData = nullptr;
  int SrartId = 0;
  // Enemy-level multiplier and spawn-time offset of the row walked to last; the endless mode
  // raises them as its waves repeat.
  float AutoMuiti = 1;
  float AutoTime = 0;
  // The scene type decides the mode's differences (3 endless, 4 mine field).
  int SceneType = 1;
  // The role's level, which sets the enemy level in the mine field.
  int RoleLevel = 1;

  virtual void Begin(int startid);
  virtual void Restart();
  virtual void End();
  virtual void Update(float dt);
  // Spawns every row that is due; whether rows remain.
  virtual bool CheckLevelData();
  virtual void Spawn(const cfg::LevelData& row);

  // Fills a spawn command from a wave row.
  void Fill(ctoe_SpawnWave& cmd, const cfg::LevelData& row) const;

 protected:
  virtual const cfg::LevelData* GetStartLevelData(int startid);
  virtual const cfg::LevelData* GetNextLevelData(const cfg::LevelData& row);

 private:
  void StartClock();
};

}  // namespace kestrune::battle
