/*
 * Sums the game's battle figures into running totals by weapon and by chapter, then formats them
 * as report text. AddBattle is the sole writer, called once per finished battle, since a second
 * call on the same figures would count them twice. The report methods are const and divide the
 * sums by the damage totals only when asked, so they can be called in any order.
 */
#include "damage_tally.h"

#include <set>

#include <fmt/format.h>

#include "config/tables.h"
#include "core/def/game_def.h"
#include "model/progress/statistics_model.h"

namespace kestrune::campaign {

void DamageTally::AddBattle(int chapter, const StatisticsModel& figures) {
  std::map<int, double> battle;
  for (size_t i = 0; i < figures.m_StatisticsNum.size(); ++i) {
    const StatisticsInfo& slot = figures.m_StatisticsNum[i];
    // A slot with 100 damage and 30 carved gives its own weapon 70, while the chapter and overall
    // totals still grow by the full 100.
    const double carved = figures.m_Carved[i];  // credited to a weapon without a slot of its own
    if (slot.m_CongigId > 0) {
      measure_[slot.m_CongigId] += slot.m_EffectiveDamageCount - carved;
      battle[slot.m_CongigId] += slot.m_EffectiveDamageCount - carved;
      byChapter_[chapter][slot.m_CongigId] += slot.m_EffectiveDamageCount - carved;
      chapterTotal_[chapter] += slot.m_EffectiveDamageCount;
      total_ += slot.m_EffectiveDamageCount;
      // Requiring an attack here means each entry in casts_ has at least one cast, which Casts
      // relies on when it divides.
      if (i >= size_t(GameDef::m_StatisticsSkillOffset) && slot.m_AttackNum > 0) {
        Cast& c = casts_[slot.m_CongigId];
        c.casts += slot.m_AttackNum, c.hits += slot.m_TargetNum, ++c.battles;
        c.damage += slot.m_EffectiveDamageCount - carved;
      }
    } else {  // a formation's or sigil's hits in the slot of a skill not fielded
      chapterTotal_[chapter] += carved;
      total_ += carved;
    }
  }
  // Credits stay out of both totals, so the weapons' shares need not add up to 100 %.
  for (const auto& [id, amount] : figures.m_Credits) {
    measure_[id] += amount;
    byChapter_[chapter][id] += amount;
    battle[id] += amount;
  }
  // Adds one or zero per id. Slot damage and credits were merged in the local map first, so a
  // weapon with both counts the battle once.
  for (const auto& [id, amount] : battle) battles_[id] += amount > 0;
}

std::string WeaponName(int id, const cfg::Tables& tables) {
  // Field slots must be caught before the item lookup, as their ids are slot numbers. The second
  // one, m_MaxTurreNum + 1, prints as berth2.
  if (id >= GameDef::m_MaxTurreNum && id < GameDef::m_StatisticsSkillOffset)
    return id == GameDef::m_MaxTurreNum
               ? fmt::format("{}(station+berth1-fields)", id)
               : fmt::format("{}(berth{}-field)", id, id - GameDef::m_MaxTurreNum + 1);
  const auto* row = tables.TbItemData().GetOrDefault(id);
  return row ? fmt::format("{}({})", id, row->Name) : std::to_string(id);
}

std::string DamageTally::Shares(const cfg::Tables& tables) const {
  std::string out;
  for (const auto& [id, d] : measure_)
    out += fmt::format(" {}:{:.1f}%", WeaponName(id, tables), total_ > 0 ? 100 * d / total_ : 0);
  return out;
}

std::string DamageTally::BestChapters(const cfg::Tables& tables) const {
  std::map<int, std::pair<double, int>> best;  // share, chapter
  for (const auto& [chapter, damage] : byChapter_) {
    const double total = chapterTotal_.count(chapter) ? chapterTotal_.at(chapter) : 0;
    // The strict comparison keeps the earliest chapter on a tie. A weapon that never rises above
    // zero is still listed, as 0.0%@0.
    for (const auto& [id, d] : damage)
      if (total > 0 && d / total > best[id].first) best[id] = {d / total, chapter};
  }
  std::string out;
  for (const auto& [id, b] : best)
    out += fmt::format(" {}:{:.1f}%@{}", WeaponName(id, tables), 100 * b.first, b.second);
  return out;
}

std::string DamageTally::Casts(const cfg::Tables& tables) const {
  std::string out;
  for (const auto& [id, c] : casts_)
    out += fmt::format(" {}:{}/{}b,{:.1f}hits,{:.0f}dmg", WeaponName(id, tables), c.casts, c.battles,
                       double(c.hits) / c.casts, c.damage / c.casts);
  return out;
}

std::string DamageTally::ByChapter() const {
  std::string out;
  for (const auto& [chapter, damage] : byChapter_) {
    const double total = chapterTotal_.count(chapter) ? chapterTotal_.at(chapter) : 0;
    // Skips a chapter without damage, which would otherwise divide by zero below.
    if (total <= 0) continue;
    out += fmt::format("chapter {}:", chapter);
    for (const auto& [id, d] : damage)
      if (d / total >= 0.001) out += fmt::format(" {}:{:.1f}%", id, 100 * d / total);
    out += "\n";
  }
  return out;
}

std::string DamageTally::NeverDealt(const cfg::Tables& tables) const {
  // A weapon fielded without a hit has a slot of no damage, which counts as none. The sigils go by
  // the skills they set off, the formations by their own ids.
  std::set<int> weapons = {100, 101, 102, 103, 104, 105, 106, 107, 108, 301, 302, 303,  304,
                           305, 306, 307, 308, 309, 310, 380, 381, 382, 383, 384, 1000, 1100};
  // Adds measured ids missing from the fixed list, so a weapon fielded without effect is reported
  // too.
  for (const auto& [id, damage] : measure_) weapons.insert(id);
  std::string unused;
  for (int id : weapons)
    if (auto it = measure_.find(id); it == measure_.end() || it->second <= 0)
      unused += " " + WeaponName(id, tables);
  return unused;
}

}  // namespace kestrune::campaign
