#pragma once
// The fire controls of the turrets whose shots the simulation flies: the gun (a stream while
// the target stays in range), the one-shot kinds (a shot per lock) and the salvo kinds (every
// cool time a salvo of launches, each after a fresh lock).
#include "battle/objects/turrets/fire_control.h"

namespace kestrune::battle {

class CD_TurretGun : public CD_TurretBase {
 public:
  void Init() override;
  void OnEntityInit() override;
  void Update(float dt) override;
  void Clear() override;
  void Fire() override;
  void FireStart() override;
  void FireStop() override;
  void OnRecticleTurret(bool controlled) override;
  void FireCommand(bool spread, float range);
};

// Lock, aim, one shot, lock again.
class CD_OneShot : public CD_TurretBase {
 public:
  void Update(float dt) override;
};

class CD_SoloGun : public CD_OneShot {
 public:
  void Init() override;
  void OnEntityInit() override;
  void Fire() override;

 protected:
  // The shot at the target (or around a boss, or at the reticle point).
  void PostShot();
};

class CD_GravitationalField : public CD_SoloGun {
 public:
  static constexpr const char* MuzzlePrefab =
      "Assets/Res/HotRes/Weapons/Turret/GravitationalField/laser_impulse_muzzle_001";
  uint64_t MuzzleEffect = 0;  // the last muzzle flash, by id
  void Init() override;
  void Fire() override;
};

class CD_TurretMissile : public CD_TurretBase {
 public:
  static constexpr const char* MuzzlePrefab = "Assets/Res/HotRes/Weapons/Turret/MIssile/solo_gun_muzzle";
  bool bLookTarget = true;
  int EmitterNum = 2, CurEmitterIndex = 0, LaunchNum = 2;

  void Init() override;
  void OnEntityInit() override;
  void Update(float dt) override;
  void FireStart() override;
  void Fire() override;
  int Launches() const { return LaunchNum > 0 ? EmitterNum / LaunchNum : 0; }

 protected:
  int Param1() const;
  int Param2() const;
  int Quality() const;
};

class CD_Silo : public CD_TurretMissile {
 public:
  void Init() override;
  void OnEntityInit() override;
  void Clear() override;
  void Fire() override;
};

class CD_ElectricField : public CD_TurretMissile {
 public:
  static constexpr const char* MuzzlePrefab =
      "Assets/Res/HotRes/Weapons/Turret/ElectricField/Electric_muzzle";
  void Init() override;
  void OnEntityInit() override;
  void Fire() override;
};

}  // namespace kestrune::battle
