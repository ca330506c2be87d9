#pragma once
// The effect components of the role's skills, the sigil skills and the moving formation: one on
// each effect entity, filled by the skill handlers and driven by the skill systems. Timers count
// in seconds of unscaled battle time.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kestrune::battle {

// A sigil skill's delayed blast; the three kinds share the fields.
struct SigilSkillComp {
  int SigilSkillId = 0;
  float DelayHurt = 0;  // seconds until the blast
  glm::vec3 Position{0.f};
  float Attack = 0;
  float MaxHurtNum = 0;
  float ExplosionRadius = 0;
};
struct SigilSkill_380_Comp : SigilSkillComp {};
struct SigilSkill_381_Comp : SigilSkillComp {};
struct SigilSkill_383_Comp : SigilSkillComp {};

// The crushing blade's tilt: 45 degrees about z, then 45 degrees about x.
inline constexpr glm::quat kCrushingTilt{0.85355335f, 0.3535534f, -0.14644663f, 0.3535534f};

struct CrushingComp {
  int SkillId = 0;
  int Attack = 0;
  float AttackTime = 0;
  float CurTime = 0;
  float CriticalStrike = 0;
  glm::quat RotationY{1.f, 0.f, 0.f, 0.f};  // the blade's spin so far
  int MaxHurtNum = 0;
  int Sigil = 0;
};

struct SwordslashComp {
  int SkillId = 0;
  int Attack = 0;
  float AttackTime = 0;
  float CurTime = 0;
  float CriticalStrike = 0;
  int MaxAttacknum = 0;  // sweeps that hit before the slash ends
  int CurAttacknum = 0;
  int MaxHurtNum = 0;
  float AttackRadius = 0;   // sweep radius
  glm::vec3 velocity{0.f};  // units per second
  glm::vec3 oldpos{0.f};    // where the last sweep ended
  int Sigil = 0;
};

struct TheForceBurstComp {
  int SkillId = 0;
  glm::vec3 Position{0.f};
  float Attack = 0;
  float CriticalStrike = 0;
  float MaxHurtNum = 0;
  float ExplosionRadius = 0;
  int Sigil = 0;
};

// The blasts that open a division cast, before its blade starts to cut.
struct DivisionCompBefore {
  int SkillId = 0;
  float AttackRadius = 0;
  int Attack = 0;
  float AttackTime = 0;
  float CurTime = 0;
  float CriticalStrike = 0;
  float MaxHurtNum = 0;
  int Sigil = 0;
};

struct DivisionComp {
  int SkillId = 0;
  int Attack = 0;
  float AttackTime = 0;
  float CurTime = 0;  // counts up towards AttackTime
  float CriticalStrike = 0;
  float MaxHurtNum = 0;
  int Sigil = 0;
};

struct SpaceRiftComp {
  int SkillId = 0;
  float DelayAttack = 0;  // seconds before the rift starts to hit
  int Attack = 0;
  float AttackTime = 0;
  float CurTime = 0;
  float CriticalStrike = 0;
  float MaxHurtNum = 0;
  int Sigil = 0;
};

struct TimeFieldComp {
  int SkillId = 0;
  float TimeScale = 1.f;  // time factor of enemy spawning and movement while the field lives
  float LifeTime = 0;
  int Attack = 0;
  float AttackTime = 0;
  float CurTime = 0;
  float CriticalStrike = 0;
  float MaxHurtNum = 0;
  float Probability = 0;  // percent chance per enemy and strike
  int Sigil = 0;
};

// A skill that strikes whatever its trigger holds, every AttackTime.
struct ContactSkillComp {
  int SkillId = 0;
  int Attack = 0;
  float AttackTime = 0;
  float CurTime = 0;
  float CriticalStrike = 0;
  int MaxHurtNum = 0;
  int Sigil = 0;
};
struct TornadoComp : ContactSkillComp {};
struct SwordAoeComp : ContactSkillComp {};

}  // namespace kestrune::battle
