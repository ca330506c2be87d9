/*
 * Holds the mine and oil fields and the WorldFieldBase they share, which enters, starts the waves,
 * pays for kills and settles on a latch. Each mode supplies its drop table through Rule and its
 * ending through Settle. The mine field adds a reticle, aims by raw pointer events and collects
 * treasure items in m_MineSettInfo, which it clears between runs. The oil field adds the success
 * of an exploration.
 */
#include "battle/objects/worlds/world_mine_field.h"

#include "archive/archives_mgr.h"
#include "battle/bridge/components/enemies.h"
#include "battle/objects/input/reticle_manager.h"
#include "battle/objects/worlds/mine_treasure.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "platform/async/loop.h"
#include "platform/host/host.h"
#include "platform/host/log.h"

namespace kestrune::battle {

namespace {
// Reads the saved archive, which has to be loaded: Data() is dereferenced without a test.
int ArchivedRoleLevel() { return GameApp::Archives().Data()->mrole().level(); }
}  // namespace

// --- shared ---

int WorldFieldBase::StartSpawnNum() { return GameApp::Config().GetLevelEnemyNum(); }

void WorldFieldBase::OnWorldEnter() {
  m_BattleInfo.Clear();
  m_BattleInfo.SpawnNum = StartSpawnNum();
  WorldBattleBase::OnWorldEnter();
}

void WorldFieldBase::ObjectManagerInit() {
  WorldBattleBase::ObjectManagerInit();
  EventMgr::Dispatch(EventDefine::BeginWorldCondition, eBeginWorldCondition::ObjectManagerInit);
}

void WorldFieldBase::BeginWorld() {
  // Needs the spawner that the derived Init creates.
  m_SqawnManager->Begin(0);
  WorldBattleBase::BeginWorld();
}

// Settle runs before BattleResult goes out, so listeners hear the result when the settlement is
// already under way. Victory is taken first if both latches are set.
void WorldFieldBase::OnLatches() {
  if (bUI_Victory && IsPlay) {
    bUI_Victory = false;
    Settle(true);
    EventMgr::Dispatch(EventDefine::BattleResult, true);
  } else if (bUI_Fail && IsPlay) {
    bUI_Fail = false;
    Settle(false);
    EventMgr::Dispatch(EventDefine::BattleResult, false);
  }
}

void WorldFieldBase::KillDrop(glm::vec3, int configid, float defence) {
  const cfg::EnemyData* enemy = GameApp::Config().Tables().TbEnemyData().GetOrDefault(configid);
  // An unknown enemy or a type without a rule gives null, and the kill pays nothing.
  if (const DropRule* rule = enemy ? Rule(enemy->EnemyType) : nullptr) GainDrop(*rule, defence);
}

// --- mine field ---

void SpawnMineFieldMgr::Begin(int startid) {
  // Read again at every start, restarts included, and before the base begins so that the first
  // wave already has it.
  RoleLevel = ArchivedRoleLevel();
  SpawnManager::Begin(startid);
}

void WorldMineField::Init() {
  WorldBattleBase::Init();
  m_MineSettInfo.Clear();
  m_SqawnManager = std::make_unique<SpawnMineFieldMgr>();
  // The reticle is optional: without a maker the pointer is left alone, and its users test it.
  if (auto& maker = BattleHelpers::Makers().reticle) m_ReticleManager = maker();
}

// Used at the start and after a restart. KeepReticle is set after Init so that Init cannot undo
// it, and the reticle starts closed until the player aims.
void WorldMineField::ResetReticle() {
  if (!m_ReticleManager) return;
  m_ReticleManager->Init();
  // The reticle marks the last aim point after the finger lifts.
  if (auto* r = dynamic_cast<ReticleManager*>(m_ReticleManager.get())) r->KeepReticle = true;
  ReticleManager::CloseReticle();
}

void WorldMineField::Destroy() {
  m_MineSettInfo.Clear();
  if (m_ReticleManager) m_ReticleManager->Destroy();
  WorldBattleBase::Destroy();
}

void WorldMineField::OnWorldEnter() {
  // Items of an earlier visit would otherwise appear in this run's settlement.
  m_MineSettInfo.Clear();
  WorldFieldBase::OnWorldEnter();
}

void WorldMineField::BeginWorld() {
  ResetReticle();
  // Holds only for the stay in this world; OnWorldExit puts the archived camera id back.
  GameApp::Models().guide.CameraId = TopCamera;
  WorldFieldBase::BeginWorld();
}

void WorldMineField::OnWorldExit() {
  ReticleManager::CloseReticle();
  GameApp::Models().guide.CameraId = GameApp::Archives().Data()->mguide().topcameraid();
  WorldBattleBase::OnWorldExit();
}

// The base restart finishes first, so UI_RestartWorld_OK is already out and the first wave begun
// when this clean-up runs. Without the Clear, treasures of the abandoned attempt would be listed
// with the new one.
Task<> WorldMineField::WaitForRestart() {
  co_await WorldBattleBase::WaitForRestart();
  m_MineSettInfo.Clear();
  ResetReticle();
}

// Replaces the usual tap handling and ignores the current skill: this mode works from the pointer
// events themselves, in the order they came.
void WorldMineField::CheckMouseClick(int) {
  if (!GameApp::Installed().base) return;
  for (auto& e : GameApp::Base().GetInput().Events()) HandlePointer(e);
}

// Follows the first pointer only, so further fingers do not disturb the aim. A press over a window
// is ignored, but a release is accepted anywhere; otherwise a drag that ends over a window would
// leave the aiming skill selected.
void WorldMineField::HandlePointer(const host::InputEvent& e) {
  if (e.pointer != 0) return;
  if (e.kind == host::InputKind::PointerDown && !(OverWindow && OverWindow(e.position)))
    EventMgr::Dispatch(EventDefine::UI_SelSkill, AimSkill);
  else if (e.kind == host::InputKind::PointerUp)
    EventMgr::Dispatch(EventDefine::UI_UnSelSkill, AimSkill);
}

// Rows follow the enemy type from 0 to 3. With a roll of 1 and a defence of 60, a normal enemy
// gives a base of 10 metal and ore 50 energy.
const WorldBattleBase::DropRule* WorldMineField::Rule(int enemyType) const {
  static constexpr DropRule kRules[] = {
      {0.6f, 1.1f, 6, true, false},     // normal
      {0.6f, 1.1f, 1.2f, false, true},  // ore
      {0.7f, 1.1f, 2, true, true},      // elite
      {0.7f, 1.1f, 10, true, true},     // boss
  };
  return enemyType >= 0 && enemyType < 4 ? &kRules[enemyType] : nullptr;
}

void WorldMineField::KillDrop(glm::vec3 pos, int configid, float defence) {
  const cfg::EnemyData* enemy = GameApp::Config().Tables().TbEnemyData().GetOrDefault(configid);
  // Treasure enemies pay with an item in place of metal and energy; all other kills, unknown ids
  // included, go the shared way.
  if (!enemy || enemy->EnemyType != static_cast<uint8_t>(eEnemyType::Treasure)) {
    WorldFieldBase::KillDrop(pos, configid, defence);
    return;
  }
  RewardItemInfo item = DrawTreasure(configid, ArchivedRoleLevel(), TreasureOdds::Kill);
  // An id of zero or less means that the draw gave nothing.
  if (item.ItemId <= 0) return;
  // Goes into the mine's own record, which Settle passes on. The icon below is only for show and
  // needs both panel and helper.
  m_MineSettInfo.ListRewardItemInfo.push_back(item);
  auto* icons = dynamic_cast<IDropIcons*>(m_DropItemManager.get());
  if (auto* panel = BattleFloating(); icons && panel)
    icons->DropItem(pos, panel->GetDropPos(), item.ItemId, item.ItemQuality, 1);
}

// Adds the totals to a record that already holds the treasures found. The result itself still
// reaches listeners as won or lost through BattleResult in OnLatches.
void WorldMineField::Settle(bool victory) {
  if (victory) log::Warn("OnLevelVictory3");
  m_MineSettInfo.Energy = m_BattleInfo.EnergyNum;
  m_MineSettInfo.KillNum = m_BattleInfo.KillNum;
  m_MineSettInfo.Metal = m_BattleInfo.MetalNum;
  ReportKills();
  // Lost or won, the run ends in the victory look: it is mining, not a defence.
  OpenSettlement("MineSettlementWin", m_MineSettInfo, Note(true, "开采完成"), 0.8);
}

// --- oil field ---

void WorldOilField::Init() {
  WorldBattleBase::Init();
  m_SqawnManager = std::make_unique<SpawnManager>();
  m_SqawnManager->SceneType = SceneType;
}

// With a roll of 1 and a defence of 60, a normal enemy gives a base of 3 metal and an elite 6 of
// each currency.
const WorldBattleBase::DropRule* WorldOilField::Rule(int enemyType) const {
  static constexpr DropRule kRules[] = {
      {0.6f, 1.1f, 20, true, false},    // normal
      {0.7f, 1.3f, 1.2f, false, true},  // ore
      {0.7f, 1.1f, 10, true, true},     // elite
      {0.7f, 1.1f, 10, true, true},     // boss
  };
  return enemyType >= 0 && enemyType < 4 ? &kRules[enemyType] : nullptr;
}

void WorldOilField::Settle(bool victory) {
  auto& models = GameApp::Models();
  // The exploration counts only when the run is won and the selected level belongs to a mine
  // field; otherwise the settlement goes on without it.
  if (victory)
    if (auto* field = models.minefield.GetMineFieldInfo(MineFieldOf(models.scene.SelLevelID)))
      models.minefield.ExploreSuccess(*field);
  OilSettInfo record;
  record.bSuccess = victory;
  record.Energy = m_BattleInfo.EnergyNum;
  record.KillNum = m_BattleInfo.KillNum;
  record.Metal = m_BattleInfo.MetalNum;
  ReportKills();
  // A lost oil run is a lost defence: its banner, effect and sound say so.
  OpenSettlement("OilSettlementWin", record, Note(victory, victory ? "探索成功" : "探索失败"), 0.8);
}

}  // namespace kestrune::battle
