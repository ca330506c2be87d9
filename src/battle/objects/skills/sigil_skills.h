#pragma once
// The skills a weapon's sigil fires where one of its hits qualifies: a visual at the hit point
// for the sigil skill's life time and, by kind, a blast the simulation makes, force added to
// the shield of whoever carries the weapon, or the visual alone.
#include <glm/glm.hpp>

#include "battle/objects/skills/skill_object.h"
#include "model/role/skill_item_info.h"

namespace kestrune::battle {

class SigilSkillBase : public SkillObject {
 public:
  SigilSkillItemInfo* sigilSkillInfo = nullptr;

  // Called by the caster before the object is shown.
  virtual void UseSkill(int LocationIndex, glm::vec3 pos, float value) {}
  void Clear() override;

 protected:
  void Init() override;
  float Amount(float value) const { return sigilSkillInfo->m_AttackPercent.FinalVal() * value * 0.01f; }
};

// 380, 381 and 383: a blast the simulation makes at the hit point.
class SigilSkillBlast : public SigilSkillBase {
 public:
  void UseSkill(int LocationIndex, glm::vec3 pos, float value) override;
};

// 382: the visual only.
class SigilSkill_382 : public SigilSkillBase {};

// 384: force for the shield of the station or of the ship that carries the weapon.
class SigilSkill_384 : public SigilSkillBase {
 public:
  void UseSkill(int LocationIndex, glm::vec3 pos, float value) override;
};

// Creates the sigil skill at the hit point and uses it at once; null for an id not served.
SigilSkillBase* CastSigilSkill(int id, int location, glm::vec3 point, float value);

}  // namespace kestrune::battle
