/*
 * Plays a story level: it takes the enemy count and drop chance from the configuration, walks the
 * wave table from row 0, pays for kills by enemy type and settles the run as won or lost. Kills
 * fill m_BattleInfo, whose copy becomes the settlement's record, and the base's latches decide
 * when Settle runs. RegisterWorldKinds also lives here and binds each scene type to its world
 * class.
 */
#include "battle/objects/worlds/world_battle_field.h"

#include "battle/objects/entities/entity_factory.h"
#include "battle/objects/entities/save_view.h"
#include "battle/objects/worlds/simulation_view.h"
#include "battle/objects/worlds/world_infinite.h"
#include "battle/objects/worlds/world_mine_field.h"
#include "battle/objects/worlds/world_relic_field.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "model/progress/progress_types.h"
#include "platform/async/loop.h"
#include "platform/host/host.h"
#include "platform/math/random.h"
#include "services/sound/sound_extension.h"

namespace kestrune::battle {

namespace {

// Differs from the base's DropRule in having a cap and an item pool. The pool is handed to
// EliteDrop, where 3 draws with DrawPrefect and another value with DrawNormal.
struct StoryDropRule {
  float lo, hi, divisor;
  int cap;
  bool metal, energy;
  int pool;  // 0: no item
};
// The enemy type is the row index, so the order of the rows matters and the bound must grow with
// the table. Other types get null and drop nothing.
const StoryDropRule* RuleOf(int enemyType) {
  static constexpr StoryDropRule kRules[] = {
      {0.5f, 1.1f, 22, 300, true, false, 0},     // normal
      {0.7f, 1.3f, 1.5f, 3000, false, true, 0},  // ore
      {0.7f, 1.1f, 20, 2000, true, true, 2},     // elite
      {0.7f, 1.1f, 10, 30000, true, true, 3},    // boss
  };
  return enemyType >= 0 && enemyType < 4 ? &kRules[enemyType] : nullptr;
}

}  // namespace

void WorldBattleField::Init() {
  WorldBattleBase::Init();
  // Must exist before BeginWorld, which uses the spawner without a test.
  m_SqawnManager = std::make_unique<SpawnManager>();
  m_SqawnManager->SceneType = SceneType;
}

// Does more than count: it also resets the drop chance. Entering the level and restarting it both
// come through here, so each attempt starts from the configured chance.
int WorldBattleField::StartSpawnNum() {
  auto& config = GameApp::Config();
  int total = config.GetLevelEnemyNum();
  GameApp::Models().runTime.DropProbability = config.EliteDropChance();
  return total;
}

void WorldBattleField::OnWorldEnter() {
  m_BattleInfo.Clear();
  // Filled before the base enters, since that starts opening the windows that will show these
  // figures.
  m_BattleInfo.SpawnNum = StartSpawnNum();
  WorldBattleBase::OnWorldEnter();
  // Has to follow the base call, which starts the music that is stopped here. With IsPlay false,
  // OnLatches settles nothing until play is switched on.
  if (CurGuideId() == 1) {
    // The tutorial starts the first battle itself.
    if (GameApp::Installed().sound) SoundExtension::StopBgm(GameApp::Sound());
    IsPlay = false;
  }
  AddStoryEntry();
  GameApp::Models().club.InitBaseeneNum();
}

void WorldBattleField::ObjectManagerInit() {
  WorldBattleBase::ObjectManagerInit();
  // Reported last, when sites, ships and helpers are all initialised.
  EventMgr::Dispatch(EventDefine::BeginWorldCondition, eBeginWorldCondition::ObjectManagerInit);
}

void WorldBattleField::BeginWorld() {
  m_SqawnManager->Begin(0);
  WorldBattleBase::BeginWorld();
}

// If both latches are set in the same frame, the victory is taken. A latch is cleared before its
// Settle, so it settles once; while IsPlay is false it stays set and waits.
void WorldBattleField::OnLatches() {
  if (bUI_Victory && IsPlay) {
    bUI_Victory = false;
    Settle(true);
  } else if (bUI_Fail && IsPlay) {
    bUI_Fail = false;
    Settle(false);
  }
}

// Kills are reported for a lost run too, while the level task and achievement count only on
// victory.
void WorldBattleField::Settle(bool victory) {
  // The swarm may fall while the tutorial still points at the skill it teaches: the pointer
  // counts as followed, so the lesson is saved as done before the victory is.
  const auto* step = GameApp::Models().guide.CurStepInfo();
  if (victory && step && step->Id == VictoryGuideStep) EventMgr::Dispatch(EventDefine::GuidePointClick);
  OpenSettlement(victory ? "LevelVictoryWin" : "LevelFailWin", m_BattleInfo,
                 Note(victory, victory ? "守卫成功" : "防线失守"), victory ? 0.8 : 1.0);
  if (victory) EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::Level, 1);
  if (victory) EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::Level, 1);
  ReportKills();
  EventMgr::Dispatch(EventDefine::BattleResult, victory);
}

void WorldBattleField::KillDrop(glm::vec3 pos, int configid, float defence) {
  const cfg::EnemyData* enemy = GameApp::Config().Tables().TbEnemyData().GetOrDefault(configid);
  const StoryDropRule* rule = enemy ? RuleOf(enemy->EnemyType) : nullptr;
  if (!rule) return;
  auto& station = GameApp::Models().station;
  // The cap applies before the station's percentage, so the payout can exceed it. A normal enemy
  // with defence 8800 and a roll of 1 gives 400, capped to 300; a metal factor of 1.5 makes that
  // 450.
  int amount = DropAmount(math::SharedRandom().Range(rule->lo, rule->hi), defence, rule->divisor, rule->cap);
  int metal = 0;
  if (rule->metal) {
    metal = static_cast<int>(station.m_PercentMetal.FinalVal() * static_cast<float>(amount));
    m_BattleInfo.MetalNum += metal;
  }
  // For an elite with amount 1800 and a metal factor of 1.5, metal is 2700 and the energy base is
  // held to 2000. The energy factor then applies on top, so such kills profit from both
  // percentages. Ore has no metal and uses the plain amount.
  if (rule->energy) {
    // Elites and bosses give as much energy as metal, within the cap.
    int base = rule->metal ? (metal < rule->cap ? metal : rule->cap) : amount;
    m_BattleInfo.EnergyNum += static_cast<int>(station.m_PercentEnergy.FinalVal() * static_cast<float>(base));
  }
  if (rule->pool) EliteDrop(pos, rule->pool);
}

void WorldBattleField::EliteDrop(glm::vec3 pos, int droptype) {
  // Tested before the roll, so once the day's limit is reached no random number is drawn.
  if (StoryEntriesToday() >= GameDef::m_MaxLevelDropNum) return;
  if (!(math::SharedRandom().Value() < GameApp::Models().runTime.DropProbability)) return;
  auto& club = GameApp::Models().club;
  RewardItemInfo item = droptype == 3 ? club.DrawPrefect() : club.DrawNormal();
  // Recorded before the icon flies: the item counts even when the panel or the icon helper is
  // missing.
  m_BattleInfo.ListRewardItemInfo.push_back(item);
  auto* icons = dynamic_cast<IDropIcons*>(m_DropItemManager.get());
  if (auto* panel = BattleFloating(); icons && panel)
    icons->DropItem(pos, panel->GetDropPos(), item.ItemId, item.ItemQuality, 2);
}

// Must run before a world is created by scene type. Modes with a SceneType constant register under
// it, so changing the constant moves the registration along.
void RegisterWorldKinds() {
  RegisterSimulationView();
  auto& kinds = WorldKinds::Instance();
  kinds.Register<WorldMain>(0);
  kinds.Register<WorldBattleField>(WorldBattleField::SceneType);
  kinds.Register<WorldExplore>(2);
  kinds.Register<WorldInfinite>(WorldInfinite::SceneType);
  kinds.Register<WorldMineField>(WorldMineField::SceneType);
  kinds.Register<WorldOilField>(WorldOilField::SceneType);
  kinds.Register<WorldRelicField>(WorldRelicField::SceneType);
  EntityFactory::Register();
}

}  // namespace kestrune::battle
