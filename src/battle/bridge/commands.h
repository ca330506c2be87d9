/*
 * Declares the messages that carry battle requests into the simulation, as plain data holders
 * under one polymorphic base. Small requests keep their own fields, while larger ones hold a whole
 * component by value or point to an object that lives elsewhere. No command deletes what it points
 * to, so the pointed-to object has to outlive the handling of the command. How much a reused
 * command forgets differs by class: some override Clear for part or all of their fields, and those
 * without an override keep their whole payload.
 */
#pragma once
// Commands into the simulation. Battle code takes a command from the pool, fills it and posts it;
// once a frame the command system runs the queue in posting order and hands each command back to
// the pool, whose Clear resets the fields listed there. Fields that Clear leaves alone keep the
// values of the command's last use, so a poster sets every field it relies on.
#include <cstdint>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "battle/bridge/components/links.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/components/spawning.h"
#include "platform/ecs/entity.h"

namespace kestrune::scene {
class Node;
}

namespace kestrune {
// Commands hold these types by pointer, so the declarations are enough here; code that reads
// through the pointers needs the full definitions.
class TurretItemInfo;
class SkillItemInfo;
class SigilSkillItemInfo;
}  // namespace kestrune

namespace kestrune::battle {

class EnemyFortress;

class CommandBase {
 public:
  // The base constructor runs first, so this name lasts until the derived constructor's body
  // assigns its own.
  CommandBase() : CommandName("CommandBase") {}
  // Virtual because the derived classes add members of their own; deleting one through a
  // CommandBase pointer would otherwise be undefined.
  virtual ~CommandBase() = default;
  // Does nothing by default, so a class that adds a field which must not survive reuse has to
  // override it.
  virtual void Clear() {}
  // The macro turns the class identifier into this text, so renaming a command class changes its
  // name at run time too.
  std::string CommandName;
};

// Declares a command class whose name is its class name.
#define KESTRUNE_COMMAND(Name) \
  Name() { CommandName = #Name; }

class ctoe_InitEntityPrefab : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_InitEntityPrefab)
  void Clear() override { gameObject = nullptr; }
  scene::Node* gameObject = nullptr;  // carries the template list
};

// IsOn is not reset on reuse: after a post with true the command still holds true, so set it for
// both on and off.
class ctoe_TagWorldPlayComp : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_TagWorldPlayComp)
  bool IsOn = false;
};

class ctoe_TagWorldExitComp : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_TagWorldExitComp)
};

// Has no payload; posting it is the whole request.
class ctoe_CheckVictory : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_CheckVictory)
};

// The member has the same name as its type, so the type is written with battle:: to keep the
// unqualified name from changing meaning inside the class.
class ctoe_SpawnWave : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_SpawnWave)
  battle::SpawnWaveComp SpawnWaveComp;
};

class ctoe_RelicSpawnWave : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_RelicSpawnWave)
  battle::SpawnRelicComp SpawnRelicComp;
};

class ctoe_CreateMainSpaceCraft : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_CreateMainSpaceCraft)
  MainSpaceCraftComp* spaceCraftComp = nullptr;
  // Held by value, so the command has its own copy, unlike spaceCraftComp, through which the
  // handler sees the component's current state.
  ForceFieldComp forceFieldComp;
  PickUpComp pickUpComp;
  int PrefabIndex = 0;
};

class ctoe_Fire : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_Fire)
  void Clear() override {
    // LocationIndex, MaxHurtNum and SigilByte stay as they are.
    BulletId = 0;
    Position = glm::vec3(0.f);
    // glm's constructor takes w first, so this is the identity rotation, not a turn about x.
    Rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
    AttackerId = 0;
    TargetEntity = ecs::Entity::Null();
    TargetPosition = glm::vec3(0.f);
    LockRadius = 0;
    Attack = 0;
    CriticalStrike = 0;
    IsControlled = false;
    ExplosionRange = 0;
    // Drops the pointer without deleting the item.
    tItemInfo = nullptr;
  }
  int BulletId = 0;
  glm::vec3 Position{0.f};
  glm::quat Rotation{1.f, 0.f, 0.f, 0.f};
  uint64_t AttackerId = 0;
  int LocationIndex = 0;
  ecs::Entity TargetEntity;
  glm::vec3 TargetPosition{0.f};
  float LockRadius = 0;
  int Attack = 0;
  float CriticalStrike = 0;
  bool IsControlled = false;
  int ExplosionRange = 0;
  // Survives Clear: after a shot posted with 5, the next user of this command finds 5 here, not 0.
  int MaxHurtNum = 0;
  int SigilByte = 0;
  TurretItemInfo* tItemInfo = nullptr;
};

class ctoe_TurretLock_Multi : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_TurretLock_Multi)
  Multi_TurretLockComp TurretLockComp;
};

// The component also has an Entity field for the answer, which stays filled from the last request;
// assigning a whole new component overwrites it.
class ctoe_TurretLock_Single : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_TurretLock_Single)
  Single_TurretLockComp TurretLockComp;
};

class ctoe_Single_EnemyEliteLock : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_Single_EnemyEliteLock)
  Single_EnemyEliteLockComp EnemyEliteLockComp;
};

class ctoe_SkillLock_Single : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_SkillLock_Single)
  Single_SkillLockComp SkillLockComp;
};

class ctoe_ForceField : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_ForceField)
  void Clear() override {
    Position = glm::vec3(0.f);
    Radius = 0;
  }
  // Not touched by Clear, so Id, Shield, DefScale and the rest stay from the last use; only
  // Position and Radius return to zero.
  battle::ForceFieldComp ForceFieldComp;
  glm::vec3 Position{0.f};
  float Radius = 0;
};

class ctoe_DestroyBullet : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_DestroyBullet)
  void Clear() override { AttackerId = 0; }
  uint64_t AttackerId = 0;
  // Kept by Clear: a command last used for 4 (Laser) still says 4 until the poster changes it.
  int BulletType = 0;  // eBulletType
};

class ctoe_GetReticlePosition : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_GetReticlePosition)
  void Clear() override { pos0 = pos1 = glm::vec3(0.f); }
  glm::vec3 pos0{0.f}, pos1{0.f};
};

class ctoe_UseSkill : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_UseSkill)
  void Clear() override {
    // A new command starts at 0 but a cleared one at -1, so the value before the poster sets it
    // depends on whether the command was used before.
    SkillId = -1;
    FromPos = ToPos = glm::vec3(0.f);
  }
  int SkillId = 0;
  glm::vec3 FromPos{0.f}, ToPos{0.f};
};

// The skill casts share their reset: no skill, at the origin, without item.
class SkillCastCommand : public CommandBase {
 public:
  // Subclasses with extra fields override this and must call it first, or the skill id, position
  // and item of the previous cast remain.
  void Clear() override {
    SkillId = -1;
    pos = glm::vec3(0.f);
    SkillInfo = nullptr;
  }
  int SkillId = 0;
  glm::vec3 pos{0.f};
  SkillItemInfo* SkillInfo = nullptr;
};

class ctoe_UseTheForceBurstSkill : public SkillCastCommand {
 public:
  KESTRUNE_COMMAND(ctoe_UseTheForceBurstSkill)
};

class ctoe_UseDivisionSkill : public SkillCastCommand {
 public:
  KESTRUNE_COMMAND(ctoe_UseDivisionSkill)
  void Clear() override {
    SkillCastCommand::Clear();
    rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
  }
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

class ctoe_UseCrushingSkill : public SkillCastCommand {
 public:
  KESTRUNE_COMMAND(ctoe_UseCrushingSkill)
};

class ctoe_UseSwordslashSkill : public SkillCastCommand {
 public:
  KESTRUNE_COMMAND(ctoe_UseSwordslashSkill)
  void Clear() override {
    SkillCastCommand::Clear();
    velocity = glm::vec3(0.f);
  }
  glm::vec3 velocity{0.f};
};

class ctoe_UseSpaceRiftSkill : public SkillCastCommand {
 public:
  KESTRUNE_COMMAND(ctoe_UseSpaceRiftSkill)
  void Clear() override {
    SkillCastCommand::Clear();
    quaternion = glm::quat(1.f, 0.f, 0.f, 0.f);
  }
  glm::quat quaternion{1.f, 0.f, 0.f, 0.f};
};

class ctoe_UseTornadoSkill : public SkillCastCommand {
 public:
  KESTRUNE_COMMAND(ctoe_UseTornadoSkill)
  void Clear() override {
    SkillCastCommand::Clear();
    MoveSpeed = glm::vec3(0.f);
    // Forgets the shown object without destroying it.
    EntityObj = nullptr;
  }
  glm::vec3 MoveSpeed{0.f};
  EntityBase* EntityObj = nullptr;
};

class ctoe_UseSwordAOESkill : public SkillCastCommand {
 public:
  KESTRUNE_COMMAND(ctoe_UseSwordAOESkill)
};

// Clear resets the id and the three combat values only. A command that last carried Radius 8 comes
// back with 8, so set the geometry, sigil and busing on each post.
class ctoe_ChangeForceFiled : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_ChangeForceFiled)
  void Clear() override {
    // Pos, Radius, sigil and busing stay as they are.
    ForceFiledId = 0;
    Attack = 0;
    Defense = 0;
    Shield = 0;
  }
  uint64_t ForceFiledId = 0;  // the shield owner's id
  int Attack = 0;
  int Defense = 0;
  float Shield = 0;
  glm::vec3 Pos{0.f};
  float Radius = 0;
  int sigil = 0;
  bool busing = false;
};

class ctoe_CreateSpaceBg : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_CreateSpaceBg)
  CreateSpaceBgComp createSpaceBgComp;
};

class ctoe_CreateTreasureBg : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_CreateTreasureBg)
  CreateTreasureBgComp createTreasureBgComp;
};

class ctoe_CreateFortress : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_CreateFortress)
  battle::EnemyFortress* enemyFortress = nullptr;
  battle::EnemyComp EnemyComp;
  int PrefabIndex = 0;
};

// Nothing is reset on reuse: after a drop of itemType 2 (GoldGem), the command still holds 2 along
// with the old pos, num and PrefabIndex.
class ctoe_CreateDropItem : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_CreateDropItem)
  glm::vec3 pos{0.f};
  int num = 0;
  int PrefabIndex = 0;
  int itemType = 0;  // eDropItemType
};

class ctoe_Seaching : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_Seaching)
  SeachingComp seachingComp;
};

class ctoe_CardDefenseChange : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_CardDefenseChange)
  float m_Defense = 0;
};

class ctoe_CardPickUpChange : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_CardPickUpChange)
  float m_PickRadius = 0;
};

class ctoe_ShowTreasure : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_ShowTreasure)
  ShowTreasureComp showTreasureComp;
};

// Carries its component by value, so changes the poster makes to its own copy after filling the
// command do not reach the handler.
class ctoe_UseZhuXianZhen : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_UseZhuXianZhen)
  ZhuXianZhenComp zhuXianZhenComp;
};

class ctoe_UseShiXiangZhen : public CommandBase {
 public:
  // Being a pointer, it shows the handler any change made to the component after posting, and the
  // component must still exist when the queue runs.
  KESTRUNE_COMMAND(ctoe_UseShiXiangZhen)
  ShiXiangZhenComp* shiXiangZhenComp = nullptr;  // shared with the formation object
};

class ctoe_UseSigilSkill : public CommandBase {
 public:
  KESTRUNE_COMMAND(ctoe_UseSigilSkill)
  void Clear() override {
    sigilSkillItemInfo = nullptr;
    pos = glm::vec3(0.f);
    value = 0;
  }
  SigilSkillItemInfo* sigilSkillItemInfo = nullptr;
  glm::vec3 pos{0.f};
  float value = 0;
};

#undef KESTRUNE_COMMAND

}  // namespace kestrune::battle
