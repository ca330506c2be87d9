#pragma once
// What each weapon of the loadout did in the current battle: shots, bullets, hits, damage and
// the damage that took effect, one record per weapon slot. The battle objects count shots and
// bullets, the simulation reports each hit; closing a battle sums its damage for the victory
// window and, inside the development editor, merges the figures into a per-weapon history
// kept in the preference store.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "core/def/game_def.h"
#include "model/model_hooks.h"
#include "platform/async/scope.h"

namespace kestrune {

struct StatisticsInfo {
  int32_t m_CongigId = 0;  // the weapon's item id; 0 while the slot has not fired
  int32_t m_Quality = 0;
  int32_t m_AttackNum = 0;
  int32_t m_BulletNum = 0;
  int32_t m_TargetNum = 0;
  float m_DamageCount = 0;
  float m_EffectiveDamageCount = 0;
  std::string m_LocalIndex;

  float m_HitRate() const;
  float m_EffectiveDamageRate() const;
  int32_t DicID() const { return m_CongigId * 10 + m_Quality; }
  // Larger effective damage first.
  int32_t CompareTo(const StatisticsInfo& other) const;
  // Adds the other record's counts; records of different weapons are not merged.
  void Add(const StatisticsInfo& other);
  std::string Str() const;
};

class StatisticsModel {
 public:
  static constexpr const char* PlayerPrefsKey = "Statistics";

  // Listens to the hits at once.
  explicit StatisticsModel(ModelHooks& hooks);

  void Init();
  // Counts a shot of the weapon in a slot; the first shot names the slot's weapon.
  void Fire(int32_t slot, const std::string& place, int32_t configId, int32_t quality);
  void Bullet(int32_t slot);
  void OnEcsStatistics(int32_t slot, float damage, float effectiveDamage);
  // Credits a weapon that has no slot of its own, or whose work shows in other slots' hits: a
  // sigil's or formation's damage, the shield points the shield skill gave, the damage the
  // burn and shield skills added. When the amount was a whole hit of a slot (a formation's hit lands in a
  // skill's slot), `slot` names it, so that the slot's own weapon can be told apart.
  void OnCredit(int32_t weaponId, float amount, int32_t slot);
  // The part of a slot's hits that a skill's buff added, credited to that skill: the burn
  // skill's on the turrets, the shield skill's on the force fields; 0 while none runs.
  void SetBoost(int32_t slot, float share, int32_t weaponId);
  void ClearStatistics();
  // Closes the battle: totals over the slots that fired, and the history in the editor.
  void SaveStatistics();

  std::map<int32_t, StatisticsInfo> m_WeaponStatisticsInfo;
  std::array<StatisticsInfo, GameDef::m_StatisticsSlotCount> m_StatisticsNum{};
  double m_AllDamage = 0;
  // This battle's credits by weapon id, and what of each slot's damage was credited elsewhere.
  std::map<int32_t, double> m_Credits;
  std::array<double, GameDef::m_StatisticsSlotCount> m_Carved{};
  double m_AllEffectDamage = 0;

 private:
  // Slots outside the table are not counted.
  StatisticsInfo* SlotAt(int32_t slot);

  std::array<float, GameDef::m_StatisticsSlotCount> boost_{};
  std::array<int32_t, GameDef::m_StatisticsSlotCount> boostBy_{};
  ModelHooks& hooks_;
  Scope listeners_;
};

}  // namespace kestrune
