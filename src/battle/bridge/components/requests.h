#pragma once
// Requests to the simulation (locks, aim, searches, backgrounds) and the field and formation
// state that commands carry whole.
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/ecs/entity.h"

namespace kestrune::battle {

struct Multi_TurretLockComp {
  uint64_t TurretID = 0;
  uint8_t TurretType = 0;
  uint8_t TurretRow = 0;
  glm::vec3 TurretPosition{0.f};
  float LockRadius = 0;
  int LockNum = 0;
};

struct LockEntityBuffer {
  ecs::Entity Entity;
};

struct Single_TurretLockComp {
  uint64_t TurretID = 0;
  uint8_t TurretRow = 0;
  glm::vec3 TurretPosition{0.f};
  float LockRadius = 0;
  ecs::Entity Entity;  // the answer
};

// The same request, preferring elites.
struct Single_EnemyEliteLockComp : Single_TurretLockComp {};

struct ReticleComp {
  glm::vec3 Pos0{0.f}, Pos1{0.f};
  glm::vec3 TargetPosition{0.f};
  ecs::Entity TargetEntity;
};

struct ElectricFiledComp {
  float DefScale = 0;
  float LifeTime = 0;
};

struct GravityFiledComp {
  int LocationIndex = 0;
  uint8_t BulletType = 9;
  glm::vec3 Position{0.f};
  int Attack = 0;
  float TimeScale = 1.f;
  float LifeTime = 0;
  int ExplosionRange = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int MaxHurtNum = 0;
  int SigilByte = 0;
};

struct Single_SkillLockComp {
  int SkillID = 0;
  glm::vec3 Position0{0.f};  // boss slot
  int Num0 = 0;
  glm::vec3 Position1{0.f};  // elite slot
  int Num1 = 0;
  glm::vec3 Position2{0.f};  // other-enemy slot
  int Num2 = 0;
};

struct ForceFieldComp {
  int StatisticsIndex = 0;
  uint64_t Id = 0;  // the classic object that owns the field
  int Attack = 0;
  int Defense = 0;
  float DefScale = 1.f;
  float Shield = 0;
  float HurtTime = 0;
  int iType = 0;  // 0 station or ship field, 1 the flagship's
  int sigil = 0;
};

// On the station's and ships' force fields; the force-field system runs while one exists.
struct ForceFieldRunComp {};

struct PickUpComp {
  float PickRadius = 0;
};

struct SeachingComp {
  glm::vec3 pos{0.f};
  float radius = 0;
};

struct ShowTreasureComp {
  float Radius = 0;
  glm::vec3 Pos{0.f};
};

struct CreateSpaceBgComp {
  int wide = 0;
  int height = 0;
  int num = 0;
};

struct CreateTreasureBgComp {
  glm::vec3 pos{0.f};
  int wide = 0;
  int height = 0;
  int num = 0;
};

struct ZhuXianZhenComp {
  int ZhenfaId = 0;
  int Attack = 0;
  int AttackCount = 0;
  float CurTime = 0;
};

}  // namespace kestrune::battle
