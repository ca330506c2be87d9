/*
 * Fires the turret's beam weapons by pairing a simulation bullet, asked for by command, with
 * visuals kept as entity ids. A shot creates the visuals and posts a ctoe_Fire; for the laser and
 * the phalanx a BindingEntity event later hands back the simulation entity, which is then moved
 * along with the turret until a destroy command is posted for it. Hit reports come the other way
 * and move the drawn end of the laser and rail gun lines. Ids are looked up again at each use,
 * because the visual behind one may already be gone.
 */
#include "battle/objects/turrets/beam_controls.h"

#include "battle/bridge/command_help.h"
#include "battle/bridge/commands.h"
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/enemies.h"
#include "battle/objects/bullets/bullets.h"
#include "battle/objects/turrets/turret_parts.h"
#include "battle/objects/worlds/simulation_access.h"
#include "core/def/game_def.h"
#include "core/entity/entity_base.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/items/turret_item_info.h"
#include "platform/ecs/transform.h"
#include "platform/ecs/world.h"
#include "services/sound/sound_def.h"

namespace kestrune::battle {

namespace {
constexpr float kLasting = 90000;  // effects that live until their turret removes them
constexpr float kEffectScale = 6;
constexpr float kMuzzleLife = 0.1f;
constexpr float kPhalanxCollOut = 5;  // the stream's collider sits range / 5 ahead
constexpr float kPhalanxHold = 1;     // seconds a stream outlives the loss of its target

void PostDestroy(int type, uint64_t attacker) {
  auto& c = CommandHelp::Instance().Acquire<ctoe_DestroyBullet>();
  c.BulletType = type;
  c.AttackerId = attacker;
  CommandHelp::Instance().CToECommand(c);
}

// Removals asked for while the turret itself is being released are dropped; its visuals then
// end their own life instead and go on their next update.
bool releasing = false;

// Takes the id by reference and zeroes it whatever was found, so a second call for the same visual
// does nothing. An object without a CompLife is removed by event even during a release.
void Remove(uint64_t& id) {
  EntityBase* object = id ? EntityExtension::GetEntity(id) : nullptr;
  auto* life = object ? object->GetComponent<CompLife>() : nullptr;
  if (releasing && life)
    life->LifeTime = 0;
  else if (object)
    EventMgr::Dispatch(EventDefine::RemoveEntity, id);
  id = 0;
}

// Raises the flag for one scope, early returns included. Scopes must not nest: the inner one would
// lower the flag while the outer still needs it.
struct Releasing {
  Releasing() { releasing = true; }
  ~Releasing() { releasing = false; }
};

int MaxHurt(const CD_TurretBase& c) { return c.Item() ? int(c.Item()->GetParam2(c.IsControlled)) : 0; }
int BulletId(const CD_TurretBase& c) { return c.Item() ? c.Item()->m_TurretData().BulletId : 0; }
}  // namespace

// Laser.

void CD_Laser::Init() {
  // The huge interval suits a beam that is fired once and then held: FireStart loads FireTime with
  // all of it and Fire puts it back to 0.
  IntervalTime = 100000;
  CD_TurretBase::Init();
  Limits.yawSpeed = Limits.pitchSpeed = 200;
  LockKind = eTurretLock::EliteFirst;
  Forget();
}

void CD_Laser::Forget() {
  laserBullet = hitEffect = MuzzleEffect = 0;
  SoundId = 0;
  EcsEntity = ecs::Entity::Null();
  bEcsEntityDestory = false;
}

void CD_Laser::AddListener() {
  CD_TurretBase::AddListener();
  Listen(scope(), EventDefine::EntityHitPosition, this, &CD_Laser::OnEntityHitPosition);
  Listen(scope(), EventDefine::BindingEntity, this, &CD_Laser::OnBindingEntity);
}

// FireStop needs the visual ids and SoundId to end what they stand for, so Forget may zero them
// only afterwards.
void CD_Laser::Clear() {
  Releasing scope;
  FireStop();
  CD_TurretBase::Clear();
  Forget();
}

void CD_Laser::DestoryDotsBullet() {
  PostDestroy(IsControlled ? ControlledBullet : int(eBulletType::Laser), owner()->Id);
}

// The event reaches every listening turret, so the owner's id picks out its own beam. Until it
// arrives EcsEntity stays null and FireingUpdade leaves the simulation alone.
void CD_Laser::OnBindingEntity(uint64_t id, EntityRef entity) {
  if (id == owner()->Id) EcsEntity = ToEntity(entity);
}

void CD_Laser::OnEnable(bool enable) {
  if (!enable) {
    FireStop();
    DestoryDotsBullet();
    EcsEntity = ecs::Entity::Null();
  }
  enabled = enable;
}

// The mode is recorded even without a scene node; only the firing part is skipped then. Taking
// control fires at once, so the controlled branch of Update finds isFiring set and does not post a
// second beam.
void CD_Laser::OnRecticleTurret(bool controlled) {
  IsControlled = controlled;
  bTarget = false;
  if (!transform) return;
  if (controlled) {
    DestoryDotsBullet();
    FireStart();
    FireControlled();
  } else {
    FireStop();
    DestoryDotsBullet();
    EcsEntity = ecs::Entity::Null();
  }
}

void CD_Laser::FireStart() {
  if (!isFiring) {
    isFiring = true;
    FireTime = IntervalTime;
  }
  LaserStart();
}

void CD_Laser::LaserStart() {
  // A live beam is kept, so FireStart can be called again without stacking visuals.
  if (Live<LaserBullet>(laserBullet)) return;
  scene::Node* muzzle = Emitter();
  auto* beam = dynamic_cast<LaserBullet*>(EntityExtension::CreateBullet(BulletId(*this)));
  laserBullet = beam ? beam->Id : 0;
  if (beam && muzzle) {
    PlaceAt(beam, muzzle);
    beam->SetTarget(muzzle->WorldPosition(), TargetPosition);
  }
  if (EffectBase* flare =
          CreateEffect(std::string(GameDef::Laserflare), "plasma_beam_flare_blue", kLasting)) {
    hitEffect = flare->Id;
    flare->SetPosition(TargetPosition);
    flare->SetLocalScale(kEffectScale);
  }
  if (FineEffects()) {
    if (EffectBase* glow =
            CreateEffect(std::string(GameDef::Lasermuzzle), "plasma_beam_muzzle_blue", kLasting)) {
      MuzzleEffect = glow->Id;
      if (muzzle) glow->SetPosition(muzzle->WorldPosition());
      glow->SetLocalScale(kEffectScale);
    }
  }
}

// The visuals are removed outside the isFiring test, so a call on a turret that is already idle
// still clears what is left.
void CD_Laser::FireStop() {
  if (isFiring) {
    isFiring = false;
    FireTime = 0;
    bTarget = false;
  }
  RemovelaserBullet();
}

void CD_Laser::RemovelaserBullet() {
  EcsEntity = ecs::Entity::Null();
  // The beam's id stands for the whole set: the flare and the glow go with it, and the lock timer
  // starts over.
  if (laserBullet) {
    Remove(laserBullet);
    Remove(hitEffect);
    Remove(MuzzleEffect);
    LockTime = 0;
  }
  if (SoundId) StopSound(SoundId);
  SoundId = 0;
}

void CD_Laser::Fire() {
  FireTime = 0;
  if (!Emitter()) return;
  // The old handle is dropped before the new shot is posted, so nothing writes to the previous
  // beam while the next BindingEntity is awaited.
  EcsEntity = ecs::Entity::Null();
  CountShot();
  CountBullet();
  ctoe_Fire& c = NewFire();
  c.TargetEntity = EntityTargets.empty() ? ecs::Entity::Null() : EntityTargets.front();
  c.LockRadius = Range();
  c.MaxHurtNum = MaxHurt(*this);
  Post(c);
  SoundId = PlayWeaponSound(eSoundWeaponType::Laser, SoundDef::wLaser);
}

// Differs from Fire in naming bullet 253 and an aim point instead of a target entity.
void CD_Laser::FireControlled() {
  if (!Emitter()) return;
  CountShot();
  CountBullet();
  ctoe_Fire& c = NewFire();
  c.BulletId = ControlledBullet;
  c.TargetPosition = TargetPosition;
  c.MaxHurtNum = MaxHurt(*this);
  Post(c);
  SoundId = PlayWeaponSound(eSoundWeaponType::Laser, SoundDef::wLaser);
}

// Keeps only the position of the simulation beam on the muzzle; its rotation is left as it is.
void CD_Laser::FireingUpdade() {
  ecs::World* w = SimulationWorld();
  scene::Node* muzzle = Emitter();
  if (!laserBullet || !EcsEntity || !w || !muzzle) return;
  if (auto* t = w->TryGet<ecs::LocalTransform>(EcsEntity)) t->position = muzzle->WorldPosition();
}

void CD_Laser::Updatelaser() {
  auto* beam = Live<LaserBullet>(laserBullet);
  scene::Node* muzzle = Emitter();
  if (!beam || !IsControlled || !muzzle) return;
  if (auto* glow = Live<EffectBase>(MuzzleEffect)) glow->SetPosition(muzzle->WorldPosition());
  PlaceAt(beam, muzzle);
  beam->SetTarget(muzzle->WorldPosition(), TargetPosition);
  if (auto* flare = Live<EffectBase>(hitEffect)) flare->SetPosition(TargetPosition);
  ecs::World* w = SimulationWorld();
  // The simulation beam gets the same two ends as the drawn one, so both follow the aim point.
  // Without a bound entity only the visuals move.
  if (auto* b = EcsEntity && w ? w->TryGet<Bullet253Comp>(EcsEntity) : nullptr) {
    b->StartPos = muzzle->WorldPosition();
    b->EndPos = TargetPosition;
  }
}

void CD_Laser::OnEntityHitPosition(uint64_t ownerId, glm::vec3 hit, uint8_t destroy) {
  if (ownerId != owner()->Id) return;
  if (destroy == 1) {
    // Only noted here; the next Update stops the beam, so visuals and state are not torn down
    // inside the event.
    bEcsEntityDestory = true;
    return;
  }
  auto* beam = Live<LaserBullet>(laserBullet);
  auto* flare = Live<EffectBase>(hitEffect);
  scene::Node* muzzle = Emitter();
  if (!beam || !flare || !muzzle) return;
  flare->SetPosition(hit);
  PlaceAt(beam, muzzle);
  beam->SetTarget(muzzle->WorldPosition(), hit);
  if (auto* glow = Live<EffectBase>(MuzzleEffect)) glow->SetPosition(muzzle->WorldPosition());
}

void CD_Laser::Update(float dt) {
  CD_TurretBase::Update(dt);
  // Done before the branches below: FireStop also clears bTarget on a firing turret, so an
  // automatic one goes on to seek in this same frame.
  if (bEcsEntityDestory) {
    bEcsEntityDestory = false;
    FireStop();
  }
  if (!transform) return;
  if (!IsControlled && bTarget && CheckEcsEntity()) {
    RotationTarget(dt);
    if (!CheckDistance()) {
      bTarget = false;
      FireStop();
      DestoryDotsBullet();
    } else if (isFiring) {
      FireingUpdade();
    } else if (CheckAngle(1)) {
      FireStart();
      if (isFiring) FireingUpdade();
    }
    if (isFiring) FireEvery(IntervalTime, dt);
  } else if (!IsControlled) {
    SeekTarget(dt);
  } else if (bTarget) {
    if (!isFiring) {
      // The destroy command is posted before the new shot, as it names type and attacker only and
      // would otherwise match the beam just asked for.
      DestoryDotsBullet();
      FireStart();
      FireControlled();
    }
    // Turning comes first, so the visuals are placed from this frame's muzzle pose.
    RotationTarget(dt);
    Updatelaser();
  }
}

// Phalanx.

void CD_Phalanx::Init() {
  IntervalTime = 100000;
  CD_TurretBase::Init();
  Limits.yawSpeed = Limits.pitchSpeed = 3000;
  LockKind = eTurretLock::Nearest;
  DelayStop = LockTime = FireTime = 0;
  phalanxBullet = MuzzleEffect = 0;
  EmitterColl = nullptr;
  EcsEntity = ecs::Entity::Null();
  SoundId = 0;
}

// FireStop keeps the stream while DelayStop is at most kPhalanxHold. Setting it to 1 + 1 = 2 gets
// past that test, so everything goes in this call.
void CD_Phalanx::StopNow() {
  DelayStop = kPhalanxHold + 1;
  FireStop();
}

void CD_Phalanx::Clear() {
  Releasing scope;
  // Must come before the base is cleared, since ending the simulation beam reads the owner's id.
  if (owner()) StopNow();
  DelayStop = 0;
  CD_TurretBase::Clear();
}

void CD_Phalanx::OnEntityInit() {
  CD_TurretBase::OnEntityInit();
  TakeAnimator();
  scene::Node* root = owner()->SceneNode();
  EmitterColl = root ? root->FindDeep("EmitterColl") : nullptr;
  // With a range of 170 the collider node sits 34 ahead of its parent's origin.
  if (EmitterColl) EmitterColl->position = glm::vec3(0, 0, Range() / kPhalanxCollOut);
}

void CD_Phalanx::AddListener() {
  CD_TurretBase::AddListener();
  Listen(scope(), EventDefine::UI_PlayWorld, this, &CD_Phalanx::OnPlayWorld);
  Listen(scope(), EventDefine::BindingEntity, this, &CD_Phalanx::OnBindingEntity);
}

void CD_Phalanx::OnBindingEntity(uint64_t id, EntityRef entity) {
  if (id == owner()->Id) EcsEntity = ToEntity(entity);
}

void CD_Phalanx::OnEnable(bool enable) {
  if (!enable) StopNow();
  enabled = enable;
}

// FireStop may leave a stream that is still within its hold; FireStart then reuses it. The shot is
// posted here because the controlled branch of Update has no FireEvery.
void CD_Phalanx::OnRecticleTurret(bool controlled) {
  IsControlled = controlled;
  bTarget = false;
  if (!transform) return;
  Animate(controlled);
  FireStop();
  if (controlled) {
    FireStart();
    Fire();
  }
}

void CD_Phalanx::OnPlayWorld(bool play) {
  if (!play) FireStop();
}

// Each call sets DelayStop back to 0, which renews the hold, and restores a missing stream even
// when firing is already on.
void CD_Phalanx::FireStart() {
  if (!isFiring) {
    isFiring = true;
    FireTime = IntervalTime;
  }
  DelayStop = 0;
  Animate(true);
  CreateBullet();
}

void CD_Phalanx::CreateBullet() {
  scene::Node* muzzle = Emitter();
  // Stream and flash are checked apart, so one that has ended is replaced without doubling the
  // other.
  if (!Live<PhalanxBullet>(phalanxBullet)) {
    auto* stream = dynamic_cast<PhalanxBullet*>(EntityExtension::CreateBullet(BulletId(*this)));
    phalanxBullet = stream ? stream->Id : 0;
    if (stream) {
      PlaceAt(stream, muzzle);
      // The visual is VisualLength long at scale 1, so a range of 170 gives 170 / 85 = 2.
      stream->SetLocalScale(Range() / VisualLength);
    }
  }
  if (FineEffects() && !Live<EffectBase>(MuzzleEffect)) {
    EffectBase* flash = CreateEffect(std::string(GameDef::Phalanxmuzzle), "PhalanxMuzzleflash", kLasting);
    MuzzleEffect = flash ? flash->Id : 0;
    PlaceAt(flash, muzzle);
  }
}

void CD_Phalanx::UpdateBullet() {
  scene::Node* muzzle = Emitter();
  PlaceAt(Live<PhalanxBullet>(phalanxBullet), muzzle);
  PlaceAt(Live<EffectBase>(MuzzleEffect), muzzle);
}

// The base turns the parts first; the collider's pose is then copied to the simulation beam,
// rotation included, so the beam sweeps with the gun.
void CD_Phalanx::RotationTarget(float dt) {
  CD_TurretBase::RotationTarget(dt);
  ecs::World* w = SimulationWorld();
  if (!EcsEntity || !w || !EmitterColl) return;
  if (auto* t = w->TryGet<ecs::LocalTransform>(EcsEntity)) {
    t->position = EmitterColl->WorldPosition();
    t->rotation = EmitterColl->WorldRotation();
  }
}

// Works in two stages. Firing ends at once, but the stream, its sound and the simulation beam stay
// until a call finds DelayStop above 1. Stopped 0.4 s after the last FireStart, the stream
// remains; a call at 1.1 s removes it. Update only advances the clock, so that later call has to
// come.
void CD_Phalanx::FireStop() {
  if (isFiring) {
    isFiring = false;
    FireTime = 0;
    bTarget = false;
  }
  if (DelayStop <= kPhalanxHold) return;
  Animate(false);
  RemoveBullet();
  DestoryDotsBullet();
  if (SoundId) StopSound(SoundId);
  SoundId = 0;
}

void CD_Phalanx::RemoveBullet() {
  if (!phalanxBullet) return;
  Remove(phalanxBullet);
  Remove(MuzzleEffect);
  LockTime = 0;
}

void CD_Phalanx::DestoryDotsBullet() {
  // Nothing is posted before a beam is bound, and nulling the handle makes repeated stops post a
  // single command.
  if (!EcsEntity) return;
  PostDestroy(int(eBulletType::Phalanx), owner()->Id);
  EcsEntity = ecs::Entity::Null();
}

void CD_Phalanx::Fire() {
  scene::Node* coll = EmitterColl ? EmitterColl.get() : nullptr;
  if (!Emitter()) return;
  CountShot();
  CountBullet();
  ctoe_Fire& c = NewFire();
  // When the prefab has the collider node, the shot starts from its pose, the same one
  // RotationTarget keeps copying afterwards.
  if (coll) {
    c.Position = coll->WorldPosition();
    c.Rotation = coll->WorldRotation();
  }
  c.LockRadius = Range();
  c.MaxHurtNum = MaxHurt(*this);
  Post(c);
  SoundId = PlayWeaponSound(eSoundWeaponType::Phalanx, SoundDef::wPhalanx);
}

void CD_Phalanx::Update(float dt) {
  CD_TurretBase::Update(dt);
  if (!transform) return;
  UpdateBullet();
  // Runs in every mode, also while firing, so it measures the time since the last FireStart and
  // not since the target was lost.
  DelayStop += dt;
  if (!IsControlled && bTarget && CheckEcsEntity()) {
    TrackTarget(dt);
    if (isFiring) FireEvery(IntervalTime, dt);
  } else if (!IsControlled) {
    SeekTarget(dt);
  } else if (bTarget) {
    RotationTarget(dt);
  }
}

// Rail gun.

void CD_Ray::Init() {
  CD_TurretBase::Init();
  Limits.yawSpeed = Limits.pitchSpeed = 200;
  LockKind = eTurretLock::EliteFirst;
  MuzzleEffect = rayBullet = 0;
}

void CD_Ray::AddListener() {
  CD_TurretBase::AddListener();
  Listen(scope(), EventDefine::EntityHitPosition, this, &CD_Ray::OnEntityHitPosition);
}

// Only forgets the ids; the line and the flash are not removed here.
void CD_Ray::Clear() {
  CD_TurretBase::Clear();
  MuzzleEffect = rayBullet = 0;
}

void CD_Ray::Fire() {
  scene::Node* muzzle = Emitter();
  if (!muzzle) return;
  CountShot();
  CountBullet();
  FireTime = 0;
  ctoe_Fire& c = NewFire();
  c.MaxHurtNum = MaxHurt(*this);
  Post(c);
  auto* line = dynamic_cast<RayBullet*>(EntityExtension::CreateBullet(BulletId(*this)));
  rayBullet = line ? line->Id : 0;
  if (line) {
    glm::vec3 from = muzzle->WorldPosition();
    glm::vec3 to = TargetPosition - from;
    // A target practically at the muzzle gives a zero direction, and so a line of no length, where
    // normalizing would divide by zero.
    glm::vec3 d = glm::length(to) < 0.00001f ? glm::vec3(0) : glm::normalize(to);
    PlaceAt(line, muzzle);
    // Drawn to full range through the target at first: from the origin toward z 50 with a range of
    // 100 it ends at z 100. A hit report then moves the end.
    line->SetTarget(from, from + d * Range());
  }
  if (FineEffects()) {
    EffectBase* flash = CreateEffect(std::string(GameDef::RayMuzzle), "seeker_bolt_muzzle", kMuzzleLife);
    MuzzleEffect = flash ? flash->Id : 0;
    PlaceAt(flash, muzzle);
  }
  PlayWeaponSound(eSoundWeaponType::Ray, SoundDef::wRay);
  // Dropping the target makes the next shot wait for a new lock.
  bTarget = false;
}

void CD_Ray::OnEntityHitPosition(uint64_t ownerId, glm::vec3 hit, uint8_t) {
  if (ownerId != owner()->Id) return;
  auto* line = Live<RayBullet>(rayBullet);
  scene::Node* muzzle = Emitter();
  if (!line || !muzzle) return;
  PlaceAt(line, muzzle);
  line->SetTarget(muzzle->WorldPosition(), hit);
}

}  // namespace kestrune::battle
