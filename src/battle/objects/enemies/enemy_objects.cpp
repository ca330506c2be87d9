/*
 * Creates bosses, treasures and fortresses and ties them to the simulation. A Take function draws
 * an object and picks its template by configuration id; a Create function fills in what
 * initialisation needs, registers the object and shows it. For bosses and treasures the spawn
 * services then place the object and bind the entity they were given. A fortress goes the other
 * way: its OnInit sends the command that asks for an entity, and the fortress service binds the
 * result.
 */
#include "battle/objects/enemies/enemy_objects.h"

#include <string>

#include "battle/objects/enemies/boss_attack.h"
#include "battle/objects/enemies/enemy_components.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "platform/host/log.h"

namespace kestrune::battle {

namespace {

// Maps the ids from lo to hi, both included, to an entity group and a prefab path.
struct TemplateRange {
  int lo, hi;
  const char* group;
  const char* path;
};

// The ranges do not overlap, and the gaps between them are real: 1005 lies in 1002 to 1008 and
// gets ProtonLegacy11, while 1009 matches no row.
constexpr TemplateRange kBosses[] = {
    {1001, 1001, "ProtonLegacy8", "Assets/Res/HotRes/Enemy/ProtonLegacy8/ProtonLegacy8"},
    {1002, 1008, "ProtonLegacy11", "Assets/Res/HotRes/Enemy/ProtonLegacy11/ProtonLegacy11"},
    {1031, 1037, "ProtonLegacy8", "Assets/Res/HotRes/Enemy/ProtonLegacy8/ProtonLegacy8"},
    {1040, 1043, "P_CraizanStar16", "Assets/Res/HotRes/Enemy/CraizanStar16/P_CraizanStar16"},
    {1050, 1053, "P_CraizanStar14", "Assets/Res/HotRes/Enemy/CraizanStar14/P_CraizanStar14"},
    {1100, 1102, "Boss1", "Assets/Res/HotRes/Enemy/Boss1/Boss1"},
    {1150, 1150, "Boss_Cube", "Assets/Res/HotRes/Enemy/BossCube/Boss_Cude"},
    {1200, 1204, "P_CraizanStar3", "Assets/Res/HotRes/Enemy/CraizanStar3/P_CraizanStar3"},
};
constexpr TemplateRange kTreasures[] = {
    {901, 901, "EnemyTreasure1", "Assets/Res/HotRes/Enemy/Treasure/EnemyTreasure1"},
    {902, 902, "EnemyTreasure2", "Assets/Res/HotRes/Enemy/Treasure/EnemyTreasure2"},
};
constexpr TemplateRange kFortresses[] = {
    {2000, 2000, "Fortress1", "Assets/Res/HotRes/Weapons/Fortress/Fortress1"},
    {2001, 2001, "Fortress2", "Assets/Res/HotRes/Weapons/Fortress/Fortress2"},
    {2002, 2002, "Fortress3", "Assets/Res/HotRes/Weapons/Fortress/Fortress3"},
};

// Takes the first matching row and writes both fields together. Without a match it changes
// nothing, so the values set by Defaults remain.
template <size_t N>
bool Choose(EntityBase& e, int id, const TemplateRange (&table)[N]) {
  for (const auto& t : table)
    if (id >= t.lo && id <= t.hi) {
      e.EntityGroup = t.group;
      e.PrefabPath = t.path;
      return true;
    }
  return false;
}

}  // namespace

// --- boss ---

void EnemyBoss::Defaults() {
  EntityGroup = "BossEmpty";
  PrefabPath = kBossEmptyPrefab;
}

void EnemyBoss::Init() {
  EnemyBase::Init();
  // The attack component depends on the kind of spawn command, so it is added later by
  // SetECSEntity or SetRelicECSEntity.
  m_attackComp = nullptr;
  m_RelicattackComp = nullptr;
  m_bossComp = AddComponent<BossComp>();
  m_PlatfromComp = AddComponent<PlatfromComp>();
}

// Restores the empty template, because Choose leaves the fields alone for an unknown id and a
// reused boss would otherwise keep its former hull.
void EnemyBoss::RemoveListener() {
  EnemyBase::RemoveListener();
  Defaults();
}

// Turrets read the lock type when InitTurret mounts them; a later change does not reach turrets
// already mounted.
void EnemyBoss::SetLockType(int lctype) {
  if (m_PlatfromComp) m_PlatfromComp->LockType = lctype;
}

void EnemyBoss::SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave) {
  m_attackComp = AddComponent<BossAttackComp>();
  m_bossComp->SetECSEntity(entity, cSpawnWave);
  // The component is added for any attack type but bound only above 100: type 100 leaves it
  // unbound, 101 binds it.
  if (cSpawnWave.SpawnWaveComp.AttackComp.AttackType > 100) m_attackComp->SetECSEntity(entity, cSpawnWave);
}

void EnemyBoss::SetRelicECSEntity(ecs::Entity entity, const ctoe_RelicSpawnWave& cSpawnWave) {
  m_RelicattackComp = AddComponent<RelicBossAttackComp>();
  m_bossComp->SetRelicECSEntity(entity, cSpawnWave);
  // The same threshold as for wave bosses applies to the relic attack component.
  if (cSpawnWave.SpawnRelicComp.AttackComp.AttackType > 100)
    m_RelicattackComp->SetRelicECSEntity(entity, cSpawnWave);
}

// --- treasure ---

void EnemyTreasure::Defaults() {
  EntityGroup = "EnemyTreasure";
  PrefabPath = kBossEmptyPrefab;
}

void EnemyTreasure::Init() {
  EnemyBase::Init();
  m_TreasureComp = AddComponent<TreasureComp>();
}

// As with the boss, the empty template returns so that the next id starts from a known state.
void EnemyTreasure::RemoveListener() {
  EnemyBase::RemoveListener();
  Defaults();
}

void EnemyTreasure::SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave) {
  m_TreasureComp->SetECSEntity(entity, cSpawnWave);
}

// --- fortress ---

void EnemyFortress::Defaults() {
  EntityGroup = "BossEmpty";
  PrefabPath = kBossEmptyPrefab;
}

void EnemyFortress::Init() {
  EnemyBase::Init();
  m_FortressComp = AddComponent<FortressComp>();
  m_PlatfromComp = AddComponent<PlatfromComp>();
}

void EnemyFortress::RemoveListener() {
  EnemyBase::RemoveListener();
  Defaults();
}

void EnemyFortress::SetLockType(int lctype) {
  if (m_PlatfromComp) m_PlatfromComp->LockType = lctype;
}

// Reads ConfigId, Level and FortressIndex, so these must be set before initialisation reaches this
// point. Hit points and defence grow linearly with level: a base of 1000 with 50 per level gives
// 1200 at level 4.
void EnemyFortress::OnInit(const std::any& user_data) {
  EnemyBase::OnInit(user_data);
  const cfg::EnemyData& row = GameApp::Config().Tables().TbEnemyData().Get(ConfigId);
  EventMgr::Dispatch(EventDefine::UI_Boold, Id, SceneNode(), row.BooldY, true);
  auto& create = CommandHelp::Instance().Acquire<ctoe_CreateFortress>();
  // The command carries this object's address, so the fortress must still exist when the command
  // is handled.
  create.enemyFortress = this;
  create.PrefabIndex = row.PrefabIndex;
  EnemyComp& e = create.EnemyComp;
  // Clears whatever the acquired command held, so fields not assigned below have their defaults.
  e = EnemyComp{};
  float level = static_cast<float>(Level);
  e.ConfigId = row.Id;
  e.EnemyType = row.EnemyType;
  e.HP = static_cast<float>(row.BaseHp) + row.AddHp * level;
  e.Defence = row.BaseDefence + row.AddDefence * level;
  e.DefScale = 1.0f;
  // Only attack type 1 gets an attack value here; the others get zero.
  e.Attack = row.AttackType == 1 ? row.BaseAttack + row.AddAttack * Level : 0;
  e.Sigils = 0;
  CommandHelp::Instance().CToECommand(create);
  auto& bg = CommandHelp::Instance().Acquire<ctoe_CreateTreasureBg>();
  bg.createTreasureBgComp.pos = Position();
  bg.createTreasureBgComp.wide = 200;
  bg.createTreasureBgComp.height = 200;
  // An index outside 0 to 8 falls through to 10.
  bg.createTreasureBgComp.num = FortressIndex >= 0 && FortressIndex <= 3   ? 5
                                : FortressIndex >= 4 && FortressIndex <= 7 ? 15
                                : FortressIndex == 8                       ? 30
                                                                           : 10;
  CommandHelp::Instance().CToECommand(bg);
  EventMgr::Dispatch(EventDefine::TurretInitOK, false, Id);
}

void EnemyFortress::SetECSEntity(ecs::Entity entity, float maxhp) {
  m_FortressComp->SetECSEntity(entity, maxhp);
}

// --- templates and creation ---

void ChooseBossTemplate(EntityBase& boss, int configId) {
  // An unknown boss id is logged and creation goes on with the empty hull; the treasure and
  // fortress versions stay silent.
  if (!Choose(boss, configId, kBosses)) log::Info("GetBoss error={}", configId);
}
void ChooseTreasureTemplate(EntityBase& treasure, int configId) { Choose(treasure, configId, kTreasures); }
void ChooseFortressTemplate(EntityBase& fortress, int configId) { Choose(fortress, configId, kFortresses); }

EnemyBoss* CreateBoss(int configId, int level, int lockType) {
  auto object = TakeBoss(configId);
  // The typed pointer is taken before the move, since object is empty afterwards.
  auto* boss = dynamic_cast<EnemyBoss*>(object.get());
  if (!boss) return nullptr;
  boss->Level = level;
  if (!EntityExtension::SetEntity(std::move(object), configId)) return nullptr;
  // SetLockType has no effect until Init has added the platform component, so it follows
  // registration; it precedes Show.
  boss->SetLockType(lockType);
  EntityExtension::Show(*boss);
  return boss;
}

EnemyTreasure* CreateTreasure(int configId) {
  // A cast of null yields null, so a failed registration returns null and skips Show.
  auto* treasure = dynamic_cast<EnemyTreasure*>(EntityExtension::SetEntity(TakeTreasure(configId), configId));
  if (treasure) EntityExtension::Show(*treasure);
  return treasure;
}

EnemyFortress* CreateFortress(int configId, int level, int fortressIndex) {
  auto object = TakeFortress(configId);
  auto* fortress = dynamic_cast<EnemyFortress*>(object.get());
  if (!fortress) return nullptr;
  // Level and index go in before registration because OnInit builds the fortress command from
  // them.
  fortress->Level = level;
  fortress->FortressIndex = fortressIndex;
  if (!EntityExtension::SetEntity(std::move(object), configId)) return nullptr;
  fortress->SetLockType(1);
  EntityExtension::Ready(*fortress);
  EntityExtension::Show(*fortress);
  return fortress;
}

// One maker shared by the whole program, returned by reference so that it can be assigned. While
// it is empty, InitTurret mounts no turrets.
EnemyTurretMaker& EnemyTurrets() {
  static EnemyTurretMaker maker;
  return maker;
}

std::unique_ptr<EntityBase> TakeBoss(int configId) {
  auto b = EntityExtension::Take<EnemyBoss>();
  ChooseBossTemplate(*b, configId);
  return b;
}
std::unique_ptr<EntityBase> TakeTreasure(int configId) {
  auto t = EntityExtension::Take<EnemyTreasure>();
  ChooseTreasureTemplate(*t, configId);
  return t;
}
std::unique_ptr<EntityBase> TakeFortress(int configId) {
  auto f = EntityExtension::Take<EnemyFortress>();
  ChooseFortressTemplate(*f, configId);
  return f;
}

void AddEnemySpawnServices(SpawnServices& s) {
  s.boss = [](int configId, int level, int lockType, glm::vec3 position, float scale, ecs::Entity entity,
              const CommandBase& command) -> EntityBase* {
    EnemyBoss* boss = CreateBoss(configId, level, lockType);
    if (!boss) return nullptr;
    boss->SetPosition(position);
    boss->SetLocalScale(scale);
    // The command's type decides the binding. With any other command the boss is still returned
    // but stays unbound, so its hull ignores damage and death events.
    if (auto* wave = dynamic_cast<const ctoe_SpawnWave*>(&command)) boss->SetECSEntity(entity, *wave);
    if (auto* relic = dynamic_cast<const ctoe_RelicSpawnWave*>(&command))
      boss->SetRelicECSEntity(entity, *relic);
    return boss;
  };
  s.treasure = [](int configId, glm::vec3 position, float scale, ecs::Entity entity,
                  const CommandBase& command) -> EntityBase* {
    EnemyTreasure* treasure = CreateTreasure(configId);
    if (!treasure) return nullptr;
    treasure->SetPosition(position);
    treasure->SetLocalScale(scale);
    // Treasures are bound for wave commands only.
    if (auto* wave = dynamic_cast<const ctoe_SpawnWave*>(&command)) treasure->SetECSEntity(entity, *wave);
    return treasure;
  };
  // Returns the run's own generator by reference, so draws advance its shared state.
  s.treasure_random = []() -> ecs::Xorshift32& { return GameApp::Models().runTime.gmRandom; };
  s.fortress = [](EnemyFortress* part, ecs::Entity entity, float hp) {
    // A null part is answered with -1; otherwise the result is the index given at creation.
    if (!part) return -1;
    part->SetECSEntity(entity, hp);
    return part->FortressIndex;
  };
}

}  // namespace kestrune::battle
