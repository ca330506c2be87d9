#pragma once
// One-shot result records: every outcome the battle code must learn is a new entity with one of
// these, read and destroyed by the result system at the end of the frame.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/ecs/entity.h"

namespace kestrune::battle {

struct EntityHurtComp {
  int LocationIndex = 0;
  uint64_t attackerId = 0;
  ecs::Entity bulletEntity;
  ecs::Entity targetEntity;
  ecs::Entity hurtEntity;
  int bulletType = 0;
  glm::vec3 position{0.f};
  glm::vec3 surfaceNormal{0.f};
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int SkillSigil = 0;
  int TurretSigil = 0;
  float PureDamage = 0;
};

struct ForceFieldHurtComp {
  int LocationIndex = 0;
  ecs::Entity hurtEntity;
  uint8_t bulletType = 0;
  glm::vec3 position{0.f};
  int Attack = 0;
  int SkillSigil = 0;
};

struct BulletExplosionComp {
  int LocationIndex = 0;
  int BulletType = 0;
  glm::vec3 Position{0.f};
  float Radius = 0;
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int MaxHurtNum = 0;
  glm::vec3 Param1{0.f};
  int SkillSigil = 0;
  int TurretSigil = 0;
};

struct EnBulletExplosionComp {
  uint8_t BulletType = 0;
  glm::vec3 Position{0.f};
  float Radius = 0;
  int Attack = 0;
  float CriticalStrike = 0;
  int MaxHurtNum = 0;
  glm::vec3 Param1{0.f};
};

struct BulletHitPositionComp {
  uint64_t attackerId = 0;
  glm::vec3 Position{0.f};
  uint8_t Destroy = 0;  // 1 when the beam has ended
};

struct EntityElectricFiledComp {
  ecs::Entity hurtEntity;
  float DefScale = 0;
  float LifeTime = 0;
};

struct SkillEffectComp {
  int SkillId = 0;
  glm::vec3 Position{0.f};
};

struct SeachResultComp {
  int num = 0;
};

struct RefreshSigil {
  ecs::Entity Entity;
  int Sigils = 0;
  float TimeLeft = 0;
  float TickTimer = 0;
};

}  // namespace kestrune::battle
