/*
 * Runs the endless mode: the spawner asks the player model for each row and takes over the
 * strength and delay that go with it, while the world treats SpawnNum as the wave reached instead
 * of enemies left. A fallen shield, a settlement request and a victory all end in the same Settle,
 * which compares the wave with the saved best. The base's countdown is switched off here, so the
 * spawner itself asks for the victory check after the last wave.
 */
#include "battle/objects/worlds/world_infinite.h"

#include <fmt/format.h>

#include "archive/archives_mgr.h"
#include "battle/bridge/command_help.h"
#include "battle/objects/worlds/mode_records.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"

namespace kestrune::battle {

namespace {
MainPlayerModel& Player() { return GameApp::Models().mainPlayer; }

// The player's walk sets how much stronger and later the row comes.
const cfg::LevelData* TakeStep(const cfg::LevelData* row, SpawnManager& spawner) {
  // The row was fetched while the arguments were evaluated, so the model already holds the values
  // belonging to it. They are copied even when the row is null.
  spawner.AutoMuiti = Player().AutoMuiti;
  spawner.AutoTime = Player().AutoTime;
  return row;
}
}  // namespace

const cfg::LevelData* SpawnInfiniteMgr::GetStartLevelData(int startid) {
  return TakeStep(Player().GetStartLevelData(startid), *this);
}

// A missing row alone does not end the run; the wave index must also have passed the maximum, such
// as CurWaveID 101 with MaxWaveID 100. The check is sent from here because OnLevelSpawnEnemy does
// nothing in this mode.
const cfg::LevelData* SpawnInfiniteMgr::GetNextLevelData(const cfg::LevelData& row) {
  const cfg::LevelData* next = TakeStep(Player().GetNextLevelData(row), *this);
  // Past the last wave of the run: once every enemy is gone the run is won.
  if (!next && Player().CurWaveID > Player().MaxWaveID)
    CommandHelp::Instance().CToECommand(CommandHelp::Instance().Acquire<ctoe_CheckVictory>());
  return next;
}

void WorldInfinite::Init() {
  WorldBattleBase::Init();
  // SpawnInfiniteMgr sets its scene type in its constructor, so none is assigned here.
  m_SqawnManager = std::make_unique<SpawnInfiniteMgr>();
}

void WorldInfinite::AddListener() {
  WorldBattleBase::AddListener();
  // The base's listener scope is private to it, so this mode keeps its own.
  ownListen_ = std::make_unique<Scope>();
  Listen(*ownListen_, EventDefine::LevelSpawnWave, [this] {
    // Overwrites the counter with the wave index; bChange takes it to the panel in the next
    // running frame.
    m_BattleInfo.SpawnNum = Player().CurWaveID;
    m_BattleInfo.bChange = true;
  });
  // Only marks the request. The settlement itself waits for OnLatches, like every other end of the
  // run.
  Listen(*ownListen_, EventDefine::UI_InfiniteSettlement, [this] { bUI_Settlement = true; });
}

int WorldInfinite::StartSpawnNum() { return Player().GetInfiniteWaveId(); }

int WorldInfinite::StartRow() { return Player().GetInfiniteLevelId(); }

void WorldInfinite::OnWorldEnter() {
  bUI_Settlement = false;
  m_BattleInfo.Clear();
  m_BattleInfo.SpawnNum = StartSpawnNum();
  WorldBattleBase::OnWorldEnter();
}

void WorldInfinite::ObjectManagerInit() {
  WorldBattleBase::ObjectManagerInit();
  EventMgr::Dispatch(EventDefine::BeginWorldCondition, eBeginWorldCondition::ObjectManagerInit);
}

void WorldInfinite::BeginWorld() {
  // Starts at the row that suits the player's progress, the same one WaitForRestart uses.
  m_SqawnManager->Begin(StartRow());
  WorldBattleBase::BeginWorld();
}

// The base runs first, so the shield model, the station's explosion and the slider are up to date
// before the failure is turned into a settlement. The event listener reaches this override through
// the virtual call.
void WorldInfinite::ChangeForceShield(uint64_t id, float attackHp, bool bflicker) {
  WorldBattleBase::ChangeForceShield(id, attackHp, bflicker);
  // A fallen shield ends the run in its settlement, not in defeat.
  if (bUI_Fail) {
    bUI_Fail = false;
    bUI_Settlement = true;
  }
}

void WorldInfinite::OnLatches() {
  // Clearing both flags together gives one settlement even if a victory and a settlement request
  // meet in the same frame.
  if ((bUI_Victory || bUI_Settlement) && IsPlay) {
    bUI_Victory = bUI_Settlement = false;
    Settle();
  }
}

void WorldInfinite::Settle() {
  InfiniteSettInfo record;
  record.Energy = m_BattleInfo.EnergyNum;
  record.KillNum = m_BattleInfo.KillNum;
  record.Metal = m_BattleInfo.MetalNum;
  auto& arch = Player().ArchPlayer();
  // Copied before the archive is updated, since the gain is measured against the old best.
  const int best = arch.curinfiniteid();
  record.MaxWave = best;
  // With a best of 120 and wave 127 reached, MaxWave becomes 127 and AddWave 7. Merely equalling
  // the best is no record: the archive stays as it is and the note leaves out the record text.
  if (m_BattleInfo.SpawnNum > best) {
    record.MaxWave = m_BattleInfo.SpawnNum;
    record.AddWave = m_BattleInfo.SpawnNum - best;
    // Saved with the settlement's rewards.
    arch.set_curinfiniteid(m_BattleInfo.SpawnNum);
    EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, std::string("infinite"),
                       static_cast<double>(m_BattleInfo.SpawnNum));
  }
  const std::string reached = fmt::format("抵达第{}层", m_BattleInfo.SpawnNum);
  OpenSettlement(
      "InfiniteSettlementWin", record,
      Note(true, "挑战结束",
           record.AddWave > 0 ? fmt::format("{}  新纪录 +{}层", reached, record.AddWave) : reached),
      0.8);
  ReportKills();
}

// The enemy type indexes the table, and types from 4 upwards drop nothing. With a roll of 1, a
// defence of 800 gives a base of 20 metal for a normal enemy and 400 energy for ore, before the
// station's percentage.
void WorldInfinite::KillDrop(glm::vec3, int configid, float defence) {
  static constexpr DropRule kRules[] = {
      {0.5f, 1.1f, 40, true, false},  // normal
      {0.7f, 1.3f, 2, false, true},   // ore
      {0.7f, 1.1f, 80, true, true},   // elite
      {0.7f, 1.1f, 20, true, true},   // boss
  };
  const cfg::EnemyData* enemy = GameApp::Config().Tables().TbEnemyData().GetOrDefault(configid);
  if (enemy && enemy->EnemyType < 4) GainDrop(kRules[enemy->EnemyType], defence);
}

}  // namespace kestrune::battle
