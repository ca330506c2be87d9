/*
 * Sends a relic run's flocks as their rows fall due and sets out its fortresses. Begin picks the
 * first row, Update advances the clock, and CheckLevelData spawns what is due, drawing one enemy
 * id for a row and passing it to Fill. The run flag, clock and start id are the base class's,
 * while the row pointer is this class's own. InitFortress stands apart from that clock and does
 * its work in a single call.
 */
#include "battle/objects/worlds/relic_spawn.h"

#include "battle/bridge/command_help.h"
#include "battle/bridge/handlers/spawning.h"
#include "battle/objects/enemies/enemy_objects.h"
#include "battle/objects/worlds/spawn_fill.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "model/hub/game_model.h"
#include "platform/math/random.h"

namespace kestrune::battle {

// --- flocks ---

void SpawnRelicMgr::Begin(int startid) {
  SrartId = startid;
  bRun = true;
  CumulativeTime = 0;
  CurLevelData = nullptr;
  CurRelicLevelData = GameApp::Models().mainPlayer.GetRelicStartLevelData(startid);
}

void SpawnRelicMgr::Restart() { Begin(SrartId); }

void SpawnRelicMgr::End() {
  bRun = false;
  CurLevelData = nullptr;
  CurRelicLevelData = nullptr;
  CumulativeTime = 0;
}

void SpawnRelicMgr::Update(float dt) {
  if (!bRun) return;
  CumulativeTime += dt;
  bRun = CheckLevelData();
}

bool SpawnRelicMgr::CheckLevelData() {
  // A loop, so one long frame catches up: with rows at 5 and 6 and a clock that jumps from 4.9 to
  // 6.2, both go out in table order.
  while (CurRelicLevelData) {
    if (CumulativeTime < CurRelicLevelData->SpawnTime) return true;
    const cfg::RelicLevelData& row = *CurRelicLevelData;
    SpawnRelic(row);
    CurRelicLevelData = GameApp::Models().mainPlayer.GetRelicNextLevelData(row);
  }
  return false;
}

int SpawnRelicMgr::GetRandomEnemyId(const cfg::RelicLevelData& row) {
  if (row.EnemyId.empty()) return 0;
  return row.EnemyId[size_t(math::SharedRandom().Range(0, int(row.EnemyId.size())))];
}

void SpawnRelicMgr::SpawnRelic(const cfg::RelicLevelData& row) {
  auto& cmd = CommandHelp::Instance().Acquire<ctoe_RelicSpawnWave>();
  Fill(cmd, row, GetRandomEnemyId(row));
  CommandHelp::Instance().CToECommand(cmd);
}

void SpawnRelicMgr::Fill(ctoe_RelicSpawnWave& cmd, const cfg::RelicLevelData& row, int enemyId) {
  const cfg::BoidEnemyData& enemy = GameApp::Config().Tables().TbBoidEnemyData().Get(enemyId);
  const int level = row.EnemyLevel + GameDef::m_RelicLv;
  SpawnRelicComp& c = cmd.SpawnRelicComp;
  // Clears whatever the acquired command held. FillEnemyStats leaves AttackComp alone for an
  // AttackType of 1 or less, so old gun values would otherwise stay in it.
  c = {};
  FillSpawnRows(c, row, enemy);
  c.RotateAxis = {0, 1, 0};
  c.AngularVelocity = {20, 40};
  c.EnemyLevel = level;

  RelicEnemyMoveComp& m = c.MoveComp;
  m.TimeScale = 1;
  m.RotateType = enemy.RotationType;
  m.MeshRotate = enemy.MeshRotate;
  m.Velocity = float(enemy.Velocity);
  m.SeparationRadius = enemy.SeparationRadius;
  m.SeparationWeight = enemy.SeparationWeight;
  m.MoveType = 0;
  c.BoidComp = {enemy.BoidLayer, 40};

  FillEnemyStats(c, enemy, level);
}

// --- fortresses ---

const std::array<FortressManager::Place, FortressManager::Slots>& FortressManager::Places() {
  // The index is the slot number handed to CreateFortress and FortressPart, so reordering these
  // rows changes which body a place gets.
  static const std::array<Place, Slots> places{{
      {2000, 200, 1000, 0},
      {2000, 1000, 1800, 0},
      {2000, 1800, 1000, 0},
      {2000, 1000, 200, 0},
      {2001, 600, 600, 2},
      {2001, 600, 1400, 2},
      {2001, 1400, 1400, 2},
      {2001, 1400, 600, 2},
      {2002, 1000, 1000, 3},
  }};
  return places;
}

void FortressManager::InitFortress(int lv, int rd) {
  for (int slot = 0; slot < Slots; ++slot) {
    const Place& p = Places()[size_t(slot)];
    // An rd of 0 or 1 fills the first four slots, 2 fills eight and 3 all nine. A skipped slot
    // keeps the pointer it had.
    if (rd < p.minDifficulty) continue;
    EnemyFortress* fortress = CreateFortress(p.configId, lv, slot);
    Fortress[size_t(slot)] = fortress;
    if (!fortress) continue;
    fortress->SetPosition({p.x, 0, p.z});
    // The hull is modelled two across; the simulation's body of the slot gives its size.
    fortress->SetLocalScale(FortressPart(slot).scale);
  }
}

}  // namespace kestrune::battle
