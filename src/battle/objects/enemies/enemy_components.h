#pragma once
// What binds a boss, treasure or fortress to its simulation entity (its hull: bar, hit points,
// death) and what carries its enemy turrets (the platform).
#include <vector>

#include "config/rows/enemy_rows.h"
#include "core/entity/component_base.h"
#include "core/events/game_types.h"
#include "platform/ecs/entity.h"
#include "platform/scene/node.h"

namespace kestrune::battle {

class BossDeadMono;
class ctoe_SpawnWave;
class ctoe_RelicSpawnWave;

// The hull of an enemy object: the bound entity, its hit points at spawn for the bar's ratio,
// and the death script of its template.
class EnemyHullComp : public ComponentBase {
 public:
  scene::NodeRef transform;
  ecs::Entity EcsEntity = ecs::Entity::Null();
  float MaxHp = 0;
  BossDeadMono* m_BossDeadMono = nullptr;

  void Init() override;
  void OnEntityInit() override;
  void AddListener() override;
  void RemoveListener() override;
  void OnDamage(EntityRef entity, float curhp, float damage, int32_t bc);
  void OnEToCDead(EntityRef targetEntity, bool bkill, glm::vec3 pos, int32_t configid, float defence);

 protected:
  // Whether the bar appears with the scene object (the fortress raises its own).
  virtual bool BarOnInit() const { return true; }
  // After the bar is gone and EntityRemove has been dispatched.
  virtual void Die();
  void StartDeathScript();
};

class BossComp : public EnemyHullComp {
 public:
  void SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave);
  void SetRelicECSEntity(ecs::Entity entity, const ctoe_RelicSpawnWave& cSpawnWave);

 protected:
  void Die() override;
};

class TreasureComp : public EnemyHullComp {
 public:
  void SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave);
};

class FortressComp : public EnemyHullComp {
 public:
  void SetECSEntity(ecs::Entity entity, float maxhp);

 protected:
  bool BarOnInit() const override { return false; }
  void Die() override;
};

// The enemy turrets on the hull's mounts "TurretRoot/T0", "T1" …, two levels below their
// carrier; switched off when it dies and removed with it.
class PlatfromComp : public ComponentBase {
 public:
  const cfg::EnemyData* enemyData = nullptr;
  scene::NodeRef transform;
  std::vector<uint64_t> ListTurret;  // ids of the mounted turrets
  int LockType = 0;

  void Init() override;
  void OnEntityInit() override;
  void AddListener() override;
  void Clear() override;
  void InitTurret();
  void OnDead();
  void SetTurretEnable(bool benable);
  void RemoveAllTurret();
};

}  // namespace kestrune::battle
