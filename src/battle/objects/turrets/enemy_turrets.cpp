/*
 * Drives the enemy turrets: builds them from config rows, picks a player target, turns toward it
 * and posts fire commands. The base control holds target choice, turning and command filling,
 * while the gun and the launcher each have their own Update that decides when these run. TargetId
 * ties the steps together: 0 means no target, which stops turning and firing. Kinds must be
 * registered before CreateEnemyTurret can build them, and a turret's stats arrive through its
 * property component.
 */
#include "battle/objects/turrets/enemy_turrets.h"

#include <cmath>

#include "battle/bridge/command_help.h"
#include "battle/bridge/commands.h"
#include "battle/objects/turrets/turret_parts.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/tools_utils.h"
#include "model/hub/game_model.h"
#include "model/items/small_items.h"
#include "platform/math/random.h"
#include "services/sound/sound_def.h"

namespace kestrune::battle {

namespace {
constexpr glm::vec3 kStationAim{0, 5, -100};
constexpr int kStationSlot = 8, kShipSlots = 8;
constexpr int kLauncherEmitters = 6;
constexpr float kLauncherTilt = -45;

template <class T>
void RegisterEnTurret(int type) {
  EntityExtension::RegisterKind(eEntityKind::EnTurret, type, [](int64_t) -> std::unique_ptr<EntityBase> {
    return EntityExtension::Take<T>();
  });
}
}  // namespace

// Without the info Item() is null, so the control falls back to a cooldown of 1 and a range of 0.
void EnTurretPropertyComp::Clear() {
  CompPropertyBase::Clear();
  info_.reset();
}

void CD_EnTurretBase::Init() {
  TargetId = 0;
  LockTargetType = 0;
  enabled = true;
  PropertyComp = owner()->GetComponent<EnTurretPropertyComp>();
  transform = nullptr;
  isFiring = false;
  // Reads IntervalTime, so the derived controls set it before calling this.
  FireTime = IntervalTime;
  TargetPosition = glm::vec3(0);
  transEmitters.clear();
}

void CD_EnTurretBase::OnEntityInit() {
  scene::Node* root = owner()->SceneNode();
  transform = root;
  if (!root) return;
  TransYaw = root->FindDeep("Yaw");
  TransPitch = root->FindDeep("Pitch");
  // Emitters are looked for below the Pitch part, so they turn with it.
  transEmitters = FindEmitters(TransPitch.get());
  // Matches the identity start rotations that TurnParts measures the limits from.
  for (scene::Node* part : {TransYaw.get(), TransPitch.get()})
    if (part) part->rotation = glm::quat(1, 0, 0, 0);
}

void CD_EnTurretBase::AddListener() {
  Listen(scope(), EventDefine::EcS_ForceFieldDestroy, this, &CD_EnTurretBase::OnEnemyDead);
  owner()->ListenEvent(scope(), EntityEvent::TurretEnable, [this](bool on) { OnEnable(on); });
}

void CD_EnTurretBase::Clear() {
  // Back to a new control's state, for the next turret of its kind the pool hands it to.
  ComponentBase::Clear();
  PropertyComp = nullptr;
  animator = {};
  transform = TransYaw = TransPitch = nullptr;
  isFiring = false;
  LockTime = IntervalTime = FireTime = 0;
  Limits = kStartLimits;
  YawStartRotation = PitchStartRotation = glm::quat(1, 0, 0, 0);
  TargetPosition = glm::vec3(0);
  TargetId = 0;
  LockTargetType = 0;
  transEmitters.clear();
}

void CD_EnTurretBase::OnEnemyDead(uint64_t id) {
  if (id == TargetId) TargetId = 0;
}

// Does nothing while already firing, so repeated calls do not reload the timer.
void CD_EnTurretBase::FireStart() {
  if (isFiring) return;
  isFiring = true;
  FireTime = IntervalTime;
}

// The target is dropped only when firing really ends; an idle turret that is still turning toward
// its target keeps it.
void CD_EnTurretBase::FireStop() {
  if (!isFiring) return;
  isFiring = false;
  FireTime = 0;
  TargetId = 0;
}

// Starts from no target, so a failed search also forgets the old one. The craft counts only within
// range. Among the force fields the nearest enabled one of slots 0 to 7 wins, whatever its
// distance.
void CD_EnTurretBase::StartLockTarget(glm::vec3 position, int lockType) {
  TargetId = 0;
  if (lockType == 1) {
    auto craft = CraftTarget ? CraftTarget() : std::nullopt;
    if (craft && glm::distance(position, craft->position) <= Range()) {
      TargetId = craft->id;
      TargetPosition = craft->position;
    }
    return;
  }
  if (lockType != 0 || !GameApp::Installed().models) return;
  const auto& states = GameApp::Models().runTime.ForceFieldStates;
  float best = 0;
  for (int i = 0; i < kShipSlots; ++i) {
    const ForceFieldState& s = states[size_t(i)];
    if (!s.IsEnable) continue;
    glm::vec3 d = s.Pos - position;
    float d2 = glm::dot(d, d);
    // The first enabled slot is taken without a comparison, so best needs no large start value;
    // squared distances give the same order without a root.
    if (TargetId == 0 || d2 < best) {
      best = d2;
      TargetId = s.ForceFieldId;
      TargetPosition = s.Pos;
    }
  }
  // Slot 8 is the fallback when no other field is enabled, and only once the turret's z is below
  // its range. With a range of 200, a turret at z 250 gets no target and one at z 150 does.
  if (TargetId != 0 || owner()->Position().z >= Range()) return;
  TargetId = states[kStationSlot].ForceFieldId;
  // Uses the turret's own x, so it aims straight down its lane.
  TargetPosition = {owner()->Position().x, kStationAim.y, kStationAim.z};
}

void CD_EnTurretBase::RotationTarget(float dt) {
  if (TargetId == 0) return;
  TurnParts(TransYaw.get(), TransPitch.get(), YawStartRotation, PitchStartRotation, Limits, TargetPosition,
            dt);
}

// Not a pure test: on success AimedWithin also turns the muzzle onto the target, and later shots
// take their rotation from it. The tolerance is 2 degrees before firing and 3 during it, so small
// movements do not flip the state.
bool CD_EnTurretBase::CheckAngle(float scale) {
  scene::Node* muzzle = Emitter();
  if (TargetId == 0 || !muzzle || !TransPitch) return false;
  return AimedWithin(*TransPitch, *muzzle, TargetPosition, (isFiring ? 3 : 2) * scale);
}

float CD_EnTurretBase::CoolTime() const { return Item() ? Item()->m_CoolTime.FinalVal() : 1.f; }
float CD_EnTurretBase::Range() const { return Item() ? Item()->m_Range.FinalVal() : 0.f; }
scene::Node* CD_EnTurretBase::Emitter(size_t i) const {
  // An index past the emitters found gives null, and NewFire then leaves the command's position
  // and rotation unset.
  return i < transEmitters.size() ? transEmitters[i].get() : nullptr;
}

ctoe_Fire& CD_EnTurretBase::NewFire(size_t k) {
  auto& c = CommandHelp::Instance().Acquire<ctoe_Fire>();
  c.AttackerId = owner()->Id;
  c.IsControlled = false;
  if (EnTurretItemInfo* item = Item()) {
    c.BulletId = item->m_TurretData().BulletId;
    c.Attack = int(item->m_Attack.FinalVal());
    c.CriticalStrike = item->m_CriticalStrike.FinalVal();
  }
  if (scene::Node* muzzle = Emitter(k)) {
    c.Position = muzzle->WorldPosition();
    c.Rotation = muzzle->WorldRotation();
  }
  return c;
}

// Gun: one aimed shot a target choice.

void CD_EnTurretGun::Init() {
  IntervalTime = 0.1f;
  CD_EnTurretBase::Init();
  // At 60 frames a second this allows 50 degrees a frame, so the gun is on its target almost at
  // once.
  Limits.yawSpeed = Limits.pitchSpeed = 3000;
  Limits.yaw = {-180, 180};
  Limits.pitch = {-180, 180};
  // Starting from 0 makes the first target choice wait a full cooldown.
  LockTime = FireTime = 0;
}

void CD_EnTurretGun::OnEntityInit() {
  CD_EnTurretBase::OnEntityInit();
  animator = FindAnimator(owner()->SceneNode());
  animator.SetEnabled(false);
}

void CD_EnTurretGun::Clear() {
  CD_EnTurretBase::Clear();
  FireStop();
}

void CD_EnTurretGun::FireStart() {
  CD_EnTurretBase::FireStart();
  animator.SetEnabled(true);
  // Loaded with the whole cooldown, so the Update that starts firing also shoots.
  FireTime = CoolTime();
}

void CD_EnTurretGun::FireStop() {
  CD_EnTurretBase::FireStop();
  animator.SetEnabled(false);
}

void CD_EnTurretGun::Update(float dt) {
  if (!transform) return;
  // Limits the gun to one shot per choice. In the frame after a shot the gun is still aimed, so
  // FireStop ends firing and clears TargetId, and nothing more happens until LockTime reaches the
  // cooldown again. On an idle gun this keeps the target.
  if (TargetId == 0 || CheckAngle(1)) FireStop();
  LockTime += dt;
  if (LockTime >= CoolTime()) {
    StartLockTarget(owner()->Position(), LockTargetType);
    LockTime = 0;
  }
  RotationTarget(dt);
  if (TargetId != 0 && !isFiring && CheckAngle(1)) FireStart();
  if (!isFiring) return;
  FireTime += dt;
  if (FireTime >= CoolTime()) {
    FireTime -= CoolTime();
    Fire();
  }
}

void CD_EnTurretGun::Fire() {
  scene::Node* muzzle = Emitter();
  if (!muzzle || !Item()) return;
  int n = int(Item()->m_TurretData().Param1.x);
  math::Random& r = math::SharedRandom();
  // The spread grows with the count: 5 bullets give up to 2 degrees either way on each axis.
  float range = float(n) / 2.5f;
  for (int i = 0; i < n; ++i) {
    ctoe_Fire& c = NewFire(0);
    c.TargetEntity = ecs::Entity::Null();
    if (i == 0) {
      glm::vec3 d = TargetPosition - muzzle->WorldPosition();
      // The first bullet goes exactly at the target. If the muzzle is practically on it there is
      // no direction to normalize, and the muzzle's rotation from NewFire stays.
      if (glm::dot(d, d) > 1e-10f) c.Rotation = glm::quatLookAtLH(glm::normalize(d), glm::vec3(0, 1, 0));
    } else {
      float a = r.Range(-range, range), b = r.Range(-range, range), e = r.Range(-range, range);
      c.Rotation = muzzle->WorldRotation() * glm::angleAxis(glm::radians(a), glm::vec3(1, 0, 0)) *
                   glm::angleAxis(glm::radians(b), glm::vec3(0, 1, 0)) *
                   glm::angleAxis(glm::radians(e), glm::vec3(0, 0, 1));
    }
    CommandHelp::Instance().CToECommand(c);
  }
  PlayWeaponSound(eSoundWeaponType::Gun, SoundDef::wRapidGun);
}

// Missile launcher: salvoes of two, turning only about its yaw.

void CD_EnTurretMissile::Init() {
  IntervalTime = 0.1f;
  CD_EnTurretBase::Init();
  LaunchNum = 2;
  Limits.yawSpeed = Limits.pitchSpeed = 3000;
  Limits.yaw = {-60, 60};
  EmitterNum = 2;
  CurEmitterIndex = 0;
}

void CD_EnTurretMissile::OnEntityInit() {
  CD_EnTurretBase::OnEntityInit();
  // Replaces the default of 2 when the stats are already there.
  if (Item()) EmitterNum = int(Item()->m_TurretData().Param1.x);
  // Must follow the base call, which resets the part. The tilt then holds, as RotationTarget turns
  // the yaw only.
  if (TransPitch)
    TransPitch->SetWorldRotation(glm::angleAxis(glm::radians(kLauncherTilt), glm::vec3(1, 0, 0)));
}

void CD_EnTurretMissile::FireStart() {
  isFiring = true;
  FireTime = 0;
}

void CD_EnTurretMissile::RotationTarget(float dt) {
  if (TargetId == 0 || !TransYaw) return;
  TurnParts(TransYaw.get(), nullptr, YawStartRotation, PitchStartRotation, Limits, TargetPosition, dt, false);
}

// Once the cooldown is over, a salvo leaves every IntervalTime until EmitterNum / 2 are gone. With
// 6 emitters that is three salvoes, and the fourth pass stops. Without a target it stays in the
// firing state and searches again each interval. Fewer than 2 emitters give 0 salvoes, so it never
// fires.
void CD_EnTurretMissile::Update(float dt) {
  if (!transform) return;
  LockTime += dt;
  if (LockTime >= CoolTime()) {
    FireStart();
    CurEmitterIndex = 0;
    // A full interval lets the first search and salvo happen in this same frame.
    FireTime = IntervalTime;
  }
  if (!isFiring) return;
  FireTime += dt;
  if (FireTime >= IntervalTime) {
    // The cooldown restarts with each search, so the next volley counts from the last salvo and
    // not the first.
    LockTime = FireTime = 0;
    StartLockTarget(owner()->Position(), LockTargetType);
  }
  if (CurEmitterIndex >= EmitterNum / 2) {
    CD_EnTurretBase::FireStop();
    CurEmitterIndex = 0;
  }
  if (TargetId == 0) return;
  RotationTarget(dt);
  Fire();
  // Clearing the target makes each salvo wait for its own search; without this one would leave
  // every frame.
  TargetId = 0;
  ++CurEmitterIndex;
}

void CD_EnTurretMissile::Fire() {
  if (!Emitter() || !Item()) return;
  const glm::vec3& p = Item()->m_TurretData().Param1;
  for (int i = 0; i < LaunchNum; ++i) {
    // Pairs emitters half the set apart: with 6 of them the salvoes use 0 and 3, 1 and 4, then 2
    // and 5.
    size_t k = size_t((CurEmitterIndex + i * EmitterNum / LaunchNum) % kLauncherEmitters);
    ctoe_Fire& c = NewFire(k);
    c.ExplosionRange = int(p.y);
    c.MaxHurtNum = int(p.z);
    auto craft = LockTargetType == 1 && CraftTarget ? CraftTarget() : std::nullopt;
    c.TargetEntity = craft ? craft->entity : ecs::Entity::Null();
    c.TargetPosition = TargetPosition;
    CommandHelp::Instance().CToECommand(c);
  }
  PlayWeaponSound(eSoundWeaponType::Missile, SoundDef::wMissile);
}

// The objects.

void EnTurretBase::Init() {
  EntityBase::Init();
  if (const auto* row = GameApp::Config().Tables().TbEnTurretData().GetOrDefault(ConfigId)) {
    EntityGroup = ToolsUtils::GetLastName(row->Prefab);
    PrefabPath = std::string(GameDef::TurretPrefabPath) + row->Prefab;
  }
  // Added before the control, whose Init looks this component up.
  Property = AddComponent<EnTurretPropertyComp>();
  PropertyComp = Property;
  CompTurret = AddControl();
}

void EnTurretBase::OnInit(const std::any& user_data) {
  EntityBase::OnInit(user_data);
  EventMgr::Dispatch(EventDefine::TurretInitOK, false, Id);
}

void EnTurretBase::Clear() {
  EntityBase::Clear();
  CompTurret = nullptr;
  Property = nullptr;
}

EnTurretBase* CreateEnemyTurret(int configId, int enemyLv) {
  const auto* row = GameApp::Config().Tables().TbEnTurretData().GetOrDefault(configId);
  if (!row) return nullptr;
  auto object = EntityExtension::Take(eEntityKind::EnTurret, row->TurretId);
  if (!object) return nullptr;
  auto* turret = dynamic_cast<EnTurretBase*>(EntityExtension::SetEntity(std::move(object), configId));
  if (!turret) return nullptr;
  // Property is set in Init, so the stats can be handed over only once that has run; they are in
  // place before the turret is shown.
  EntityExtension::Ready(*turret);
  turret->Property->SetEnemyInfo(std::make_shared<EnTurretItemInfo>(*row, enemyLv));
  EntityExtension::Show(*turret);
  return turret;
}

// The numbers must equal the TurretId of the config rows, by which CreateEnemyTurret asks for a
// kind.
void RegisterEnemyTurrets() {
  RegisterEnTurret<EnTurretGun>(150);
  RegisterEnTurret<EnTurretMissile>(151);
}

}  // namespace kestrune::battle
