#pragma once
// The fire controls whose shots are drawn by the turret itself: the laser and the phalanx hold
// one simulation beam while they fire and keep its visual on the muzzle; the rail gun fires one
// shot a lock and draws its line to where the simulation reports the hit.
#include <optional>

#include "battle/objects/turrets/projectile_controls.h"
#include "core/entity/entity_extension.h"

namespace kestrune::battle {

// The live battle object of an id when it is a T.
template <class T>
T* Live(uint64_t id) {
  return id ? dynamic_cast<T*>(EntityExtension::GetEntity(id)) : nullptr;
}

class CD_Laser : public CD_TurretBase {
 public:
  static constexpr int ControlledBullet = 253;
  // The visuals by id: their own life may remove them first.
  uint64_t laserBullet = 0, hitEffect = 0, MuzzleEffect = 0;
  ecs::Entity EcsEntity;
  int SoundId = 0;
  bool bEcsEntityDestory = false;

  void Init() override;
  void AddListener() override;
  void Clear() override;
  void OnEnable(bool enable) override;
  void OnRecticleTurret(bool controlled) override;
  void Update(float dt) override;
  void Fire() override;
  void FireStart() override;
  void FireStop() override;

  void DestoryDotsBullet();
  void OnBindingEntity(uint64_t id, EntityRef entity);
  void FireControlled();
  void Updatelaser();
  void FireingUpdade();
  void LaserStart();
  void RemovelaserBullet();
  void OnEntityHitPosition(uint64_t ownerId, glm::vec3 hit, uint8_t destroy);

 private:
  void Forget();
};

class CD_Phalanx : public CD_TurretBase {
 public:
  static constexpr float VisualLength = 85;
  uint64_t phalanxBullet = 0;
  int SoundId = 0;
  ecs::Entity EcsEntity;
  scene::NodeRef EmitterColl;
  uint64_t MuzzleEffect = 0;
  float DelayStop = 0;

  void Init() override;
  void Clear() override;
  void OnEntityInit() override;
  void AddListener() override;
  void OnEnable(bool enable) override;
  void OnRecticleTurret(bool controlled) override;
  void Update(float dt) override;
  void RotationTarget(float dt) override;
  void Fire() override;
  void FireStart() override;
  void FireStop() override;

  void OnBindingEntity(uint64_t id, EntityRef entity);
  void DestoryDotsBullet();
  void RemoveBullet();
  void CreateBullet();
  void UpdateBullet();
  void OnPlayWorld(bool play);

 private:
  // Stops and removes everything at once, as when disabled.
  void StopNow();
};

class CD_Ray : public CD_OneShot {
 public:
  uint64_t MuzzleEffect = 0, rayBullet = 0;

  void Init() override;
  void AddListener() override;
  void Clear() override;
  void Fire() override;
  void OnEntityHitPosition(uint64_t ownerId, glm::vec3 hit, uint8_t destroy);
};

}  // namespace kestrune::battle
