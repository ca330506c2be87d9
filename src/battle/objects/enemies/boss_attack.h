#pragma once
// How a boss attacks when its attack type is above 100: it waits out a cool time, halts by
// editing its movement in the simulation, fires a laser sweep (101) or a volley of three bolts
// (102) through simulation bullets, and moves on when the attack ends. Type 255 halts it for
// good. Wave bosses read the enemy table and attack within a depth; relic bosses read the
// flocking enemies' table, attack near the player's craft and always move on.
#include <cstdint>
#include <functional>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/entity/component_base.h"
#include "core/registry/hook.h"
#include "platform/ecs/entity.h"
#include "platform/scene/node.h"

namespace kestrune {
class EntityBase;
}

namespace kestrune::battle {

class ctoe_SpawnWave;
class ctoe_RelicSpawnWave;

// A beam drawn between two points: the classic laser bullet that shows a boss's sweep.
class IBeamBullet {
 public:
  virtual ~IBeamBullet() = default;
  virtual void SetTarget(glm::vec3 from, glm::vec3 to) = 0;
};

class BossAttackBase : public ComponentBase {
 public:
  static constexpr int kLaserBullet = 201;
  ecs::Entity EcsEntity = ecs::Entity::Null();
  scene::NodeRef transform;
  // The row's attack values.
  uint8_t BulletType = 0, AttackType = 0;
  float RowCoolTime = 0;
  int Range = 0;
  glm::vec3 dummy{0};

  float CurAttackTime = 0;
  float CurFireTime = 0;
  float CoolTime = 0;
  int Attack = 0;
  uint64_t laserBullet = 0, hitEffect = 0, MuzzleEffect = 0;
  uint8_t FireType = 0;
  int32_t Timer_1002 = -1;
  bool bbulletDestroy = false;

  void Init() override;
  void OnEntityInit() override;
  void AddListener() override;
  void RemoveListener() override;
  void Clear() override;
  void Update(float dt) override;

  void OnEntityRemove();
  void OnEntityHitPosition(uint64_t ownerId, glm::vec3 hitPosttion, uint8_t bDestroy);
  void Fire();
  void RemoveBullet();
  glm::vec3 MuzzlePoint() const;
  void Fire_ECS(const glm::quat& rotation);
  void DestoryDotsBullet();

 protected:
  virtual void ReadRow() = 0;
  virtual bool InRange() const = 0;
  virtual void SetMove(bool bmove) = 0;
  // The end of an attack: by its time or by the simulation's report that the laser ended.
  virtual void AttackEnd() = 0;

 private:
  void Fire_1001();
  void Fire_1002();
  void Fire_1002_Loop();
  void RemovelaserBullet();
  void Unsubscribe();
  std::unique_ptr<Scope> listen_;
};

class BossAttackComp : public BossAttackBase {
 public:
  void SetECSEntity(ecs::Entity entity, const ctoe_SpawnWave& cSpawnWave);
  void SetMove(bool bmove) override;
  void FireStop();

 protected:
  void ReadRow() override;
  bool InRange() const override;
  void AttackEnd() override { FireStop(); }
};

class RelicBossAttackComp : public BossAttackBase {
 public:
  // Where the player's craft is, from the relic run; none outside it.
  static inline Hook<std::optional<glm::vec3>()> CraftPosition{"RelicBossAttackComp::CraftPosition"};
  void SetRelicECSEntity(ecs::Entity entity, const ctoe_RelicSpawnWave& cSpawnWave);
  void SetMove(bool bmove) override;
  bool CheckRange() const;

 protected:
  void ReadRow() override;
  bool InRange() const override { return CheckRange(); }
  void AttackEnd() override;
};

}  // namespace kestrune::battle
