#pragma once
// The driver components of projectiles: one per bullet kind, on the bullet's entity. The fire
// handlers fill them and the bullet systems move the bullets and turn their hits into records.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/ecs/entity.h"

namespace kestrune::battle {

struct Bullet1Comp {
  int LocationIndex = 0;
  int Speed = 0;  // units per second
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  uint8_t CheckFlag = 0;      // frame counter of the hit test, 0 to 2
  glm::vec3 CheckPoint{0.f};  // start of the next hit ray
  int SigilByte = 0;
};

struct Bullet2Comp {
  int LocationIndex = 0;
  int Speed = 0;
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int ExplosionRange = 0;
  int MaxHurtNum = 0;
  float alignSpeed = 0;    // turn rate
  float LockCoolTime = 0;  // seconds until the next lock request
  float LockTime = 0;      // what LockCoolTime is reset to
  glm::vec3 offsetPos{0.f};
  ecs::Entity TargetEntity;
  int SigilByte = 0;
};

struct Bullet3Comp {
  int LocationIndex = 0;
  uint64_t AttackerId = 0;
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int MaxHurtNum = 0;
  int SigilByte = 0;
};

struct Bullet4Comp {
  int LocationIndex = 0;
  uint64_t AttackerId = 0;
  float LockRadius = 0;
  ecs::Entity TargetEntity;
  float DamageInterval = 0;
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int MaxHurtNum = 0;
  int SigilByte = 0;
};

struct Bullet253Comp {
  int LocationIndex = 0;
  uint64_t AttackerId = 0;
  glm::vec3 StartPos{0.f}, EndPos{0.f};
  int Attack = 0;
  float DamageInterval = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int MaxHurtNum = 0;
  int SigilByte = 0;
};

struct Bullet5Comp {
  int LocationIndex = 0;
  float Speed = 0;  // grows in flight
  glm::vec3 TargetPosition{0.f};
  float alignSpeed = 0;
  int Attack = 0;
  int ExplosionRange = 0;
  int MaxHurtNum = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  glm::vec3 LastDir{0.f};  // the flight direction once fixed, zero until then
  int SigilByte = 0;
};

struct Bullet6Comp {
  int LocationIndex = 0;
  float Speed = 0;
  glm::vec3 TargetPosition{0.f};
  int Attack = 0;
  int ExplosionRange = 0;
  int MaxHurtNum = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  glm::vec3 LastDir{0.f};
  int SigilByte = 0;
};

struct Bullet7Comp {
  int LocationIndex = 0;
  int Speed = 0;
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int ExplosionRange = 0;
  int MaxHurtNum = 0;
  float alignSpeed = 0;
  glm::vec3 TargetPosition{0.f};
  float DefLife = 0;       // life of the electric debuff the shell leaves
  float DefenceScale = 0;  // defence factor of that debuff
  glm::vec3 LastDir{0.f};
  int SigilByte = 0;
};

struct Bullet8Comp {
  int LocationIndex = 0;
  uint64_t AttackerId = 0;
  float DamageInterval = 0;
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int MaxHurtNum = 0;
  int SigilByte = 0;
};

struct Bullet9Comp {
  int LocationIndex = 0;
  float Speed = 0;
  glm::vec3 TargetPosition{0.f};
  int Attack = 0;
  float LifeTime = 0;   // life of the gravity field the shell leaves
  float TimeScale = 0;  // speed factor that field imposes
  int ExplosionRange = 0;
  int MaxHurtNum = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  glm::vec3 LastDir{0.f};
  int SigilByte = 0;
};

// Enabled while a missile asks for a new target; the lock system serves and disables it.
struct BulletLockComp {
  static constexpr bool kEnableable = true;
};

// The firing weapon's three gem slots as (gem function, value), zero where empty.
struct GemPropComp {
  glm::vec2 Gem1{0.f}, Gem2{0.f}, Gem3{0.f};
};

struct EnemyBullet1Comp {
  uint8_t bulletType = 0;
  float Speed = 0;
  int Attack = 0;
};

struct Bullet151Comp {
  int Speed = 0;
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int ExplosionRange = 0;
  int MaxHurtNum = 0;
  float alignSpeed = 0;
  float LockCoolTime = 0;
  float LockTime = 0;
  glm::vec3 offsetPos{0.f};
  ecs::Entity TargetEntity;
  glm::vec3 TargetPosition{0.f};
};

struct BulletBoss201Comp {
  uint64_t AttackerId = 0;
  float LockRadius = 0;
  float DamageInterval = 0;
  int Attack = 0;
  glm::vec3 TargetPosition{0.f};  // the far end of the beam
};

struct BulletBolt202Comp {
  uint64_t AttackerId = 0;
  float Speed = 0;
  int Attack = 0;
  glm::vec3 TargetPosition{0.f};
};

// Asks where a skill cast from FromPos toward ToPos lands; answered by a landing record.
struct GetSkillPosComp {
  int SkillId = 0;
  glm::vec3 FromPos{0.f}, ToPos{0.f};
};

}  // namespace kestrune::battle
