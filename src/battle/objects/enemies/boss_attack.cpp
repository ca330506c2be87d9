/*
 * Drives a boss's attacks from cool time to clean-up. Update counts the cool time and calls Fire,
 * which halts the boss and starts the attack named by its table row; CurFireTime then runs down to
 * AttackEnd. Damage goes to the simulation as fire commands, while the beam, flare and muzzle
 * flash are separate entities held here by id. Hit events from the simulation move the beam's end
 * or report that it is over. The two subclasses supply the table row, the range test and the way
 * of halting. Init must run before Update, and the simulation entity must be set before anything
 * fires.
 */
#include "battle/objects/enemies/boss_attack.h"

#include <glm/gtc/quaternion.hpp>

#include "battle/bridge/command_help.h"
#include "battle/bridge/commands.h"
#include "battle/bridge/components/enemies.h"
#include "battle/objects/entities/timed_effect.h"
#include "battle/objects/worlds/simulation_access.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/entity/entity_base.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_component.h"
#include "platform/ecs/world.h"
#include "platform/host/log.h"
#include "platform/math/random.h"

namespace kestrune::battle {

namespace {

constexpr const char* kLaserFlare = "Assets/Res/HotRes/Weapons/Bullet/Boss_Laser/Boss_Laser_flare_blue";
constexpr const char* kLaserMuzzle = "Assets/Res/HotRes/Weapons/Bullet/Boss_Laser/Boss_Laser_muzzle_blue";
constexpr const char* kBoltMuzzle = "Assets/Res/HotRes/Weapons/Bullet/Boss_Bolt/Bolt_impulse_muzzle_001";
constexpr glm::vec3 kAimPoint{0, 5, -100};
constexpr glm::vec3 kLaserReach{0, 0, -500};

EntityBase* Effect(const char* path, const char* group, float life, glm::vec3 at) {
  EntityBase* e = TimedEffect::Create(path, group, life);
  if (e) e->SetPosition(at);
  return e;
}

// Entities are held by id and looked up at each use, since one may have been removed in the
// meantime; then nothing happens.
void MoveTo(uint64_t id, glm::vec3 at) {
  if (EntityBase* e = id ? EntityExtension::GetEntity(id) : nullptr) e->SetPosition(at);
}

// Takes the id by reference and zeroes it, so a second call does nothing.
void Remove(uint64_t& id) {
  if (id) EventMgr::Dispatch(EventDefine::RemoveEntity, id);
  id = 0;
}

IBeamBullet* Beam(uint64_t id) {
  return id ? dynamic_cast<IBeamBullet*>(EntityExtension::GetEntity(id)) : nullptr;
}

// Sets the component that halts or frees an enemy, if the entity is still there.
template <class Move, class F>
void EditMove(ecs::Entity entity, F&& edit) {
  ecs::World* w = SimulationWorld();
  Move* m = w ? w->TryGet<Move>(entity) : nullptr;
  if (m) edit(*m);
}

}  // namespace

void BossAttackBase::Init() {
  transform = nullptr;
  ReadRow();
  // Spreads the cool time by a fifth either way, so bosses of one kind do not fire together: a row
  // value of 5 gives 4 to 6. ReadRow must come first.
  CoolTime = math::SharedRandom().Range(0.8f * RowCoolTime, 1.2f * RowCoolTime);
  FireType = 0;
  CurAttackTime = 0;
  CurFireTime = 0;
  EcsEntity = ecs::Entity::Null();
  laserBullet = hitEffect = MuzzleEffect = 0;
  Attack = 0;
  Timer_1002 = -1;
  bbulletDestroy = false;
}

void BossAttackBase::OnEntityInit() { transform = owner()->SceneNode(); }

void BossAttackBase::AddListener() {
  listen_ = std::make_unique<Scope>();
  Listen(*listen_, EventDefine::EntityHitPosition, this, &BossAttackBase::OnEntityHitPosition);
  owner()->ListenEvent(*listen_, EntityEvent::EntityRemove, [this] { OnEntityRemove(); });
  IsDestroyed = false;
}

void BossAttackBase::Unsubscribe() { listen_.reset(); }

void BossAttackBase::RemoveListener() {
  Unsubscribe();
  RemoveBullet();
}

void BossAttackBase::Clear() {
  // Comes before the resets below because removing the bullets still needs their ids and the
  // timer's.
  ComponentBase::Clear();  // runs RemoveListener
  IsDestroyed = false;
  transform = nullptr;
  laserBullet = hitEffect = MuzzleEffect = 0;
  EcsEntity = ecs::Entity::Null();
  Attack = 0;
  Timer_1002 = -1;
  bbulletDestroy = false;
}

void BossAttackBase::OnEntityRemove() {
  RemoveBullet();
  IsDestroyed = true;
}

// The row's offset is in the boss's own space, so it is turned with the boss before its position
// is added.
glm::vec3 BossAttackBase::MuzzlePoint() const {
  const EntityBase* self = owner();
  return self ? self->Position() + self->Rotation() * dummy : dummy;
}

void BossAttackBase::OnEntityHitPosition(uint64_t ownerId, glm::vec3 hit, uint8_t bDestroy) {
  // The event reaches every listening boss, so hits of other owners are dropped here.
  if (!owner() || ownerId != owner()->Id || !transform || EcsEntity.IsNull()) return;
  if (bDestroy == 1) {
    // Only noted here; the next Update ends the attack, outside the event dispatch.
    bbulletDestroy = true;
    return;
  }
  IBeamBullet* beam = Beam(laserBullet);
  if (!hitEffect || !beam) return;
  MoveTo(hitEffect, hit);
  beam->SetTarget(MuzzlePoint(), hit);
  MoveTo(MuzzleEffect, MuzzlePoint());
}

void BossAttackBase::Update(float dt) {
  if (!transform || EcsEntity.IsNull()) return;
  if (bbulletDestroy) {
    bbulletDestroy = false;
    AttackEnd();
  }
  if (IsDestroyed) return;
  CurAttackTime += dt;
  // The cool time keeps counting out of range, so a boss that has waited long enough fires on the
  // first frame in range. It restarts when an attack begins, not when it ends.
  if (CurAttackTime >= CoolTime && InRange()) {
    CurAttackTime = 0;
    Fire();
  }
  // Zero means no attack is timed. The -100 of type 255 is below zero, so this countdown never
  // ends that halt.
  if (CurFireTime > 0) {
    CurFireTime -= dt;
    if (CurFireTime <= 0) {
      CurFireTime = 0;
      AttackEnd();
    }
  }
}

void BossAttackBase::Fire() {
  // Blocks further attacks once type 255 has set its mark.
  if (CurFireTime <= -100) return;
  FireType = AttackType;
  if (FireType == 0) return;
  // Halts before the type is examined, so a type without a branch below also stops the boss, but
  // sets no fire time that would free it.
  SetMove(false);
  if (FireType == 101)
    Fire_1001();
  else if (FireType == 102)
    Fire_1002();
  else if (FireType == 255)
    CurFireTime = -100;
}

void BossAttackBase::Fire_1001() {
  CurFireTime = 3;
  // This command is the shot in the simulation; the entities made below only show it.
  Fire_ECS(owner()->Rotation());
  glm::vec3 muzzle = MuzzlePoint();
  if (EntityBase* bullet = EntityExtension::CreateBullet(BulletType)) {
    if (auto* beam = dynamic_cast<IBeamBullet*>(bullet)) {
      laserBullet = bullet->Id;
      bullet->SetLocalPosition(glm::vec3(0));
      bullet->SetLocalRotation(glm::quat(1, 0, 0, 0));
      // Until the first hit report arrives, the beam runs its full reach along -z, whichever way
      // the boss is turned.
      beam->SetTarget(muzzle, muzzle + kLaserReach);
    } else {
      // A bullet that is not a beam cannot be steered, so it is removed at once and laserBullet
      // stays 0.
      EventMgr::Dispatch(EventDefine::RemoveEntity, bullet->Id);
    }
  }
  // The long life keeps the effect in place until RemovelaserBullet takes it away by id.
  if (EntityBase* e = Effect(kLaserFlare, "Boss_Laser_flare_blue", 90000, muzzle + kLaserReach))
    hitEffect = e->Id;
  if (EntityBase* e = Effect(kLaserMuzzle, "Boss_Laser_muzzle_blue", 90000, muzzle)) MuzzleEffect = e->Id;
}

void BossAttackBase::Fire_1002() {
  // Set before the timer check, so the attack still ends and frees the boss when there is no
  // timer.
  CurFireTime = 2;
  if (!GameApp::Installed().timer) return;
  Timer_1002 = GameApp::Timer().AddRepeatedTimer(scope(), 600, 3, [this] { Fire_1002_Loop(); });
}

void BossAttackBase::Fire_1002_Loop() {
  if (!owner()) return;
  glm::vec3 p = MuzzlePoint();
  // Each bolt aims from the current muzzle at one fixed point, while the flash below follows the
  // boss's own rotation.
  Fire_ECS(glm::quatLookAtLH(glm::normalize(kAimPoint - p), glm::vec3(0, 1, 0)));
  if (EntityBase* flash = Effect(kBoltMuzzle, "Bolt_impulse_muzzle_001", 0.2f, p)) {
    MuzzleEffect = flash->Id;
    flash->SetRotation(owner()->Rotation());
    flash->SetLocalScale(3);
  }
}

void BossAttackBase::Fire_ECS(const glm::quat& rotation) {
  auto& fire = CommandHelp::Instance().Acquire<ctoe_Fire>();
  fire.BulletId = BulletType;
  fire.Position = MuzzlePoint();
  fire.Rotation = rotation;
  fire.AttackerId = owner()->Id;
  fire.IsControlled = false;
  // The attack value is the one taken from the spawn command along with the entity.
  fire.Attack = Attack;
  fire.CriticalStrike = 5;
  CommandHelp::Instance().CToECommand(fire);
}

void BossAttackBase::DestoryDotsBullet() {
  auto& destroy = CommandHelp::Instance().Acquire<ctoe_DestroyBullet>();
  destroy.BulletType = kLaserBullet;
  destroy.AttackerId = owner() ? owner()->Id : 0;
  CommandHelp::Instance().CToECommand(destroy);
}

// The flare and the glare go with the beam, also when no beam could be made.
void BossAttackBase::RemovelaserBullet() {
  Remove(laserBullet);
  Remove(hitEffect);
  Remove(MuzzleEffect);
}

// Cleans up by the type last fired. It is reached from the end of an attack, from the entity's
// removal and from listener removal, so it has to bear repeated calls; the zeroed ids and the -1
// timer see to that.
void BossAttackBase::RemoveBullet() {
  if (FireType == 101) {
    RemovelaserBullet();
    if (owner()) DestoryDotsBullet();
  } else if (FireType == 102) {
    // The timer may have finished its three runs already, so it is cancelled only if it still
    // exists.
    if (Timer_1002 >= 0 && GameApp::Installed().timer && GameApp::Timer().IsExistTimer(Timer_1002))
      GameApp::Timer().CancelTimer(Timer_1002);
    Timer_1002 = -1;
  }
}

// --- wave bosses ---

void BossAttackComp::ReadRow() {
  const cfg::EnemyData& row = GameApp::Config().Tables().TbEnemyData().Get(owner()->ConfigId);
  BulletType = row.BulletType;
  AttackType = row.AttackType;
  RowCoolTime = row.CoolTime;
  Range = row.Range;
  dummy = row.AttackDummy;
}

// Until this is called the null entity keeps Update and the hit handler idle.
void BossAttackComp::SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave) {
  EcsEntity = entity;
  Attack = cSpawnWave.SpawnWaveComp.AttackComp.Attack;
}

// Only depth counts: a boss at any x is in range once its z has come down to Range.
bool BossAttackComp::InRange() const { return owner()->Position().z <= static_cast<float>(Range); }

// Halting adds 100 to the group type and freeing takes it off, so the old group survives: 3
// becomes 103 and then 3 again. The checks keep a repeated call from shifting it twice.
void BossAttackComp::SetMove(bool bmove) {
  EditMove<EnemyMoveComp>(EcsEntity, [bmove](EnemyMoveComp& m) {
    if (!bmove && m.GroupType < 100) m.GroupType = static_cast<uint8_t>(m.GroupType + 100);
    if (bmove && m.GroupType >= 100) m.GroupType = static_cast<uint8_t>(m.GroupType - 100);
  });
}

void BossAttackComp::FireStop() {
  // A random share of the range decides whether the boss goes on. With a range of 50 and a draw of
  // 0.8 it advances only while its z is above 40; nearer than that it stays halted and attacks
  // from there.
  float r = math::SharedRandom().Range(0.6f, 1.0f);
  if (owner()->Position().z > r * static_cast<float>(Range) || FireType == 0) SetMove(true);
  RemoveBullet();
}

// --- relic bosses ---

void RelicBossAttackComp::ReadRow() {
  const cfg::BoidEnemyData& row = GameApp::Config().Tables().TbBoidEnemyData().Get(owner()->ConfigId);
  BulletType = row.BulletType;
  AttackType = row.AttackType;
  RowCoolTime = row.CoolTime;
  Range = row.Range;
  dummy = row.AttackDummy;
}

void RelicBossAttackComp::SetRelicECSEntity(ecs::Entity entity, const ctoe_RelicSpawnWave& cSpawnWave) {
  EcsEntity = entity;
  Attack = cSpawnWave.SpawnRelicComp.AttackComp.Attack;
}

// Without a hook or a craft position there is no target, so the boss is out of range and holds its
// fire.
bool RelicBossAttackComp::CheckRange() const {
  std::optional<glm::vec3> craft = CraftPosition ? CraftPosition() : std::nullopt;
  return craft && glm::distance(owner()->Position(), *craft) < static_cast<float>(Range);
}

// Here halted is 1 and moving is 0. A type of 2 or more is not halted.
void RelicBossAttackComp::SetMove(bool bmove) {
  log::Info("SetMove={}", bmove ? "True" : "False");
  EditMove<RelicEnemyMoveComp>(EcsEntity, [bmove](RelicEnemyMoveComp& m) {
    if (!bmove && m.MoveType < 2) m.MoveType = 1;
    if (bmove && m.MoveType >= 0) m.MoveType = 0;
  });
}

// Unlike a wave boss, it is freed at any distance, so it can keep following the craft.
void RelicBossAttackComp::AttackEnd() {
  SetMove(true);
  RemoveBullet();
}

}  // namespace kestrune::battle
