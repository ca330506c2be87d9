#pragma once
// The cultivator's skills over the skill section of the saved game: the owned skills, the six
// battle slots, which slots are cooling in a battle, practice bookkeeping, and one view per
// sigil skill.
#include <map>
#include <utility>
#include <vector>

#include "model/model_hooks.h"
#include "model/role/skill_item_info.h"

namespace kestrune {

class SkillModel {
 public:
  SkillModel(const cfg::Tables& tables, ModelHooks& hooks) : tables_(tables), hooks_(hooks) {}

  // Rebuilds everything from the document's skill section.
  void Init(GArch::ArchivesData& doc);

  SkillView GetSkillItem(int32_t skillId) const;
  const SigilSkillItemInfo* GetSigilSkillItemInfo(int32_t id) const;
  SigilSkillItemInfo* GetSigilSkillItemInfo(int32_t id) {
    return const_cast<SigilSkillItemInfo*>(std::as_const(*this).GetSigilSkillItemInfo(id));
  }
  const std::vector<SkillView>& m_ListSkill() const { return list_; }
  const std::array<int32_t, 6>& GetBattleSkills(bool refresh);
  void RefreshBattleSkills();
  // Puts an owned skill into a battle slot; the slot's former skill leaves the bar.
  void ChangeBattleSkill(int32_t skillId, int32_t slot);
  int32_t GetIndex(int32_t skillId) const;
  void SetCoolTime(int32_t slot, bool cooling) { cool_.at(static_cast<size_t>(slot)) = cooling; }
  // A skill in no battle slot is not ready either: only the battle bar's skills are cast.
  bool IsCoolTime(int32_t skillId) const;
  void RefreshCoolTime() { cool_.fill(true); }

  // A known skill becomes owned; the whole model is rebuilt, and `addProps` (the role's
  // equipment and magic weapons) is applied again to the new skill views.
  void Acquire(int32_t skillId, bool save, const std::function<void()>& addProps = {});
  // Grants skills 302 to 310 as known; ids that already have a record are skipped.
  void AddSkill_706();
  void Practice(int32_t skillId);
  void Insight(int32_t skillId);
  // Practice time passes at `speed` (the role's skill practice factor).
  void HangUP(float seconds, float speed);

  void SkillAddPropertyClean();
  void SkillDynamicPropertyClean();
  void SigilSkillDynamicPropertyClean();
  void OnChangeScene();
  void OnRestartWorld() { OnChangeScene(); }

  int32_t CurPracticeNum = 0;
  GArch::ArchSkill& ArchSkill() { return *arch_; }

 private:
  void Sort();
  void PracticeDone();

  const cfg::Tables& tables_;
  ModelHooks& hooks_;
  GArch::ArchivesData* doc_ = nullptr;
  GArch::ArchSkill* arch_ = nullptr;
  std::vector<SkillView> list_;
  std::map<int32_t, SigilSkillItemInfo> sigilSkills_;
  std::array<int32_t, 6> battle_{};
  std::array<bool, 6> cool_{};
};

}  // namespace kestrune
