#pragma once
// The battle's single entry for active skills, formations and sigil skills. A skill is cast by
// hand (a tap becomes a ray, the simulation finds the point on it), at once on selection (the
// two skills without a target), or automatically: skills whose cool-down has ended wait in a
// queue, and the head is cast where the simulation reports the nearest boss, elite or crowd,
// judged by distance, numbers and the role's lingli. Formations fire on their buttons' cue and
// sigil skills on the simulation's.
#include <deque>
#include <memory>

#include <glm/glm.hpp>

#include "battle/bridge/skill_lock_answer.h"
#include "battle/objects/worlds/battle_field_info.h"
#include "battle/objects/worlds/world_base.h"
#include "model/role/skill_item_info.h"
#include "platform/async/scope.h"

namespace kestrune::battle {

class SkillManager : public IBattleHelper, public ISkillTaps {
 public:
  static constexpr float AutoCastInterval = 0.5f;
  static constexpr float TargetRequestInterval = 0.2f;
  static constexpr float FullLingli = 0.8f;

  int CurSkillId() const override { return curSkillId_; }
  std::deque<std::shared_ptr<SkillItemInfo>> QueueSkill;
  float GlobalCD = 0;
  float TrySkilldt = 0;

  void Init() override;
  void Restart() override;
  void Destroy() override { listen_.reset(); }
  void Update(float dt) override;

  bool IsEnableSkill(int skillid) const override;
  void UseSkill(int skillid, glm::vec3 fromPos, glm::vec3 toPos) override;
  void OnUseImpregnableSkill(EntityBase& selEntity) override;
  bool EnableAndUseSkill(int skillid);
  void AutoSkillSelect(int skillid);

  void OnEcsUseSkill(int skillid, glm::vec3 point);
  void OnEcsAutoSkill(const EcsSkillLock* lock);
  void OnSelSkill(int skillid);
  void OnUnSelSkill(int skillid);
  void OnSkill_CD(std::shared_ptr<SkillItemInfo> info);
  void OnUseZhenFa(int index);
  void OnUseSigilSkill(int id, int location, glm::vec3 point, float value);

  // Where the automatic cast aims for a lock answer; none to wait, or to skip the shield.
  static std::optional<glm::vec3> AutoTarget(const EcsSkillLock& lock, float lingliProgress);

 private:
  void AddListener();
  void Statistics(int skillid);
  void JumpAutoUseSkill();
  void AutoUseSkill(int skillid, glm::vec3 pos);
  void PopHead();
  void CreateEnergyBurn();
  void CreateTimeField();
  void Shield(uint64_t ownerId, bool allToo, bool stationToo);

  int curSkillId_ = -1;
  std::unique_ptr<Scope> listen_;
};

}  // namespace kestrune::battle
