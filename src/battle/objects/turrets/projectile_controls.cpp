/*
 * Turns the target state of CD_TurretBase into projectile commands, in three rhythms. The gun
 * keeps FireTime cooling across targets and fires for as long as tracking leaves isFiring set. The
 * one-shot kinds drop bTarget after a shot, which sends the next update back to seeking. The salvo
 * kinds use LockTime to start a salvo and FireTime to space its lock requests, while
 * CurEmitterIndex counts launches up to Launches(). Init must run before OnEntityInit, which
 * replaces the default emitter counts with ones based on item quality.
 */
#include "battle/objects/turrets/projectile_controls.h"

#include <algorithm>
#include <cmath>

#include "battle/bridge/commands.h"
#include "battle/objects/bullets/bullets.h"
#include "battle/objects/turrets/turret_parts.h"
#include "core/entity/entity_base.h"
#include "model/items/turret_item_info.h"
#include "platform/math/random.h"
#include "services/sound/sound_def.h"

namespace kestrune::battle {

namespace {
constexpr float kMuzzleLife = 0.1f;
constexpr float kRelicScatter = 20;
constexpr float kFieldScatter = 40;
constexpr int kMissileEmitters = 12;

// Gives the identity when the points are closer than 0.00001, where normalizing would divide by
// almost nothing. Once the direction's y passes 0.999 either way, up switches to z, because the y
// axis would be nearly parallel to the view.
glm::quat LookFrom(glm::vec3 from, glm::vec3 to) {
  glm::vec3 d = to - from;
  if (glm::dot(d, d) < 1e-10f) return glm::quat(1, 0, 0, 0);
  d = glm::normalize(d);
  glm::vec3 up = std::abs(d.y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  return glm::quatLookAtLH(d, up);
}

}  // namespace

// Gun.

void CD_TurretGun::Init() {
  IntervalTime = 0.1f;
  CD_TurretBase::Init();
  Limits.yawSpeed = Limits.pitchSpeed = 3000;
  LockKind = eTurretLock::Nearest;
  LockTime = FireTime = 0;
}

void CD_TurretGun::OnEntityInit() {
  CD_TurretBase::OnEntityInit();
  TakeAnimator();
}

void CD_TurretGun::Clear() {
  CD_TurretBase::Clear();
  FireStop();
}

void CD_TurretGun::FireStart() {
  if (isFiring) return;
  isFiring = true;
  Animate(true);
}

// FireTime is left alone, so stopping never shortens the cooling. The animation goes off even when
// the gun is not firing, since reticle control turns it on without isFiring.
void CD_TurretGun::FireStop() {
  if (isFiring) {
    isFiring = false;
    bTarget = false;
  }
  Animate(false);
}

void CD_TurretGun::OnRecticleTurret(bool controlled) {
  CD_TurretBase::OnRecticleTurret(controlled);
  Animate(controlled);
}

void CD_TurretGun::Update(float dt) {
  CD_TurretBase::Update(dt);
  if (!transform) return;
  // The gun cools whether it has a target or not: a new target is fired on as soon as the
  // last shot has cooled, and never sooner.
  FireTime = isFiring ? FireTime + dt : std::min(FireTime + dt, CoolTime());
  if (IsControlled) {
    if (!bTarget) return;
    RotationTarget(dt);
  } else if (!bTarget || !CheckEcsEntity()) {
    // A target lost while firing is replaced at once; an empty sky is searched every cool time.
    if (isFiring) LockTime = CoolTime();
    // LockTime has to be raised before this call, because the FireStop inside SeekTarget clears
    // isFiring.
    return SeekTarget(dt);
  } else {
    TrackTarget(dt);
    if (!isFiring) return;
  }
  if (FireTime >= CoolTime()) {
    // While firing, the overshoot carries on: cool time 0.1 and FireTime 0.12 leave 0.02. Idle
    // time was capped at one cool time above, so five idle seconds store one shot, not fifty.
    FireTime -= CoolTime();
    Fire();
  }
}

void CD_TurretGun::Fire() {
  if (!Emitter()) return;
  CountShot();
  int n = Item() ? int(Item()->GetParam2(IsControlled)) : 1;
  for (int i = 0; i < n; ++i) {
    CountBullet();
    // The first round goes straight at TargetPosition and the rest scatter: n = 5 adds four
    // rounds, turned by up to 2 degrees about each of the muzzle's axes.
    FireCommand(i > 0, float(n) / 2.5f);
  }
  PlayWeaponSound(eSoundWeaponType::Gun, SoundDef::wRapidGun);
}

void CD_TurretGun::FireCommand(bool spread, float range) {
  ctoe_Fire& c = NewFire();
  scene::Node* muzzle = Emitter();
  c.TargetEntity = ecs::Entity::Null();
  if (!spread) {
    c.Rotation = LookFrom(muzzle->WorldPosition(), TargetPosition);
  } else {
    math::Random& r = math::SharedRandom();
    float a = r.Range(-range, range), b = r.Range(-range, range), d = r.Range(-range, range);
    c.Rotation = muzzle->WorldRotation() * glm::angleAxis(glm::radians(a), glm::vec3(1, 0, 0)) *
                 glm::angleAxis(glm::radians(b), glm::vec3(0, 1, 0)) *
                 glm::angleAxis(glm::radians(d), glm::vec3(0, 0, 1));
  }
  Post(c);
}

// One shot a lock.

void CD_OneShot::Update(float dt) {
  CD_TurretBase::Update(dt);
  if (!transform) return;
  if (IsControlled) {
    if (!bTarget) return;
    RotationTarget(dt);
    LockTime += dt;
    if (LockTime >= CoolTime()) {
      Fire();
      LockTime = 0;
    }
  } else if (bTarget && CheckEcsEntity()) {
    TrackTarget(dt);
    // TrackTarget may set isFiring in this same update. Fire then lowers bTarget, and SeekTarget
    // in the next update clears isFiring and resumes the LockTime count, so one lock yields one
    // shot.
    if (isFiring) Fire();
  } else {
    SeekTarget(dt);
  }
}

void CD_SoloGun::Init() {
  CD_TurretBase::Init();
  Limits.yawSpeed = Limits.pitchSpeed = 2000;
  LockKind = eTurretLock::Nearest;
}

void CD_SoloGun::OnEntityInit() {
  CD_TurretBase::OnEntityInit();
  TakeAnimator();
}

void CD_SoloGun::PostShot() {
  CountShot();
  CountBullet();
  FireTime = 0;
  ctoe_Fire& c = NewFire();
  c.TargetPosition = GetTargetPosition();
  if (TurretItemInfo* item = Item()) {
    c.ExplosionRange = int(item->GetParam1(IsControlled));
    c.MaxHurtNum = int(item->GetParam2(IsControlled));
  }
  Post(c);
  bTarget = false;
}

void CD_SoloGun::Fire() {
  if (!Emitter()) return;
  PostShot();
  PlayWeaponSound(eSoundWeaponType::SoloGun, SoundDef::wSoloGun);
}

void CD_GravitationalField::Init() {
  CD_TurretBase::Init();
  Limits.yawSpeed = Limits.pitchSpeed = 200;
  LockKind = eTurretLock::Nearest;
  MuzzleEffect = 0;
}

void CD_GravitationalField::Fire() {
  if (!Emitter()) return;
  PostShot();
  if (FineEffects()) {
    EffectBase* flash = CreateEffect(MuzzlePrefab, "seeker_bolt_muzzle", kMuzzleLife);
    MuzzleEffect = flash ? flash->Id : 0;
    PlaceAt(flash, Emitter());
  }
  PlayWeaponSound(eSoundWeaponType::Gravitational, SoundDef::wGravitationalField);
}

// Salvoes.

int CD_TurretMissile::Param1() const { return Item() ? int(Item()->GetParam1(IsControlled)) : 0; }
int CD_TurretMissile::Param2() const { return Item() ? int(Item()->GetParam2(IsControlled)) : 0; }
int CD_TurretMissile::Quality() const { return Item() ? Item()->Quality() : 0; }

void CD_TurretMissile::Init() {
  IntervalTime = 0.1f;
  CD_TurretBase::Init();
  Limits.yawSpeed = Limits.pitchSpeed = 2000;
  LockKind = eTurretLock::EliteFirst;
  LaunchNum = 2;
  EmitterNum = 2;
  CurEmitterIndex = 0;
  bLookTarget = true;
}

void CD_TurretMissile::OnEntityInit() {
  CD_TurretBase::OnEntityInit();
  // Quality 0 gives 2 emitters, 3 gives 8, and 5 or more gives 12, matching kMissileEmitters. With
  // LaunchNum at 2 that makes one to six launches a salvo.
  EmitterNum = 2 + 2 * std::min(Quality(), 5);
}

void CD_TurretMissile::FireStart() {
  isFiring = true;
  FireTime = 0;
}

void CD_TurretMissile::Update(float dt) {
  CD_TurretBase::Update(dt);
  if (!transform) return;
  if (IsControlled && bTarget && bLookTarget) RotationTarget(dt);
  LockTime += dt;
  if (LockTime >= CoolTime()) {
    FireStart();
    CurEmitterIndex = 0;
    bTarget = false;
    // Must follow FireStart, which zeroes FireTime; the full interval makes the first lock request
    // go out in this update.
    FireTime = IntervalTime;
  }
  if (!isFiring) return;
  FireTime += dt;
  if (FireTime >= IntervalTime) {
    // LockTime restarts with each request, so the cool time is counted from the salvo's last
    // request and not from its start.
    LockTime = FireTime = 0;
    LockRequest();
  }
  // Tested before bTarget so that nothing fires past the last launch. When Launches() is 0 the
  // salvo ends here at once.
  if (CurEmitterIndex >= Launches()) {
    CD_TurretBase::FireStop();
    CurEmitterIndex = 0;
  }
  if (!bTarget) return;
  if (bLookTarget) {
    RotationTarget(dt);
    if (!CheckAngle(5)) return;
  }
  Fire();
  bTarget = false;
  ++CurEmitterIndex;
}

void CD_TurretMissile::Fire() {
  if (!Emitter()) return;
  CountShot();
  for (int i = 0; i < LaunchNum; ++i) {
    CountBullet();
    // Steps through two halves of twelve emitters side by side: launch 0 uses 0 and 6, launch 1
    // uses 1 and 7, launch 5 uses 5 and 11.
    size_t k = size_t((6 * i + CurEmitterIndex) % kMissileEmitters);
    ctoe_Fire& c = NewFire(k);
    c.ExplosionRange = Param1();
    c.MaxHurtNum = Param2();
    // Uncontrolled, only the first missile is given the entity; under control each missile gets
    // it.
    bool first = !EntityTargets.empty() && (IsControlled || i == 0);
    c.TargetEntity = first ? EntityTargets.front() : ecs::Entity::Null();
    Post(c);
    if (FineEffects()) PlaceAt(CreateEffect(MuzzlePrefab, "solo_gun_muzzle", kMuzzleLife), Emitter(k));
  }
  PlayWeaponSound(eSoundWeaponType::Missile, SoundDef::wMissile);
}

void CD_Silo::Init() {
  CD_TurretMissile::Init();
  IntervalTime = FireTime = 1;
  bLookTarget = false;
  EmitterNum = 8;
  LaunchNum = 1;
}

void CD_Silo::OnEntityInit() {
  CD_TurretMissile::OnEntityInit();
  // Equal counts make Launches() 1, so the whole salvo leaves in one Fire: quality 2 sends five
  // rockets, from emitters 0 to 4.
  EmitterNum = LaunchNum = Quality() < 5 ? Quality() + 3 : 8;
}

void CD_Silo::Clear() {
  CD_TurretMissile::Clear();
  CD_TurretBase::FireStop();
}

void CD_Silo::Fire() {
  if (!Emitter()) return;
  CountShot();
  math::Random& r = math::SharedRandom();
  for (int i = 0; i < LaunchNum; ++i) {
    CountBullet();
    size_t k = size_t(CurEmitterIndex + i * EmitterNum / LaunchNum);
    glm::vec3 target = GetTargetPosition();
    if (i > 0) {
      glm::vec3 u = r.OnUnitSphere();
      // Relic scatter is flat and at most 20 from the aim point. Otherwise the offset is Param1()
      // long, the same figure that is sent as the explosion range.
      target +=
          IsRelicControlled ? glm::vec3(kRelicScatter * u.x, 0, kRelicScatter * u.z) : u * float(Param1());
    }
    ctoe_Fire& c = NewFire(k);
    c.TargetPosition = target;
    c.ExplosionRange = Param1();
    c.MaxHurtNum = Param2();
    Post(c);
    PlayWeaponSound(eSoundWeaponType::Rocket, SoundDef::wRocket);
  }
}

void CD_ElectricField::Init() {
  CD_TurretMissile::Init();
  LaunchNum = 1;
  bLookTarget = true;
  EmitterNum = 6;
}

void CD_ElectricField::OnEntityInit() {
  CD_TurretMissile::OnEntityInit();
  // LaunchNum stays 1, so in Fire k equals CurEmitterIndex: the first launch goes to the target
  // and later ones scatter. Quality 2 gives three launches, the last two up to 40 off.
  EmitterNum = Quality() < 5 ? Quality() + 1 : 6;
}

void CD_ElectricField::Fire() {
  if (!Emitter()) return;
  CountShot();
  math::Random& r = math::SharedRandom();
  for (int i = 0; i < LaunchNum; ++i) {
    CountBullet();
    size_t k = size_t(CurEmitterIndex + i * EmitterNum / LaunchNum);
    glm::vec3 target = GetTargetPosition();
    if (k != 0) {
      glm::vec3 v = r.InsideUnitSphere();
      target +=
          IsRelicControlled ? glm::vec3(kRelicScatter * v.x, 0, kRelicScatter * v.z) : kFieldScatter * v;
    }
    ctoe_Fire& c = NewFire(k);
    c.TargetPosition = target;
    c.ExplosionRange = Param1();
    c.MaxHurtNum = Param2();
    Post(c);
    PlaceAt(CreateEffect(MuzzlePrefab, "Electric_muzzle", kMuzzleLife), Emitter(k));
  }
  PlayWeaponSound(eSoundWeaponType::Electric, SoundDef::wElectricField);
}

}  // namespace kestrune::battle
