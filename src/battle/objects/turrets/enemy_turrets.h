#pragma once
// Guns on enemy platforms (bosses, fortresses). They turn like the player's, but choose their
// own target: the nearest of the player's force fields, or the player's craft.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/objects/entities/battle_components.h"
#include "battle/objects/turrets/aim.h"
#include "battle/objects/turrets/turret_parts.h"
#include "core/entity/entity_base.h"
#include "core/registry/hook.h"
#include "platform/ecs/entity.h"
#include "platform/scene/node.h"

namespace kestrune {
class EnTurretItemInfo;
}

namespace kestrune::battle {

class ctoe_Fire;

class EnTurretPropertyComp : public CompPropertyBase {
 public:
  // Enemy turret views are not item views; the creator hands the view in here.
  void SetEnemyInfo(std::shared_ptr<EnTurretItemInfo> info) { info_ = std::move(info); }
  void Clear() override;
  EnTurretItemInfo* Info() const { return info_.get(); }

 private:
  std::shared_ptr<EnTurretItemInfo> info_;
};

class CD_EnTurretBase : public ComponentBase {
 public:
  scene::NodeRef transform, TransYaw, TransPitch;
  BarrelsRef animator;
  std::vector<scene::NodeRef> transEmitters;
  bool isFiring = false;
  EnTurretPropertyComp* PropertyComp = nullptr;
  float LockTime = 0, IntervalTime = 0, FireTime = 0;
  static inline const AimLimits kStartLimits{
      .yawSpeed = 50, .pitchSpeed = 50, .yaw = {-180, 180}, .pitch = {-180, 180}};
  AimLimits Limits = kStartLimits;
  glm::quat YawStartRotation{1, 0, 0, 0}, PitchStartRotation{1, 0, 0, 0};
  glm::vec3 TargetPosition{0};
  uint64_t TargetId = 0;
  int LockTargetType = 0;  // 0 the player's force fields, 1 the player's craft

  void Init() override;
  void OnEntityInit() override;
  void AddListener() override;
  void Clear() override;

  virtual void OnEnable(bool enable) { enabled = enable; }
  virtual void OnEnemyDead(uint64_t id);
  virtual void Fire() {}
  virtual void FireStart();
  virtual void FireStop();
  virtual void StartLockTarget(glm::vec3 position, int lockType);
  virtual void RotationTarget(float dt);
  virtual bool CheckAngle(float scale);

  EnTurretItemInfo* Item() const { return PropertyComp ? PropertyComp->Info() : nullptr; }
  float CoolTime() const;
  float Range() const;
  scene::Node* Emitter(size_t i = 0) const;
  ctoe_Fire& NewFire(size_t k);

  // The player's craft as a target: its id, position and simulation entity. Set by the craft
  // while it flies; none otherwise.
  struct Craft {
    uint64_t id = 0;
    glm::vec3 position{0};
    ecs::Entity entity;
  };
  static inline Hook<std::optional<Craft>()> CraftTarget{"CD_EnTurretBase::CraftTarget"};
};

class CD_EnTurretGun : public CD_EnTurretBase {
 public:
  void Init() override;
  void OnEntityInit() override;
  void Clear() override;
  void Update(float dt) override;
  void Fire() override;
  void FireStart() override;
  void FireStop() override;
};

class CD_EnTurretMissile : public CD_EnTurretBase {
 public:
  int EmitterNum = 2, CurEmitterIndex = 0, LaunchNum = 2;
  void Init() override;
  void OnEntityInit() override;
  void Update(float dt) override;
  void Fire() override;
  void FireStart() override;
  void RotationTarget(float dt) override;
};

class EnTurretBase : public EntityBase {
 public:
  CD_EnTurretBase* CompTurret = nullptr;
  EnTurretPropertyComp* Property = nullptr;
  void Init() override;
  void OnInit(const std::any& user_data) override;
  void Clear() override;
  void SetLockTargetType(int type) {
    if (CompTurret) CompTurret->LockTargetType = type;
  }

 protected:
  virtual CD_EnTurretBase* AddControl() = 0;
};

class EnTurretGun : public EnTurretBase {
 protected:
  CD_EnTurretBase* AddControl() override { return AddComponent<CD_EnTurretGun>(); }
};
class EnTurretMissile : public EnTurretBase {
 protected:
  CD_EnTurretBase* AddControl() override { return AddComponent<CD_EnTurretMissile>(); }
};

// Creates an enemy turret of the row `configId` at `enemyLv`; null when the row or kind is
// missing.
EnTurretBase* CreateEnemyTurret(int configId, int enemyLv);

void RegisterEnemyTurrets();

}  // namespace kestrune::battle
