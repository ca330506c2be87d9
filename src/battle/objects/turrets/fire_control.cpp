/*
 * Locks, turns and fires through shared state that a derived control's Update drives.
 * StartLockTarget posts a command to the simulation, and the answer comes back as an event that
 * fills EntityTargets and raises bTarget; the handlers drop answers for other turret ids.
 * RotationTarget copies the target's position into TargetPosition, which the range and angle
 * checks read. While IsControlled is set, a reticle or relic supplies TargetPosition, no lock is
 * requested and both checks pass. Shots are filled by NewFire and sent by Post.
 */
#include "battle/objects/turrets/fire_control.h"

#include "battle/bridge/command_help.h"
#include "battle/bridge/commands.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/links.h"
#include "battle/objects/entities/turret_base.h"
#include "battle/objects/turrets/turret_parts.h"
#include "battle/objects/worlds/simulation_access.h"
#include "core/app/game_app.h"
#include "core/entity/entity_base.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "model/items/turret_item_info.h"
#include "platform/ecs/transform.h"
#include "platform/ecs/world.h"
#include "platform/math/random.h"

namespace kestrune::battle {

namespace {
// Lock commands carry the bare Range() while CheckDistance adds this slack, so a target locked at
// the edge is kept a little longer: with range 100 it is let go beyond 110.
constexpr float kRangeSlack = 10;
constexpr int kSmallBossAbove = 1400;  // bosses above this config id are small
constexpr float kSmallBossSpread = 8, kBossSpread = 30;
}  // namespace

void TurretPropertyComp::SetInfo(std::shared_ptr<ItemInfoBase> info) {
  CompPropertyBase::SetInfo(info);
  info_ = std::dynamic_pointer_cast<TurretItemInfo>(info);
}

void TurretPropertyComp::Clear() {
  CompPropertyBase::Clear();
  info_.reset();
}

ecs::Entity ToEntity(EntityRef ref) { return {uint32_t(ref.index), uint32_t(ref.version)}; }

void CD_TurretBase::Init() {
  enabled = true;
  IsRelicControlled = false;
  PropertyComp = dynamic_cast<TurretPropertyComp*>(owner()->PropertyComp);
  transform = nullptr;
  isFiring = IsControlled = bTarget = false;
  // A derived Init that wants its own interval to count here must set IntervalTime before calling
  // this one, as CD_TurretMissile does.
  FireTime = IntervalTime;
  TargetPosition = glm::vec3(0);
  transEmitters.clear();
  EntityTargets.clear();
}

void CD_TurretBase::OnEntityInit() {
  scene::Node* root = owner()->SceneNode();
  transform = root;
  if (!root) return;
  TransYaw = root->FindDeep("Yaw");
  TransPitch = root->FindDeep("Pitch");
  transEmitters = FindEmitters(TransPitch.get());
  for (scene::Node* part : {TransYaw.get(), TransPitch.get()})
    if (part) part->rotation = glm::quat(1, 0, 0, 0);
  YawStartRotation = PitchStartRotation = glm::quat(1, 0, 0, 0);
}

void CD_TurretBase::AddListener() {
  Listen(scope(), EventDefine::TurretLock_Multi, this, &CD_TurretBase::OnTurretLock_Multi);
  Listen(scope(), EventDefine::TurretLock_Single, this, &CD_TurretBase::OnTurretLock_Single);
  Listen(scope(), EventDefine::EntityDead, this, &CD_TurretBase::OnEnemyDead);
  owner()->ListenEvent(scope(), EntityEvent::RecticleTurret, [this](bool on) { OnRecticleTurret(on); });
  owner()->ListenEvent(scope(), EntityEvent::RecticlePosition,
                       [this](EntityRef e, glm::vec3 p) { OnRecticlePosition(e, p); });
  owner()->ListenEvent(scope(), EntityEvent::TurretEnable, [this](bool on) { OnEnable(on); });
}

void CD_TurretBase::Update(float) {
  if (!IsRelicControlled) return;
  // Raised again on each relic-controlled update because some kinds drop bTarget after a shot. The
  // emptied list keeps a late lock answer from giving those shots an entity.
  bTarget = true;
  EntityTargets.clear();
  if (CraftLockPoint) TargetPosition = CraftLockPoint();
}

void CD_TurretBase::Clear() {
  // Back to a new control's state: the pool hands this one to the next turret of its kind, whose
  // first lock and shot must not wait on this one's timers.
  ComponentBase::Clear();
  PropertyComp = nullptr;
  animator = {};
  transform = TransYaw = TransPitch = nullptr;
  isFiring = IsControlled = IsRelicControlled = bTarget = false;
  LockTime = IntervalTime = FireTime = 0;
  Limits = {};
  YawStartRotation = PitchStartRotation = glm::quat(1, 0, 0, 0);
  LockKind = eTurretLock::Nearest;
  TargetPosition = glm::vec3(0);
  transEmitters.clear();
  EntityTargets.clear();
}

void CD_TurretBase::SetRelicControlled(bool on) {
  // OnRecticleTurret lowers bTarget, so it has to run before the assignment that sets the flag to
  // `on`.
  OnRecticleTurret(on);
  IsRelicControlled = IsControlled = bTarget = on;
  EntityTargets.clear();
}

void CD_TurretBase::OnEnable(bool enable) { enabled = enable; }

void CD_TurretBase::OnEnemyDead(EntityRef entity, bool, glm::vec3, int32_t, float) {
  ecs::Entity dead = ToEntity(entity);
  std::erase(EntityTargets, dead);
  if (EntityTargets.empty() && !IsRelicControlled) bTarget = false;
}

void CD_TurretBase::FireStart() {
  // A repeated call must not refill FireTime, or it would bring the next shot forward. The full
  // interval set below lets FireEvery, when given IntervalTime, fire on its first call.
  if (isFiring) return;
  isFiring = true;
  FireTime = IntervalTime;
}

void CD_TurretBase::FireStop() {
  if (!isFiring) return;
  isFiring = false;
  FireTime = 0;
  bTarget = false;
}

void CD_TurretBase::StartLockTarget(glm::vec3 position, int row, uint8_t lockType, int lockNum) {
  if (IsControlled) return;
  // The old target goes before lockType is checked, so an unknown type leaves the turret with no
  // target and no request sent. The lock handlers raise bTarget again when an answer names an
  // entity.
  bTarget = false;
  EntityTargets.clear();
  if (lockType > 1) return;
  auto& queue = CommandHelp::Instance();
  if (lockNum != 1) {
    auto& c = queue.Acquire<ctoe_TurretLock_Multi>();
    c.TurretLockComp = {owner()->Id, 0, uint8_t(row), position, Range(), lockNum};
    return queue.CToECommand(c);
  }
  Single_TurretLockComp lock{owner()->Id, uint8_t(row), position, Range(), ecs::Entity::Null()};
  if (lockType == uint8_t(eTurretLock::Nearest)) {
    auto& c = queue.Acquire<ctoe_TurretLock_Single>();
    c.TurretLockComp = lock;
    queue.CToECommand(c);
  } else {
    auto& c = queue.Acquire<ctoe_Single_EnemyEliteLock>();
    static_cast<Single_TurretLockComp&>(c.EnemyEliteLockComp) = lock;
    queue.CToECommand(c);
  }
}

void CD_TurretBase::LockRequest() {
  auto* turret = dynamic_cast<TurretBase*>(owner());
  StartLockTarget(owner()->Position(), turret ? turret->Location.y : 0, uint8_t(LockKind), 1);
}

void CD_TurretBase::SeekTarget(float dt) {
  // The call is virtual: the base version zeroes FireTime, while the gun's keeps it so that
  // cooling goes on during the search. From LockTime 0, a cool time of 0.5 and steps of 0.125 send
  // the request on the fourth call.
  FireStop();
  LockTime += dt;
  if (LockTime >= CoolTime()) {
    LockRequest();
    LockTime = 0;
  }
}

void CD_TurretBase::TrackTarget(float dt) {
  // Turning comes first because it refreshes TargetPosition, which both checks read. The angle
  // matters only for starting: once firing, a target that slips out of line is still fired on, and
  // distance alone ends it here.
  RotationTarget(dt);
  if (!CheckDistance()) {
    bTarget = false;
    FireStop();
  } else if (!isFiring && CheckAngle(1)) {
    FireStart();
  }
}

void CD_TurretBase::FireEvery(float interval, float dt) {
  FireTime += dt;
  if (FireTime >= interval) {
    // Subtracting keeps the overshoot: an interval of 0.1 and a FireTime of 0.13 leave 0.03
    // towards the next shot. One call fires at most once.
    FireTime -= interval;
    Fire();
  }
}

void CD_TurretBase::OnTurretLock_Multi(uint64_t turretId, std::vector<EntityRef> targets) {
  if (turretId != owner()->Id) return;
  EntityTargets.clear();
  for (EntityRef t : targets)
    if (ecs::Entity e = ToEntity(t)) EntityTargets.push_back(e);
  bTarget = !EntityTargets.empty();
}

void CD_TurretBase::OnTurretLock_Single(uint64_t turretId, EntityRef target) {
  if (turretId != owner()->Id) return;
  EntityTargets.clear();
  if (ecs::Entity e = ToEntity(target)) EntityTargets.push_back(e);
  bTarget = !EntityTargets.empty();
}

// Tests the front entity only. When that entity has gone, bTarget stays as it was, so callers must
// heed the result and not bTarget alone.
bool CD_TurretBase::CheckEcsEntity() {
  if (EntityTargets.empty()) {
    bTarget = false;
    return false;
  }
  ecs::World* w = SimulationWorld();
  return w && w->Exists(EntityTargets.front());
}

// For a boss each uncontrolled call picks a new random point on a sphere around it, so successive
// shots spread: config id 1401 gets radius 8, while id 1400 or a missing EnemyComp gets 30.
// Without a pose the last TargetPosition is returned.
glm::vec3 CD_TurretBase::GetTargetPosition() {
  if (IsControlled || EntityTargets.empty()) return TargetPosition;
  ecs::World* w = SimulationWorld();
  ecs::Entity target = EntityTargets.front();
  auto* pose = w ? w->TryGet<ecs::LocalToWorld>(target) : nullptr;
  if (!pose) return TargetPosition;
  if (!w->TryGet<EnemyBossComp>(target)) return pose->position;
  auto* enemy = w->TryGet<EnemyComp>(target);
  float radius = enemy && enemy->ConfigId > kSmallBossAbove ? kSmallBossSpread : kBossSpread;
  return pose->position + math::SharedRandom().OnUnitSphere() * radius;
}

void CD_TurretBase::RotationTarget(float dt) {
  glm::vec3 p = TargetPosition;
  if (!IsControlled) {
    if (!bTarget || EntityTargets.empty()) return;
    ecs::World* w = SimulationWorld();
    auto* pose =
        w && w->Exists(EntityTargets.front()) ? w->TryGet<ecs::LocalToWorld>(EntityTargets.front()) : nullptr;
    if (!pose) return;
    p = TargetPosition = pose->position;
  }
  TurnParts(TransYaw.get(), TransPitch.get(), YawStartRotation, PitchStartRotation, Limits, p, dt);
}

bool CD_TurretBase::CheckDistance() {
  if (IsControlled) return true;
  // Height is left out: a target at offset (30, 80, 40) counts as 50 away.
  glm::vec2 d =
      glm::vec2(TargetPosition.x, TargetPosition.z) - glm::vec2(owner()->Position().x, owner()->Position().z);
  return glm::length(d) <= Range() + kRangeSlack;
}

bool CD_TurretBase::CheckAngle(float scale) {
  if (IsControlled) return true;
  scene::Node* muzzle = Emitter();
  if (!muzzle || !TransPitch) return false;
  // TrackTarget asks with scale 1 before firing, giving a limit of 2; the missile control asks
  // with 5 while firing, giving 15.
  return AimedWithin(*TransPitch, *muzzle, TargetPosition, (isFiring ? 3 : 2) * scale);
}

void CD_TurretBase::OnRecticleTurret(bool controlled) {
  IsControlled = controlled;
  // Lowered both ways: taking over waits for an aim point, and handing back needs a new lock.
  bTarget = false;
}

void CD_TurretBase::OnRecticlePosition(EntityRef entity, glm::vec3 point) {
  if (!IsControlled) return;
  bTarget = true;
  EntityTargets.clear();
  if (ecs::Entity e = ToEntity(entity)) EntityTargets.push_back(e);
  TargetPosition = point;
}

TurretItemInfo* CD_TurretBase::Item() const { return PropertyComp ? PropertyComp->Info() : nullptr; }
float CD_TurretBase::CoolTime() const { return Item() ? Item()->m_CoolTime.FinalVal() : 1.f; }
float CD_TurretBase::Range() const { return Item() ? Item()->m_Range.FinalVal() : 0.f; }

scene::Node* CD_TurretBase::Emitter(size_t i) const {
  return i < transEmitters.size() ? transEmitters[i].get() : nullptr;
}

// The caller adds the target and blast fields before Post. Without an item or a muzzle the fields
// concerned keep what Acquire gave, which is why the Fire methods test Emitter() first.
ctoe_Fire& CD_TurretBase::NewFire(size_t k) {
  auto& c = CommandHelp::Instance().Acquire<ctoe_Fire>();
  TurretItemInfo* item = Item();
  c.tItemInfo = item;
  c.AttackerId = owner()->Id;
  c.IsControlled = IsControlled;
  if (item) {
    c.BulletId = item->m_TurretData().BulletId;
    c.LocationIndex = item->LocationIndex();
    c.Attack = item->GetAttack(IsControlled);
    c.CriticalStrike = item->m_CriticalStrike.FinalVal();
    c.SigilByte = item->m_SigilByte;
  }
  if (scene::Node* muzzle = Emitter(k)) {
    c.Position = muzzle->WorldPosition();
    c.Rotation = muzzle->WorldRotation();
  }
  return c;
}

void CD_TurretBase::Post(ctoe_Fire& fire) { CommandHelp::Instance().CToECommand(fire); }

void CD_TurretBase::CountShot() {
  TurretItemInfo* item = Item();
  if (!item || !GameApp::Installed().models) return;
  GameApp::Models().statistics.Fire(item->LocationIndex(), item->strLocation(), item->DataId(),
                                    item->Quality());
}

void CD_TurretBase::CountBullet() {
  TurretItemInfo* item = Item();
  if (item && GameApp::Installed().models) GameApp::Models().statistics.Bullet(item->LocationIndex());
}

bool CD_TurretBase::FineEffects() {
  return GameApp::Installed().models && GameApp::Models().setting.ArchSetting().bgrapquality();
}

void CD_TurretBase::TakeAnimator() {
  animator = FindAnimator(owner()->SceneNode());
  Animate(false);
}

void CD_TurretBase::Animate(bool on) { animator.SetEnabled(on); }

}  // namespace kestrune::battle
