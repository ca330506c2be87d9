/*
 * Answers a fire command by choosing a build method from its bullet id and letting that method put
 * one projectile entity together. The methods sit on a Builder that lives for one call and refers
 * to the world, the services and the command. Kinds that need a config row look it up before they
 * create anything, so a missing row leaves no half-built entity behind. Lasers and the phalanx
 * carry the attacker's id, by which the ending command finds and destroys them. Random values come
 * from the battle's shared generator, so the number and order of draws here affect whatever is
 * drawn afterwards.
 */
#include "battle/bridge/handlers/fire.h"

#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/links.h"
#include "battle/bridge/templates.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

using ecs::Entity;
using ecs::World;

namespace {

// Matched against the whole part of a gem's x; the gem's y is then read as a percentage.
constexpr int kGemLeftTimeFunction = 26;

// Builds one projectile; holds the command and the world for the steps the kinds share.
class Builder {
 public:
  // Keeps references, not copies, so a Builder must not outlive the command it was made for.
  Builder(World& w, const FireServices& s, const ctoe_Fire& c) : w_(w), s_(s), c_(c) {}

  // An unset service and an unknown id both end in null with the same warning. Callers test the
  // result before creating an entity.
  const cfg::BulletData* Row() const {
    const cfg::BulletData* row = s_.bullet_row ? s_.bullet_row(c_.BulletId) : nullptr;
    if (!row) log::Warn("fire: no bullet row {}", c_.BulletId);
    return row;
  }
  // The template's instance placed at the emitter, its scale kept.
  Entity FromTemplate(int index, float scale = 0) {
    Entity e = InstantiatePrefab(w_, index);
    auto& t = w_.Get<ecs::LocalTransform>(e);
    t.position = c_.Position;
    t.rotation = c_.Rotation;
    // Zero means that no scale was asked for. Phalanx passes LockRadius / 100, so a radius of 250
    // gives 2.5 and a radius of 0 leaves the template's size.
    if (scale > 0) t.scale = scale;
    return e;
  }
  // A bare entity at the emitter.
  Entity Bare() { return w_.Create(ecs::LocalTransform{c_.Position, 1.f, c_.Rotation}, ecs::LocalToWorld{}); }
  void Life(Entity e, float seconds) { w_.Add(e, LifeTimeComp{seconds}); }
  // Attached even when the weapon has no gems: the component then holds default slots.
  void Gems(Entity e) { w_.Add(e, CreateGemPropComp(s_, c_)); }
  // Links the entity to a scene object. Without the service, or when it gives null, the entity
  // goes without a SyncObjComp and is still a working bullet.
  void Classic(Entity e) {
    if (!s_.create_bullet_object) return;
    if (BulletBase* obj = s_.create_bullet_object(c_.BulletId, c_.Position, c_.Rotation))
      w_.Add(e, SyncObjComp{obj});
  }
  // Tells listeners which entity belongs to the attacker; index and version together name it. It
  // is the last step of the kinds that use it, so a listener that acts at once finds the
  // components in place.
  void Bind(Entity e) {
    EventMgr::Dispatch(EventDefine::BindingEntity, c_.AttackerId,
                       EntityRef{int32_t(e.index), int32_t(e.version)});
  }
  // The flash is an entity of its own with a life of 0.05 s and no link to the bullet, so it stays
  // at the emitter while the shot flies on.
  void Muzzle() {
    if (!s_.muzzle_flashes || !s_.muzzle_flashes()) return;
    Life(FromTemplate(kGunMuzzleIndex), 0.05f);
  }
  // Returned by reference so that each draw advances the one shared sequence; a copy would repeat
  // the same numbers.
  ecs::Xorshift32& Random() { return w_.Singleton<RandomSingleton>().random; }
  glm::vec3 InUnitSphere() {
    ecs::Xorshift32& r = Random();
    // The cube root spreads points evenly through the ball's volume: a draw of 0.125 gives radius
    // 0.5, and the ball of half the radius holds one eighth of the volume. Without it the points
    // would crowd round the centre.
    return r.Direction() * std::cbrt(r.Uniform());
  }

  // A missing row drops the whole shot, its muzzle flash included.
  void Gun() {
    const cfg::BulletData* row = Row();
    if (!row) return;
    Entity e = InstantiatePrefab(w_, row->InstantiateIndex);
    // The first hit ray starts at the muzzle: a ray from anywhere else would reach enemies the
    // bullet never passes.
    w_.Add(e, Bullet1Comp{c_.LocationIndex, row->Speed, c_.Attack, c_.CriticalStrike, c_.IsControlled, 0,
                          c_.Position, c_.SigilByte});
    Life(e, row->LeftTime);
    Gems(e);
    Place(e);
    Muzzle();
  }
  void Missile() {
    const cfg::BulletData* row = Row();
    if (!row) return;
    Entity e = InstantiatePrefab(w_, row->InstantiateIndex);
    Bullet2Comp b;
    b.LocationIndex = c_.LocationIndex;
    // The turn rate goes in as a function, not a value, because it has to be drawn between the
    // lock time and the search offset; a value would be drawn before both.
    MissileFields(b, *row, [this] { return float(Random().Integer(25, 40)); });
    b.SigilByte = c_.SigilByte;
    w_.Add(e, b);
    Life(e, row->LeftTime);
    Gems(e);
    Place(e);
    // The lock component is present from the start but switched off, so a lock can be turned on by
    // its flag without adding a component in flight.
    w_.Add(e, BulletLockComp{});
    w_.SetEnabled<BulletLockComp>(e, false);
  }
  // Needs no config row and gets no LifeTimeComp, so no countdown set here ends it.
  void Ray() {
    Entity e = w_.Create();
    w_.Add(e, Bullet3Comp{c_.LocationIndex, c_.AttackerId, c_.Attack, c_.CriticalStrike, c_.IsControlled,
                          c_.MaxHurtNum, c_.SigilByte});
    Gems(e);
    PlaceBare(e);
  }
  // Has no life time either: it lasts until a destroy command names its attacker.
  void Laser() {
    Entity e = w_.Create();
    w_.Add(e, Bullet4Comp{c_.LocationIndex, c_.AttackerId, c_.LockRadius, c_.TargetEntity, 0.1f, c_.Attack,
                          c_.CriticalStrike, c_.IsControlled, c_.MaxHurtNum, c_.SigilByte});
    PlaceBare(e);
    Gems(e);
    Bind(e);
  }
  // The row supplies the life time through Shell; its speed is not handed to the rocket's
  // component.
  void Rocket() {
    const cfg::BulletData* row = Row();
    if (!row) return;
    Entity e = w_.Create();
    w_.Add(e, Bullet5Comp{c_.LocationIndex, 0.f, c_.TargetPosition, c_.IsControlled ? 15.f : 5.f, c_.Attack,
                          c_.ExplosionRange, c_.MaxHurtNum, c_.CriticalStrike, c_.IsControlled,
                          glm::vec3(0.f), c_.SigilByte});
    Shell(e, *row);
  }
  // Of the kinds finished by Shell, this is the one that also shows a muzzle flash.
  void Solo() {
    const cfg::BulletData* row = Row();
    if (!row) return;
    Entity e = w_.Create();
    w_.Add(e,
           Bullet6Comp{c_.LocationIndex, float(row->Speed), c_.TargetPosition, c_.Attack, c_.ExplosionRange,
                       c_.MaxHurtNum, c_.CriticalStrike, c_.IsControlled, glm::vec3(0.f), c_.SigilByte});
    Shell(e, *row);
    Muzzle();
  }
  void ElectricField() {
    const cfg::BulletData* row = Row();
    if (!row) return;
    Entity e = w_.Create();
    Bullet7Comp b;
    b.LocationIndex = c_.LocationIndex;
    b.Speed = row->Speed;
    b.Attack = c_.Attack;
    b.CriticalStrike = c_.CriticalStrike;
    b.IsControlled = c_.IsControlled;
    // Fixed, because the command's own ExplosionRange is used below to size the field instead.
    b.ExplosionRange = 30;
    b.MaxHurtNum = c_.MaxHurtNum;
    b.alignSpeed = float(Random().Integer(8, 12));
    b.TargetPosition = c_.TargetPosition;
    // Starts from 2 s and is lengthened by the gem: 50 percent gives 3 s. The bullet's flight
    // time, set in Shell from the row, is not lengthened.
    b.DefLife = GetLeftTime(CreateGemPropComp(s_, c_), 2.f);
    // Hundredths to a factor, in floating point so the fraction survives: 150 gives 1.5.
    b.DefenceScale = float(c_.ExplosionRange) / 100.f;
    b.SigilByte = c_.SigilByte;
    w_.Add(e, b);
    Shell(e, *row);
  }
  void Phalanx() {
    // The index is worked out before the instance is made, so a missing row throws with nothing
    // created. The other row-based kinds drop the command instead.
    Entity e = FromTemplate(InstantiateIndexOfPhalanx(), c_.LockRadius / 100.f);
    w_.Add(e, Bullet8Comp{c_.LocationIndex, c_.AttackerId, 0.1f, c_.Attack, c_.CriticalStrike,
                          c_.IsControlled, c_.MaxHurtNum, c_.SigilByte});
    Gems(e);
    // Gives the physics trigger events a buffer on this entity; the template's instance gets it
    // here.
    w_.AddBuffer<physics::TriggerEvent>(e);
    Bind(e);
  }
  void Gravity() {
    const cfg::BulletData* row = Row();
    if (!row) return;
    Entity e = w_.Create();
    // The same two derivations as in ElectricField, from a base of 3 s: a 20 percent gem gives 3.6
    // s, and an ExplosionRange of 250 gives 2.5.
    w_.Add(e, Bullet9Comp{c_.LocationIndex, float(row->Speed), c_.TargetPosition, c_.Attack,
                          GetLeftTime(CreateGemPropComp(s_, c_), 3.f), float(c_.ExplosionRange) / 100.f, 50,
                          c_.MaxHurtNum, c_.CriticalStrike, c_.IsControlled, glm::vec3(0.f), c_.SigilByte});
    Shell(e, *row);
  }
  void EnGun() {
    const cfg::BulletData* row = Row();
    if (!row) return;
    Entity e = InstantiatePrefab(w_, row->InstantiateIndex);
    // The row id is narrowed to one byte, so ids of 256 and above would wrap. Enemy shots take no
    // gem slots.
    w_.Add(e, EnemyBullet1Comp{uint8_t(row->Id), float(row->Speed), c_.Attack});
    Life(e, row->LeftTime);
    Place(e);
  }
  void EnMissile() {
    const cfg::BulletData* row = Row();
    if (!row) return;
    Entity e = InstantiatePrefab(w_, row->InstantiateIndex);
    Bullet151Comp b;
    // Same order of draws as the player's missile, but the turn rate is a fraction between 1 and 3
    // instead of a whole number from 25 up.
    MissileFields(b, *row, [this] { return Random().Uniform(1.f, 3.f); });
    b.TargetPosition = c_.TargetPosition;
    w_.Add(e, b);
    Life(e, row->LeftTime);
    Place(e);
  }
  void BossLaser() {
    Entity e = w_.Create();
    w_.Add(e, BulletBoss201Comp{c_.AttackerId, c_.LockRadius, 0.2f, c_.Attack, kStationSide});
    PlaceBare(e);
  }
  // Unlike the boss laser it has a life time from its row, and the destroy command does not look
  // for it.
  void BossBolt() {
    const cfg::BulletData* row = Row();
    if (!row) return;
    Entity e = w_.Create();
    w_.Add(e, BulletBolt202Comp{c_.AttackerId, float(row->Speed), c_.Attack, kStationSide});
    Life(e, row->LeftTime);
    PlaceBare(e);
    Classic(e);
  }
  void ControlledLaser() {
    Entity e = w_.Create();
    w_.Add(e, Bullet253Comp{c_.LocationIndex, c_.AttackerId, c_.Position, c_.TargetPosition, c_.Attack, 0.f,
                            c_.CriticalStrike, c_.IsControlled, c_.MaxHurtNum, c_.SigilByte});
    PlaceBare(e);
    Gems(e);
    Bind(e);
  }

 private:
  // The boss weapons aim at the station side of the battlefield.
  static constexpr glm::vec3 kStationSide{0.f, 5.f, -100.f};

  int InstantiateIndexOfPhalanx() const {
    const cfg::BulletData* row = Row();
    if (!row) throw ecs::EcsError("no phalanx bullet row");
    return row->InstantiateIndex;
  }
  // Writes into the transform that a template instance already has and leaves its scale alone;
  // entities created empty go through PlaceBare, which adds one.
  void Place(Entity e) {
    auto& t = w_.Get<ecs::LocalTransform>(e);
    t.position = c_.Position;
    t.rotation = c_.Rotation;
  }
  // The fields both kinds of missile take alike; the draws come in the order lock time, turn
  // rate, search offset.
  template <class M, class Turn>
  void MissileFields(M& b, const cfg::BulletData& row, Turn turn_rate) {
    b.Speed = row.Speed;
    b.Attack = c_.Attack;
    b.CriticalStrike = c_.CriticalStrike;
    b.IsControlled = c_.IsControlled;
    b.ExplosionRange = c_.ExplosionRange;
    b.MaxHurtNum = c_.MaxHurtNum;
    // One draw fills both fields, so the wait starts at its full length, somewhere up to 0.4.
    b.LockCoolTime = b.LockTime = Random().Uniform(0.f, 0.4f);
    b.alignSpeed = turn_rate();
    // A point within 20 units, in a random direction.
    b.offsetPos = InUnitSphere() * 20.f;
    b.TargetEntity = c_.TargetEntity;
  }
  void PlaceBare(Entity e) {
    w_.Add(e, ecs::LocalTransform{c_.Position, 1.f, c_.Rotation});
    w_.Add(e, ecs::LocalToWorld{});
  }
  // The steps the steered shells share: life time, gems, pose and their scene object.
  void Shell(Entity e, const cfg::BulletData& row) {
    Life(e, row.LeftTime);
    Gems(e);
    PlaceBare(e);
    Classic(e);
  }

  World& w_;
  const FireServices& s_;
  const ctoe_Fire& c_;
};

void Fire(World& w, const FireServices& s, const ctoe_Fire& c) {
  Builder b(w, s, c);
  // The id serves twice: as the kind here and as the key of the config row. An id without a case
  // does nothing and logs nothing.
  switch (eBulletType(c.BulletId)) {
    case eBulletType::Gun:
      return b.Gun();
    case eBulletType::Missile:
      return b.Missile();
    case eBulletType::Ray:
      return b.Ray();
    case eBulletType::Laser:
      return b.Laser();
    case eBulletType::Rocket:
      return b.Rocket();
    case eBulletType::Solo:
      return b.Solo();
    case eBulletType::ElectricField:
      return b.ElectricField();
    case eBulletType::Phalanx:
      return b.Phalanx();
    case eBulletType::GravitationalField:
      return b.Gravity();
    case eBulletType::EnGun:
      return b.EnGun();
    case eBulletType::EnMission:
      return b.EnMissile();
    case eBulletType::Laser_201:
      return b.BossLaser();
    case eBulletType::Bolt_202:
      return b.BossBolt();
    case eBulletType::Laser_Controlled:
      return b.ControlledLaser();
    default:
      return;
  }
}

// T needs an AttackerId. Matches are recorded in the buffer and not destroyed on the spot, because
// the query is still walking the entities.
template <class T>
void DestroyBeams(World& w, uint64_t attacker, ecs::CommandBuffer& cb) {
  w.Query<T>().ForEach([&](Entity e, T& beam) {
    if (beam.AttackerId == attacker) cb.Destroy(e);
  });
}

void Act_ctoe_DestroyBullet(World& w, ctoe_DestroyBullet& c) {
  ecs::CommandBuffer cb;
  switch (eBulletType(c.BulletType)) {
    case eBulletType::Laser:
    case eBulletType::Laser_Controlled:
      // One laser turret fires either kind, so either type ends both.
      DestroyBeams<Bullet253Comp>(w, c.AttackerId, cb);
      DestroyBeams<Bullet4Comp>(w, c.AttackerId, cb);
      break;
    case eBulletType::Phalanx:
      DestroyBeams<Bullet8Comp>(w, c.AttackerId, cb);
      break;
    case eBulletType::Laser_201:
      DestroyBeams<BulletBoss201Comp>(w, c.AttackerId, cb);
      break;
    default:
      break;
  }
  // Runs after the queries have finished; for a type without a case the buffer is empty.
  cb.Playback(w);
}

}  // namespace

GemPropComp CreateGemPropComp(const FireServices& services, const ctoe_Fire& fire) {
  if (!fire.tItemInfo || !services.gem_slots) return {};
  return services.gem_slots(*fire.tItemInfo);
}

float GetLeftTime(const GemPropComp& gems, float time) {
  // The first matching gem decides and the slots do not add up: with 50 and 20 percent in the
  // slots and a time of 2, the result is 3, not 3.4.
  for (glm::vec2 g : {gems.Gem1, gems.Gem2, gems.Gem3})
    if (int(g.x) == kGemLeftTimeFunction) return g.y * time * 0.01f + time;
  return time;
}

void RegisterFireHandlers(CToECommandSystem& commands, FireServices services) {
  // The lambda owns the services, so they last as long as the registration. The cast relies on
  // this name being sent with a ctoe_Fire and no other type.
  commands.RegisterCommand("ctoe_Fire", [s = std::move(services)](World& w, CommandBase& c) {
    Fire(w, s, static_cast<ctoe_Fire&>(c));
  });
  commands.RegisterCommand(&Act_ctoe_DestroyBullet);
}

}  // namespace kestrune::battle
