/*
 * Holds the views over the saved skill records, the six battle slots and the count of skills in
 * practice. Init rebuilds all of it from the document, and Acquire runs Init again, so a view
 * fetched earlier is no longer the one in the list. The saved records are the source: battle_ and
 * CurPracticeNum are derived from them and must follow each change.
 */
#include "model/role/skill_model.h"

#include <algorithm>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/progress/progress_types.h"
#include "platform/host/log.h"

namespace kestrune {

void SkillModel::Init(GArch::ArchivesData& doc) {
  doc_ = &doc;
  arch_ = doc.mutable_mskill();
  CurPracticeNum = 0;
  arch_->set_maxpracticenum(3);
  list_.clear();
  for (auto& rec : *arch_->mutable_m_architems()) {
    list_.push_back(std::make_shared<SkillItemInfo>(tables_, &rec));
    if (rec.practicetime() > 0) ++CurPracticeNum;
  }
  Sort();
  RefreshBattleSkills();
  RefreshCoolTime();
  sigilSkills_.clear();
  for (const auto& row : tables_.TbSigilSkillData().DataList())
    sigilSkills_.emplace(row.Id, SigilSkillItemInfo(tables_, row));
}

// Stable, so skills with an equal SortIndex keep the order they had in the list.
void SkillModel::Sort() { std::stable_sort(list_.begin(), list_.end(), &SkillItemInfo::SortFunc); }

SkillView SkillModel::GetSkillItem(int32_t skillId) const {
  for (const auto& s : list_) {
    if (s->SkillId() == skillId) return s;
  }
  return nullptr;
}

// The pointer lasts until the next Init, which clears the map; null for an unknown id.
const SigilSkillItemInfo* SkillModel::GetSigilSkillItemInfo(int32_t id) const {
  auto it = sigilSkills_.find(id);
  return it == sigilSkills_.end() ? nullptr : &it->second;
}

const std::array<int32_t, 6>& SkillModel::GetBattleSkills(bool refresh) {
  if (refresh) RefreshBattleSkills();
  return battle_;
}

void SkillModel::RefreshBattleSkills() {
  // An open slot starts as 1 and a closed one as 0, then the records fill in skill ids. With
  // battleskillnum 4 and skill 302 at index 2 the result is 1, 1, 302, 1, 0, 0.
  for (int32_t i = 0; i < 6; ++i) battle_[static_cast<size_t>(i)] = i < arch_->battleskillnum() ? 1 : 0;
  for (const auto& rec : arch_->m_architems()) {
    int32_t slot = rec.battleindex();
    if (slot >= 0 && slot < 6) battle_[static_cast<size_t>(slot)] = rec.skillid();
  }
}

void SkillModel::ChangeBattleSkill(int32_t skillId, int32_t slot) {
  auto s = GetSkillItem(skillId);
  if (!s) return;
  // The skill takes the slot from whichever skill held it before.
  for (auto& rec : *arch_->mutable_m_architems())
    if (rec.battleindex() == slot) rec.set_battleindex(-1);
  // Set after the loop, which would otherwise clear it again. A skill has one battleindex, so
  // moving it also empties its old slot.
  s->m_ArchSkillItem().set_battleindex(slot);
  RefreshBattleSkills();
  hooks_.SaveGameData();
}

int32_t SkillModel::GetIndex(int32_t skillId) const {
  for (int32_t i = 0; i < 6; ++i) {
    if (battle_[static_cast<size_t>(i)] == skillId) return i;
  }
  return -1;
}

// A skill in none of the six slots also answers true.
bool SkillModel::IsCoolTime(int32_t skillId) const {
  int32_t slot = GetIndex(skillId);
  return slot < 0 || cool_[static_cast<size_t>(slot)];
}

void SkillModel::Acquire(int32_t skillId, bool save, const std::function<void()>& addProps) {
  for (auto& rec : *arch_->mutable_m_architems()) {
    if (rec.skillid() == skillId) rec.set_maxlevel(100);
  }
  // Rebinds the same document, so Init must have run before; a skill id without a record changes
  // no maxlevel.
  Init(*doc_);
  // The rebuilt views start without the worn items' additions.
  if (addProps) addProps();
  if (save) hooks_.SaveGameData();
}

void SkillModel::AddSkill_706() {
  for (int32_t id = 302; id <= 310; ++id) {
    // A replayed tutorial step must not grant a skill twice.
    bool known = std::any_of(arch_->m_architems().begin(), arch_->m_architems().end(),
                             [id](const GArch::ArchSkillItem& r) { return r.skillid() == id; });
    if (known) continue;
    auto* rec = arch_->add_m_architems();
    rec->set_skillid(id);
    rec->set_level(1);
    // Stays 0 until Acquire raises it to 100 for this skill.
    rec->set_maxlevel(0);
    rec->set_practicetime(-1);
    rec->set_battleindex(-1);
    list_.push_back(std::make_shared<SkillItemInfo>(tables_, rec));
  }
  Sort();
  EventMgr::Dispatch(EventDefine::UI_AddSkill_706);
}

// Starts only from an idle, negative practicetime, so a running practice is not restarted. The
// countdown begins at LevelUPTime: 600 for level 10.
void SkillModel::Practice(int32_t skillId) {
  auto s = GetSkillItem(skillId);
  if (!s || s->m_ArchSkillItem().practicetime() >= 0) {
    log::Warn("Practice Error skillid={}", skillId);
    return;
  }
  s->m_ArchSkillItem().set_practicetime(static_cast<float>(s->LevelUPTime));
  ++CurPracticeNum;
  EventMgr::Dispatch(EventDefine::Task_Msg, TaskType::SkillPractice, 1);
  EventMgr::Dispatch(EventDefine::Achievement_Msg, AchievementType::SkillPractice, 1);
}

void SkillModel::PracticeDone() {
  if (--CurPracticeNum < 0) log::Error("CurPracticeNum Error<0");
}

// Finishes a running practice at once, whatever time is left, and frees its place in
// CurPracticeNum.
void SkillModel::Insight(int32_t skillId) {
  auto s = GetSkillItem(skillId);
  if (!s || s->m_ArchSkillItem().practicetime() <= 0) {
    log::Warn("Practice Error skillid={}", skillId);
    return;
  }
  s->SkillLevelUp();
  PracticeDone();
}

void SkillModel::HangUP(float seconds, float speed) {
  // A level-up raises events whose listeners may rebuild the list; walk a copy.
  std::vector<SkillView> skills = list_;
  for (const auto& s : skills) {
    if (s->HangeUP(seconds, speed)) PracticeDone();
  }
}

void SkillModel::SkillAddPropertyClean() {
  for (const auto& s : list_) s->AddPropertyClean();
}

void SkillModel::SkillDynamicPropertyClean() {
  for (const auto& s : list_) s->DynamicPropertyClean();
}

void SkillModel::SigilSkillDynamicPropertyClean() {
  for (auto& [id, s] : sigilSkills_) s.DynamicPropertyClean();
}

// Drops the battle's dynamic parts but not the additions, so equipment bonuses carry over into the
// next scene.
void SkillModel::OnChangeScene() {
  RefreshCoolTime();
  SkillDynamicPropertyClean();
  SigilSkillDynamicPropertyClean();
}

}  // namespace kestrune
