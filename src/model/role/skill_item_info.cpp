/*
 * Derives a skill's prime stats from its table row and its saved level and realm, and moves that
 * record through practice and break-throughs. A new level or realm goes through Refresh and then
 * raises UI_ChangeEquip, on which RoleModel recomputes the additions that are fractions of the
 * primes. A positive practicetime is the practice still to run, and -1 marks an idle skill.
 */
#include "model/role/skill_item_info.h"

#include <cmath>

#include <fmt/format.h>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/utils/mark_trigger_util.h"

namespace kestrune {
namespace {

// Impregnable, EnergyBurn and TimeField grow more slowly and keep more of their cool time.
bool IsSlowSkill(int32_t id) {
  return id == static_cast<int32_t>(eSkillType::Impregnable) ||
         id == static_cast<int32_t>(eSkillType::EnergyBurn) ||
         id == static_cast<int32_t>(eSkillType::TimeField);
}

}  // namespace

SkillItemInfo::SkillItemInfo(const cfg::Tables& tables, GArch::ArchSkillItem* record)
    : rec_(record),
      itemData_(&tables.TbItemData().Get(record->skillid())),
      skillData_(&tables.TbSkillData().Get(record->skillid())) {
  int32_t id = SkillId();
  m_CoolTime.SetClampVal(ItemProperty::kPrimeFloor, IsSlowSkill(id) ? 0.4f : 0.2f, 0);
  if (id == static_cast<int32_t>(eSkillType::TimeField)) m_LifeTime.SetClampVal(ItemProperty::kMax, 0, 4);
  m_SigilByte = MarkTriggerUtil::ToSigilByte(skillData_->Sigil);
  // Refresh is virtual, but inside the constructor this class's own version runs, not an override.
  Refresh();
  DynamicPropertyClean();
}

void SkillItemInfo::Refresh() {
  const auto& row = *skillData_;
  int32_t id = SkillId();
  int32_t level = rec_->level();
  int32_t realm = rec_->realm();
  auto L = static_cast<float>(level);
  auto R = static_cast<float>(realm);
  // TimeField counts as slow for cool time and lingli, but its attack grows at the full rate.
  bool halfGrowth = id == static_cast<int32_t>(eSkillType::Impregnable) ||
                    id == static_cast<int32_t>(eSkillType::EnergyBurn);
  float k = halfGrowth ? 3.0f : 30.0f;
  // One realm is worth k levels: base 100, AddAttack 5, level 10 and realm 2 give 100 + 50 + 300 =
  // 450, or 180 when k is 3.
  m_Attack.SetPrimeVal(std::trunc((row.BaseAttack + row.AddAttack * L) + row.AddAttack * k * R));
  m_CriticalStrike.SetPrimeVal(10);
  m_CoolTime.SetPrimeVal(row.CoolTime);
  // In whole numbers, a LingLi of 20 at level 50 costs 20 * 149 / 100 = 29; level 1 costs the
  // plain 20.
  int32_t lingli = IsSlowSkill(id) ? row.LingLi * (level + 99) / 100 : row.LingLi;
  m_LingLi.SetPrimeVal(static_cast<float>(lingli));
  float life = row.LifeTime;
  // The two small terms go first, or single precision loses the second decimal.
  if (id == static_cast<int32_t>(eSkillType::TimeField)) life = row.LifeTime + (L * 0.002f + R * 0.01f);
  m_LifeTime.SetPrimeVal(life);
  m_Param1[0].SetPrimeVal(row.Param1.x);
  m_Param1[1].SetPrimeVal(row.Param1.y);
  m_Param1[2].SetPrimeVal(row.Param1.z);
  LevelUPTime = GetLevelUPTime();
  LevelUPResNum = GetLevelUPNum();
}

void SkillItemInfo::DynamicPropertyClean() {
  ForEachProperty([](ItemProperty& p) { p.SetDynamicVal(0); });
}

void SkillItemInfo::AddPropertyClean() {
  ForEachProperty([](ItemProperty& p) { p.SetAddVal(0); });
}

// Gives one level at most, and time beyond it is dropped. With 60 left, 20 seconds at speed 2
// leave 20, and a second such tick finishes the level.
bool SkillItemInfo::HangeUP(float time, float speed) {
  if (rec_->practicetime() <= 0) return false;
  rec_->set_practicetime(rec_->practicetime() - speed * time);
  if (rec_->practicetime() > 0) return false;
  SkillLevelUp();
  return true;
}

void SkillItemInfo::SkillLevelUp() {
  rec_->set_practicetime(-1);
  rec_->set_level(rec_->level() >= kMaxSkillLevel - 1 ? kMaxSkillLevel : rec_->level() + 1);
  // Must come before the events, so that listeners read the new primes.
  Refresh();
  EventMgr::Dispatch(EventDefine::UI_ChangeEquip);
  EventMgr::Dispatch(EventDefine::SkillLevelUpgrade, SkillId());
}

float SkillItemInfo::GetPracticeProgress() const {
  if (rec_->practicetime() <= 0) return 0;
  // With a LevelUPTime of 600 and 150 left, this gives 0.75.
  return 1.0f - rec_->practicetime() / static_cast<float>(LevelUPTime);
}

void SkillItemInfo::BreakThrought() {
  rec_->set_realm(rec_->realm() + 1);
  Refresh();
  EventMgr::Dispatch(EventDefine::UI_ChangeEquip);
}

// Tens pick the name and units the layer: realm 23 is StrRealm entry 2, layer 3.
std::string SkillItemInfo::GetRealmStr() const {
  return fmt::format("{}第{}层", GameDef::StrRealm.at(static_cast<size_t>(rec_->realm() / 10)),
                     rec_->realm() % 10);
}

SigilSkillItemInfo::SigilSkillItemInfo(const cfg::Tables& tables, const cfg::SigilSkillData& ssdata)
    : itemData_(&tables.TbItemData().Get(ssdata.Id)), data_(&ssdata) {
  m_AttackPercent.SetPrimeVal(ssdata.Attackpercent);
  m_LifeTime.SetPrimeVal(ssdata.Lifetime);
}

}  // namespace kestrune
