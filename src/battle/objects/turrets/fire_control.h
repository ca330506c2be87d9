#pragma once
// The fire control every player turret has: it finds the turret's moving parts and muzzles,
// asks the simulation for a target, turns toward it within its limits, checks range and aim,
// and gives the aim over to a reticle or to the craft's ultimate. The kinds decide when to
// ask, when to start and stop firing and what a shot is. All numbers come from the turret's
// item view at the moment of use, so buffs act on the next shot.
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/objects/entities/battle_components.h"
#include "battle/objects/turrets/aim.h"
#include "battle/objects/turrets/turret_parts.h"
#include "core/events/game_types.h"
#include "core/registry/hook.h"
#include "platform/ecs/entity.h"
#include "platform/scene/node.h"

namespace kestrune {
class TurretItemInfo;
}

namespace kestrune::battle {

class ctoe_Fire;
class EffectBase;

class TurretPropertyComp : public CompPropertyBase {
 public:
  void SetInfo(std::shared_ptr<ItemInfoBase> info) override;
  void Clear() override;
  TurretItemInfo* Info() const { return info_.get(); }

 private:
  std::shared_ptr<TurretItemInfo> info_;
};

ecs::Entity ToEntity(EntityRef ref);

// The two lock kinds the controllers ask for.
enum class eTurretLock : uint8_t { Nearest = 0, EliteFirst = 1 };

class CD_TurretBase : public ComponentBase {
 public:
  scene::NodeRef transform, TransYaw, TransPitch;
  BarrelsRef animator;  // the firing animation, where a template has one
  std::vector<scene::NodeRef> transEmitters;
  bool isFiring = false;
  TurretPropertyComp* PropertyComp = nullptr;
  float LockTime = 0, IntervalTime = 0, FireTime = 0;
  AimLimits Limits;
  glm::quat YawStartRotation{1, 0, 0, 0}, PitchStartRotation{1, 0, 0, 0};
  bool bTarget = false;
  std::vector<ecs::Entity> EntityTargets;
  glm::vec3 TargetPosition{0};
  bool IsControlled = false;
  bool IsRelicControlled = false;
  eTurretLock LockKind = eTurretLock::Nearest;
  // Where the craft's ultimate aims every turret it carries; set by the craft.
  static inline Hook<glm::vec3()> CraftLockPoint{"CD_TurretBase::CraftLockPoint"};

  void Init() override;
  void OnEntityInit() override;
  void AddListener() override;
  void Update(float dt) override;
  void Clear() override;

  virtual void SetRelicControlled(bool on);
  virtual void OnEnable(bool enable);
  virtual void OnEnemyDead(EntityRef entity, bool kill, glm::vec3 position, int32_t configId, float defence);
  virtual void Fire() {}
  virtual void FireStart();
  virtual void FireStop();
  // Asks for a target of `lockType` (nothing while controlled).
  virtual void StartLockTarget(glm::vec3 position, int row, uint8_t lockType, int lockNum);
  virtual void OnTurretLock_Multi(uint64_t turretId, std::vector<EntityRef> targets);
  virtual void OnTurretLock_Single(uint64_t turretId, EntityRef target);
  virtual void RotationTarget(float dt);
  virtual bool CheckDistance();
  virtual bool CheckAngle(float scale);
  virtual void OnRecticleTurret(bool controlled);
  void OnRecticlePosition(EntityRef entity, glm::vec3 point);
  glm::vec3 GetTargetPosition();
  bool CheckEcsEntity();

  // The turret's own lock request: its position, its row, the kind's lock.
  void LockRequest();
  // Without a target: the fire stops and a new lock is asked for every cool-down.
  void SeekTarget(float dt);
  // With a target: turn to it; out of range it is let go and the fire stops, in sight the fire
  // starts.
  void TrackTarget(float dt);
  // A shot every `interval` seconds of firing.
  void FireEvery(float interval, float dt);
  TurretItemInfo* Item() const;
  float CoolTime() const;
  float Range() const;
  scene::Node* Emitter(size_t i = 0) const;
  // A fire command with the fields every shot fills, from emitter `k`.
  ctoe_Fire& NewFire(size_t k = 0);
  void Post(ctoe_Fire& fire);
  // Counts the shot in the weapon statistics.
  void CountShot();
  void CountBullet();
  // Whether effects that only the high graphics setting shows are on.
  static bool FineEffects();
  // Enables the firing animation, when there is one.
  void Animate(bool on);

 protected:
  // Finds the first animation at or below the root and switches it off.
  void TakeAnimator();
};

}  // namespace kestrune::battle
