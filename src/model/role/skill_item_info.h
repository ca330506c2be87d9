#pragma once
// One of the role's skills over its saved record: level, realm, practice (levelling while idle)
// and the stats the battle's skill objects read. Equipment writes the addition parts, battle
// buffs the dynamic parts.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "archive/schema.h"
#include "config/tables.h"
#include "model/items/item_property.h"

namespace kestrune {

enum class eSkillType : int32_t {
  Energize = 300,
  TheForceBurst = 301,
  Swordslash = 302,
  Crushing = 303,
  Impregnable = 304,
  EnergyBurn = 305,
  Division = 306,
  SpaceRift = 307,
  TimeField = 308,
  Tornado = 309,
  SwordAOE = 310,
};

inline constexpr int32_t kMaxSkillLevel = 200;

class SkillItemInfo {
 public:
  // `record` lives in the saved document as long as the skill model is bound to it.
  SkillItemInfo(const cfg::Tables& tables, GArch::ArchSkillItem* record);
  virtual ~SkillItemInfo() = default;

  virtual void Refresh();
  void DynamicPropertyClean();
  void AddPropertyClean();

  int32_t SkillId() const { return rec_->skillid(); }
  GArch::ArchSkillItem& m_ArchSkillItem() { return *rec_; }
  const cfg::SkillData& m_SkillData() const { return *skillData_; }
  const std::string& GetName() const { return itemData_->Name; }
  const std::string& GetDescStr() const { return itemData_->DescStr; }
  const std::string& IconPath() const { return itemData_->Icon; }
  int32_t SortIndex() const { return skillData_->SortIndex; }
  bool bBattle() const { return rec_->battleindex() >= 0; }

  int32_t GetLevelUPTime() const { return rec_->level() * 60; }
  int32_t GetLevelUPNum() const { return rec_->level() * (rec_->level() / 10 + 1) * 1000; }
  // One practice tick of `time` seconds at `speed`; true when the skill rose a level.
  bool HangeUP(float time, float speed);
  void SkillLevelUp();
  float GetPracticeProgress() const;
  int32_t GetBreakthroughNum() const { return rec_->realm() * 10 + 10; }
  void BreakThrought();
  std::string GetRealmStr() const;
  static bool SortFunc(const std::shared_ptr<SkillItemInfo>& a, const std::shared_ptr<SkillItemInfo>& b) {
    return a->SortIndex() < b->SortIndex();
  }

  ItemProperty m_Attack;
  ItemProperty m_CriticalStrike;
  ItemProperty m_CoolTime;
  ItemProperty m_LingLi;
  ItemProperty m_LifeTime;
  std::array<ItemProperty, 3> m_Param1;
  int32_t LevelUPResNum = 0;
  int64_t LevelUPTime = 0;
  int32_t m_SigilByte = 0;

 private:
  template <class F>
  void ForEachProperty(F&& f) {
    for (ItemProperty* p : {&m_Attack, &m_CriticalStrike, &m_CoolTime, &m_LingLi, &m_LifeTime}) f(*p);
    for (auto& p : m_Param1) f(p);
  }

  GArch::ArchSkillItem* rec_;
  const cfg::ItemData* itemData_;
  const cfg::SkillData* skillData_;
};

using SkillView = std::shared_ptr<SkillItemInfo>;

// The skill a sigil fires when it triggers.
class SigilSkillItemInfo {
 public:
  SigilSkillItemInfo(const cfg::Tables& tables, const cfg::SigilSkillData& ssdata);
  void DynamicPropertyClean() { m_AttackPercent.SetDynamicVal(0); }
  void AddPropertyClean() { m_AttackPercent.SetAddVal(0); }
  const cfg::ItemData& m_ItemData() const { return *itemData_; }
  const cfg::SigilSkillData& m_SigilSkillData() const { return *data_; }

  ItemProperty m_AttackPercent;
  ItemProperty m_LifeTime;

 private:
  const cfg::ItemData* itemData_;
  const cfg::SigilSkillData* data_;
};

}  // namespace kestrune
