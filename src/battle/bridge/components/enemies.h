#pragma once
// Enemies: their data, movement, attacks, group links, dying phase and field contacts.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ecs/entity.h"

namespace kestrune::battle {

enum class eEnemyType : uint8_t {
  Normal = 0,
  Ore = 1,
  Elite = 2,
  Boss = 3,
  Treasure = 4,
  Instance_Boss = 5,
  Fortress = 6
};
enum class eSpawnType : uint8_t {
  Point = 0,
  RandomBox = 1,
  RandomSphere = 2,
  RandomSolidSphere = 3,
  OrderedBox = 4,
  Boss = 100
};
enum class eGroupType : uint8_t {
  None = 0,
  Cube = 1,
  RandomSphere = 2,
  RandomSolidSphere = 3,
  Wave = 4,
  MultiWave = 5,
  Ripple = 6,
  Sphere = 7,
  Torus = 8,
  Cylinder = 9,
  TriPyramid = 10,
  Octahedron = 11,
  Plane = 12
};
enum class eMoveType : uint8_t { Line = 0, Wave = 1, CirCular = 2, Shake = 3, None = 255 };
enum class eRotateType : uint8_t {
  Random = 0,
  MoveDir = 1,
  RotateAxis = 2,
  LookDir = 3,
  Shake = 4,
  Fixed = 254,
  None = 255
};
enum class eFixType : uint8_t { None = 0, Width = 1, Rotate_x = 250, Rotate_y = 251, Rotate_z = 252 };
enum class eScaleType : uint8_t { None = 0, equal = 1 };
enum class eColliderType : uint8_t { Box = 1, Sphere = 2, Mesh = 3, Capsule = 4 };
enum class eEnemyState : uint8_t { None = 0, Move = 1, BeforeAttack = 2, Attack = 3, AfterAttack = 4 };
enum class eEnemyAttackType : uint8_t {
  Elite_423 = 20,
  Elite_421 = 21,
  Elite_422 = 22,
  Boos_1001 = 101,
  Boos_1002 = 102,
  Boos_1100 = 103,
  Boss_Platform = 255
};
enum class eBulletType : uint8_t {
  None = 0,
  Gun = 1,
  Missile = 2,
  Ray = 3,
  Laser = 4,
  Rocket = 5,
  Solo = 6,
  ElectricField = 7,
  Phalanx = 8,
  GravitationalField = 9,
  Crash = 100,
  EnGun = 150,
  EnMission = 151,
  Laser_201 = 201,
  Bolt_202 = 202,
  ForceFieldHurt = 252,
  Laser_Controlled = 253,
  ForceField = 254
};
enum class eSigil : uint8_t { none = 0, Blade = 1, Burst = 2, Chrono = 3, Ignite = 4, Nexus = 5 };
// Bit flags: sigil kind k is bit k - 1.
enum class eSigilByte : uint8_t { none = 0, Blade = 1, Burst = 2, Chrono = 4, Ignite = 8, Nexus = 16 };
enum class eDropItemType : uint8_t { BlueGem = 0, PurpleGem = 1, GoldGem = 2, Treasure = 3, MixDrop = 100 };

struct EnemyComp {
  int ConfigId = 0;
  uint8_t EnemyType = 0;  // eEnemyType
  float HP = 0;
  float Defence = 0;
  float DefScale = 0;  // factor on the defence, 1 without a debuff
  int Attack = 0;      // damage to a force field
  int Sigils = 0;      // eSigilByte bits
};

struct EnemyMoveComp {
  float TimeScale = 1.f;
  uint8_t GroupType = 0;  // 0 single, 1-99 group root, 100-199 turn only, 200+ frozen
  uint8_t MoveType = 0;
  uint8_t RotateType = 0;
  uint8_t MeshRotate = 0;
  uint8_t FixType = 0;
  float ElapsedTime = 0;
  glm::vec3 AngularVelocity{0.f};
  float Acce = 0;
  float Velocity = 0;
  glm::vec3 DirNormalize{0.f};
  glm::vec3 OriginPosition{0.f};
  glm::vec3 Param1{0.f}, Param2{0.f};
};

struct RelicEnemyMoveComp {
  float TimeScale = 1.f;
  uint8_t RotateType = 0;
  uint8_t MeshRotate = 0;
  float Velocity = 0;
  glm::vec3 AngularVelocity{0.f};
  glm::vec3 Speed3{0.f};  // the heading
  float ElapsedTime = 0;
  float SeparationRadius = 0;
  float SeparationWeight = 0;
  int MoveType = 0;  // 0 lets the flock move the enemy
};

struct EnemyAttackComp {
  float IgnoreZ = 0;
  uint8_t State = 0;       // eEnemyState
  uint8_t AttackType = 0;  // eEnemyAttackType
  uint8_t BulletType = 0;  // eBulletType
  int Attack = 0;
  int Range = 0;
  float SearchIntervalTime = 0, SearchCurTime = 0;
  float CoolTime = 0, CurTime = 0;
  glm::quat OriginalQuat{1.f, 0.f, 0.f, 0.f};
  ecs::Entity TargetEntity;
  glm::vec3 TargePos{0.f};
  glm::vec3 AttackDummy{0.f};  // the muzzle in the enemy's frame
  uint8_t BulletPrefabIndex = 0;
  int BulletSpeed = 0;
  float BulletlifeTime = 0;
  float Scale = 1.f;
};

struct RelicEnemyAttackComp {
  uint8_t State = 0;
  uint8_t AttackType = 0;
  uint8_t BulletType = 0;
  int Attack = 0;
  int Range = 0;
  float SearchIntervalTime = 0, SearchCurTime = 0, CoolTime = 0, CurTime = 0;
  glm::vec3 AttackDummy{0.f};
  uint8_t BulletPrefabIndex = 0;
  int BulletSpeed = 0;
  float BulletlifeTime = 0;
  float Scale = 1.f;
};

struct EnemyChildMoveComp {
  float TimeScale = 1.f;
  glm::vec3 Index{0.f};  // grid index or spin vector
  uint8_t GroupType = 0;
  float ElapsedTime = 0;
  int Swing = 0;
  float WaveScale = 0;
  float HdrFactor = 0;
  uint8_t MoveType = 0;
};

struct EnemyColorComp {
  glm::vec4 EmissionColor{0.f};
};

struct EnemyGroupComp {};

struct EnemyGroupAttackComp {
  float TimeScale = 1.f;
  float CoolTime = 0;
  float CurTime = 0;
  int CurIndex = 0;
  int AttackNum = 0;
};

// A one-shot request to rebuild the entity's collider at a scale.
struct EnemyColliderScaleComp {
  uint8_t ColliderType = 0;  // eColliderType
  float Scale = 1.f;
};

struct EnemyEliteComp {};

struct EnemyDeadComp {
  float delayTime = 0;
  bool isImpulse = false;
  glm::vec3 explosionPosition{0.f};
  glm::vec3 surfaceNormal{0.f};
  int deadMaterialID = 0;
};

struct EnemySigilBuff {
  uint8_t SigilType = 0;  // eSigil
  float TimeLeft = 0;
  float HitCount = 0;
  float Value = 0;
  float TickTimer = 0;
  float CoolTime = 0;
};

// Added disabled with every enemy; enabled by its first sigil buff.
struct HasSigilTag {
  static constexpr bool kEnableable = true;
};

struct EnemyEnterForceFieldComp {
  ecs::Entity collEntity;
};

struct EnemyAttackForceFiledComp {
  int Attack = 0;
  float CoolTime = 0;
  float CurTime = 0;
  ecs::Entity TargetEntity;
};

// On relic enemies: enabled while entering a force field may hurt them.
struct ForceFielcdEnterComp {
  static constexpr bool kEnableable = true;
};

// An enemy that passed the defence line.
struct DestroyEntityComp {};

}  // namespace kestrune::battle
