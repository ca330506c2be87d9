#pragma once
// The cultivator's active skills as battle objects. Each shows its visual at the target point
// for the skill's life time and, once shown, posts the command with which the simulation makes
// the skill's effect: the simulation does the damage, slowing and pulling; the object shows,
// places and times. The shield and energy-burn skills act on the player's own side instead.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "archive/schema.h"
#include "battle/objects/entities/force_field.h"
#include "battle/objects/skills/skill_object.h"
#include "model/role/skill_item_info.h"

namespace kestrune {
class TurretItemInfo;
}

namespace kestrune::battle {

class SkillBase : public SkillObject {
 public:
  static constexpr const char* EnergyShotPrefab = "Assets/Res/HotRes/Weapons/Skill/Swordslash/EnergyShot";
  static constexpr const char* SideTornadoPrefab = "Assets/Res/HotRes/Weapons/Skill/Tornado/SkillTornado";

  std::shared_ptr<SkillItemInfo> skillInfo;

  // After the shared steps, casts at the point given (or where the object stands) when the
  // player has the skill.
  void OnInit(const std::any& userData) override;
  void Clear() override;
  virtual void Cast(glm::vec3 target) {}

 protected:
  // Picks the item view of the config id (skill 300 makes its own), the template and the life.
  void Init() override;
  float Param(int i) const { return skillInfo->m_Param1[static_cast<size_t>(i)].FinalVal(); }
  int SkillId() const { return skillInfo->m_SkillData().Id; }

 private:
  std::unique_ptr<GArch::ArchSkillItem> ownRecord_;
};

class TheForceBurstSkill : public SkillBase {
 public:
  static constexpr int GuideStep = 503;
  void Cast(glm::vec3 target) override;
  void UseSkill(glm::vec3 pos);
};

// A volley of blades from the camera's firing point toward the target, one every 100 ms of
// wall-clock time; the first flies straight, the others spread a little.
class SwordslashSkill : public SkillBase {
 public:
  static constexpr float Speed = 300;
  glm::vec3 StartPos{0}, EndPos{0}, Dir{0};
  int childIndex = 0;
  float range = 0;
  int TimerID = -1;
  glm::quat Dirquat{1, 0, 0, 0};
  float speed = Speed;

  void Cast(glm::vec3 target) override;
  void OnPlayWorld(bool brun) override;
  void RemoveListener() override;
  void UseSkill(glm::vec3 target);
  void CreateChildSkill();

 protected:
  void Init() override;
};

class CrushingSkill : public SkillBase {
 public:
  static constexpr float SpinDegreesPerSecond = 60;
  void Cast(glm::vec3 target) override;
  void OnUpdate(float elapsed, float realElapsed) override;
  void UseSkill(glm::vec3 pos);
};

// Started by the force field of the owner it protects, which places it.
class ImpregnableSkill : public SkillBase, public IImpregnableSkill {
 public:
  static constexpr float RingDiameter = 110;  // of the template at scale 1
  uint64_t UserID = 0;
  void UsertSkill(uint64_t uid) override;
  void Clear() override;

 private:
  bool using_ = false;
};

// Raises the attack of every turret and shortens their cool time while it lives.
class EnergyBurnSkill : public SkillBase {
 public:
  void Cast(glm::vec3 target) override;
  void Clear() override;
  void UsingSkill(bool buse);
  static void DynamicBuff(TurretItemInfo& turret, bool buse);

 private:
  bool using_ = false;
};

class DivisionSkill : public SkillBase {
 public:
  scene::NodeRef TransSkill1, TransSkill2;
  void Cast(glm::vec3 target) override;
  void Clear() override;
  void UseSkill(glm::vec3 pos);

 protected:
  void Init() override;
};

class SpaceRiftSkill : public SkillBase {
 public:
  void Cast(glm::vec3 target) override;
  void LookatCamera() override;
  void UseSkill(glm::vec3 pos);

 protected:
  void Init() override;
};

class TimeFieldSkill : public SkillBase {
 public:
  void Cast(glm::vec3 target) override;
};

// The tornado at the target and, by Param1[2], side tornadoes that travel out from it.
class TornadoSkill : public SkillBase {
 public:
  static constexpr float SideSpeed = 15;
  void Cast(glm::vec3 target) override;
  void UseSkill(glm::vec3 target);
  void CreateChildSkill(glm::vec3 target, float angle);
};

class SwordAOESkill : public SkillBase {
 public:
  int TimerID = -1;
  void Cast(glm::vec3 target) override;
  void OnPlayWorld(bool brun) override;
  void RemoveListener() override;
  void UseSkill(glm::vec3 pos);

 protected:
  void Init() override;
};

}  // namespace kestrune::battle
