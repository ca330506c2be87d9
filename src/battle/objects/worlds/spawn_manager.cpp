/*
 * Walks the wave table by id from a start row and sends one filled spawn command for each row
 * whose time has come. Update moves the clock and stores CheckLevelData's answer in bRun, so the
 * walk stops itself when the rows run out. Subclasses can replace the row lookups and Spawn
 * without touching the clock.
 */
#include "battle/objects/worlds/spawn_manager.h"

#include <cmath>

#include "battle/bridge/command_help.h"
#include "battle/objects/worlds/spawn_fill.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune::battle {

namespace {
constexpr int kEndless = 3, kMineField = 4;
constexpr uint8_t kBossSpawn = 100;

const cfg::LevelData* Row(int id) {
  auto* table = GameApp::Config().TbLevelData();
  return table ? table->GetOrDefault(id) : nullptr;
}
}  // namespace

const cfg::LevelData* SpawnManager::GetStartLevelData(int startid) { return Row(startid); }

// The walk relies on consecutive ids: after 1002 it looks for 1003, and a gap ends the waves
// there.
const cfg::LevelData* SpawnManager::GetNextLevelData(const cfg::LevelData& row) { return Row(row.Id + 1); }

// AutoTime is added here and again in CheckLevelData's test, so the two cancel: a first row at 3
// with AutoTime 20 starts the clock at 22.9 and is due at 23.
void SpawnManager::StartClock() {
  CumulativeTime = 0;
  // The endless mode's first row spawns after a tenth of a second.
  if (SceneType == kEndless && CurLevelData) CumulativeTime = CurLevelData->SpawnTime - 0.1f + AutoTime;
}

void SpawnManager::Begin(int startid) {
  SrartId = startid;
  bRun = true;
  CurLevelData = GetStartLevelData(startid);
  StartClock();
}

void SpawnManager::Restart() {
  bRun = true;
  CurLevelData = GetStartLevelData(SrartId);
  StartClock();
  if (SceneType == kEndless) log::Info("CumulativeTime={}", CumulativeTime);
}

void SpawnManager::End() {
  CurLevelData = nullptr;
  bRun = false;
}

void SpawnManager::Update(float dt) {
  if (!bRun) return;
  CumulativeTime += dt;
  bRun = CheckLevelData();
}

bool SpawnManager::CheckLevelData() {
  while (CurLevelData) {
    // AutoTime is read afresh on each pass, so an override of GetNextLevelData that raises it
    // delays the very next row.
    if (CumulativeTime < CurLevelData->SpawnTime + AutoTime) return true;
    const cfg::LevelData& row = *CurLevelData;
    Spawn(row);
    CurLevelData = GetNextLevelData(row);
  }
  return false;
}

void SpawnManager::Spawn(const cfg::LevelData& row) {
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_SpawnWave>();
  Fill(cmd, row);
  CommandHelp::Instance().CToECommand(cmd);
  EventMgr::Dispatch(EventDefine::LevelSpawnWave);
}

void SpawnManager::Fill(ctoe_SpawnWave& cmd, const cfg::LevelData& row) const {
  const cfg::EnemyData& enemy = GameApp::Config().Tables().TbEnemyData().Get(row.EnemyId);
  // The cast drops the fraction: level 5 at a multiplier of 1.5 gives 7. The mine field ignores
  // both and takes the role's level.
  int level =
      SceneType == kMineField ? RoleLevel : static_cast<int>(AutoMuiti * static_cast<float>(row.EnemyLevel));
  SpawnWaveComp& c = cmd.SpawnWaveComp;
  c = {};
  FillSpawnRows(c, row, enemy);
  c.GroupType = row.GroupType;
  c.GroupParam1 = row.GroupParam1;
  c.GroupParam2 = row.GroupParam2;
  c.GroupParam3 = row.GroupParam3;
  c.HdrFactor = enemy.HdrFactor;
  c.ScaleType = row.ScaleType;
  c.DestPosition = row.DestPosition;
  c.RotateAxis = row.RotateAxis;
  c.AngularVelocity = {static_cast<int>(row.AngularVelocity.x), static_cast<int>(row.AngularVelocity.y)};
  c.EnemyLevel = level;

  EnemyMoveComp& m = c.MoveComp;
  m.TimeScale = 1;
  m.GroupType = row.GroupType;
  m.MoveType = row.MoveType;
  m.RotateType = row.RotateType;
  m.FixType = row.FixType;
  m.MeshRotate = enemy.MeshRotate;
  m.Acce = row.Acce;
  m.Velocity = row.Velocity * static_cast<float>(enemy.Velocity);
  m.Param1 = row.MoveParam1;
  m.Param2 = row.MoveParam2;

  FillEnemyStats(c, enemy, level);
  // Must follow FillEnemyStats, which writes the enemy table's type into the same field.
  if (row.SpawnType == kBossSpawn) c.EnemyComp.EnemyType = static_cast<uint8_t>(eEnemyType::Boss);
  if (enemy.AttackType > 1) c.AttackComp.IgnoreZ = 10000;
}

}  // namespace kestrune::battle
