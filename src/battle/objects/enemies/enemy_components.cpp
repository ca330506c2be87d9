/*
 * Connects enemy scene objects to their simulation entities and to the turrets they carry. A hull
 * hears the global damage and death events, drops those for other entities, and turns the rest
 * into bar updates or a call to Die. Die hides the bar, announces the death on the owner and hands
 * over to the death script. The platform reacts to the owner's Dead event by disabling its
 * turrets, and to RemoveEntity for its owner by queuing their removal.
 */
#include "battle/objects/enemies/enemy_components.h"

#include <string>

#include "battle/bridge/commands.h"
#include "battle/objects/enemies/boss_dead_mono.h"
#include "battle/objects/enemies/enemy_objects.h"
#include "battle/systems/world/world_systems.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/entity/entity_base.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune::battle {

namespace {
// A null binding matches nothing, so a hull ignores events until an entity is bound.
bool Same(ecs::Entity bound, EntityRef e) { return !bound.IsNull() && Ref(bound) == e; }
}  // namespace

// --- hull ---

void EnemyHullComp::Init() {
  transform = nullptr;
  EcsEntity = ecs::Entity::Null();
  m_BossDeadMono = nullptr;
}

void EnemyHullComp::OnEntityInit() {
  scene::Node* node = owner()->SceneNode();
  transform = node;
  m_BossDeadMono = nullptr;
  if (node) {
    m_BossDeadMono = node->Get<BossDeadMono>();
    // A script on the root wins; otherwise the first one found among the children is used.
    if (!m_BossDeadMono) {
      std::vector<BossDeadMono*> found;
      node->GetInChildren(found);
      if (!found.empty()) m_BossDeadMono = found.front();
    }
  }
  if (m_BossDeadMono) m_BossDeadMono->Init(owner());
  if (BarOnInit()) EventMgr::Dispatch(EventDefine::UI_Boold, owner()->Id, node, 100.f, true);
}

void EnemyHullComp::AddListener() {
  Listen(scope(), EventDefine::EntityDead, this, &EnemyHullComp::OnEToCDead);
  Listen(scope(), EventDefine::BossDamageNum, this, &EnemyHullComp::OnDamage);
}

// Dropping the binding keeps a reused hull from answering for its previous entity.
void EnemyHullComp::RemoveListener() { EcsEntity = ecs::Entity::Null(); }

void EnemyHullComp::OnDamage(EntityRef entity, float curhp, float, int32_t) {
  // The check on MaxHp also prevents a division by zero below. With 250 of 1000 points left the
  // bar receives 0.25.
  if (!Same(EcsEntity, entity) || MaxHp <= 0) return;
  EventMgr::Dispatch(EventDefine::UI_BooldHp, owner()->Id, curhp / MaxHp);
}

void EnemyHullComp::OnEToCDead(EntityRef targetEntity, bool, glm::vec3, int32_t, float) {
  if (!Same(EcsEntity, targetEntity)) return;
  Die();
}

void EnemyHullComp::Die() {
  EntityBase* self = owner();
  EventMgr::Dispatch(EventDefine::UI_Boold, self->Id, self->SceneNode(), 0.f, false);
  self->Dispatch(EntityEvent::EntityRemove);
  StartDeathScript();
}

// With a script, removal waits until the explosions and the fade are over; without one it is
// requested at once. Die calls this last, after its events have gone out.
void EnemyHullComp::StartDeathScript() {
  if (m_BossDeadMono)
    m_BossDeadMono->Dead();
  else
    EventMgr::Dispatch(EventDefine::RemoveEntity, owner()->Id);
}

// --- boss ---

void BossComp::SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave) {
  EcsEntity = entity;
  const EnemyComp& enemy = cSpawnWave.SpawnWaveComp.EnemyComp;
  MaxHp = enemy.HP;
  // A missing row gives an empty name on the bar instead of stopping the spawn.
  const cfg::EnemyData* row = GameApp::Config().Tables().TbEnemyData().GetOrDefault(enemy.ConfigId);
  EventMgr::Dispatch(EventDefine::UI_ShowBossBlood, Ref(entity), MaxHp, row ? row->Name : std::string(),
                     true);
}

// Unlike the wave version, this does not raise the boss bar; Die still sends the hide event in
// both cases.
void BossComp::SetRelicECSEntity(ecs::Entity entity, const ctoe_RelicSpawnWave& cSpawnWave) {
  EcsEntity = entity;
  MaxHp = cSpawnWave.SpawnRelicComp.EnemyComp.HP;
}

// Replaces the base version to hide the boss bar as well and to raise Dead, the event on which
// PlatfromComp switches the turrets off.
void BossComp::Die() {
  EntityBase* self = owner();
  EventMgr::Dispatch(EventDefine::UI_ShowBossBlood, Ref(EcsEntity), MaxHp, std::string(), false);
  EventMgr::Dispatch(EventDefine::UI_Boold, self->Id, self->SceneNode(), 0.f, false);
  self->Dispatch(EntityEvent::EntityRemove);
  self->Dispatch(EntityEvent::Dead);
  StartDeathScript();
}

// --- treasure ---

void TreasureComp::SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave) {
  EcsEntity = entity;
  MaxHp = cSpawnWave.SpawnWaveComp.EnemyComp.HP;
}

// --- fortress ---

void FortressComp::SetECSEntity(ecs::Entity entity, float maxhp) {
  EcsEntity = entity;
  MaxHp = maxhp;
}

// Does not use StartDeathScript, whose fallback would remove the object. The turrets of a
// remaining wreck are disabled through Dead but stay mounted.
void FortressComp::Die() {
  EntityBase* self = owner();
  EventMgr::Dispatch(EventDefine::UI_Boold, self->Id, self->SceneNode(), 0.f, false);
  self->Dispatch(EntityEvent::EntityRemove);
  // A fortress without a death script stays as a wreck.
  if (m_BossDeadMono) m_BossDeadMono->Dead();
  self->Dispatch(EntityEvent::Dead);
}

// --- platform ---

void PlatfromComp::Init() {
  transform = nullptr;
  // This resets the lock type, so a caller must set it after Init and before InitTurret reads it.
  LockType = 0;
  enemyData = &GameApp::Config().Tables().TbEnemyData().Get(owner()->ConfigId);
  ListTurret.clear();
}

void PlatfromComp::OnEntityInit() {
  transform = owner()->SceneNode();
  InitTurret();
}

void PlatfromComp::AddListener() {
  owner()->ListenEvent(scope(), EntityEvent::Dead, [this] { OnDead(); });
  // Removals asked for while objects are being released are dropped, so the turrets are
  // queued together with their carrier rather than when it is released.
  Listen(scope(), EventDefine::RemoveEntity, [this](uint64_t id) {
    if (owner() && id == owner()->Id) RemoveAllTurret();
  });
}

void PlatfromComp::Clear() {
  ComponentBase::Clear();
  transform = nullptr;
  // If the RemoveEntity listener has already run, the list is empty and nothing is requested
  // twice.
  RemoveAllTurret();
}

void PlatfromComp::InitTurret() {
  auto* self = dynamic_cast<EnemyBase*>(owner());
  int level = self ? self->Level : 0;
  ListTurret.clear();
  if (!enemyData || enemyData->Turrets.empty() || !transform) return;
  scene::Node* root = transform->FindDeep("TurretRoot");
  if (!root) return;
  auto& make = EnemyTurrets();
  // The index ties a turret to its mount: with Turrets {0, 501}, T0 stays empty and T1 receives
  // 501. A carrier at level 10 asks for turrets at level 8.
  for (size_t i = 0; i < enemyData->Turrets.size(); ++i) {
    scene::Node* mount = root->FindDeep("T" + std::to_string(i));
    int id = enemyData->Turrets[i];
    if (!mount || id <= 0 || !make) continue;
    EntityBase* turret = make(id, level - 2);
    if (!turret) continue;
    if (auto* lock = dynamic_cast<IEnemyTurret*>(turret)) lock->SetLockTargetType(LockType);
    ListTurret.push_back(turret->Id);
    turret->SetParent(owner()->Id);
    turret->SetParentTrans(mount);
  }
}

void PlatfromComp::OnDead() { SetTurretEnable(false); }

void PlatfromComp::SetTurretEnable(bool benable) {
  // Ids are looked up afresh, so a turret that no longer exists is skipped.
  for (uint64_t id : ListTurret)
    if (EntityBase* turret = EntityExtension::GetEntity(id))
      turret->Dispatch(EntityEvent::TurretEnable, benable);
}

void PlatfromComp::RemoveAllTurret() {
  for (uint64_t id : ListTurret) EventMgr::Dispatch(EventDefine::RemoveEntity, id);
  ListTurret.clear();
}

}  // namespace kestrune::battle
