#include "damage_tally.h"

#include <set>

#include <fmt/format.h>

#include "model/progress/statistics_model.h"

namespace kestrune::campaign {

void DamageTally::AddBattle(int chapter, const StatisticsModel& figures) {
  for (const StatisticsInfo& slot : figures.m_StatisticsNum)
    if (slot.m_CongigId > 0) {
      total_[slot.m_CongigId] += slot.m_EffectiveDamageCount;
      byChapter_[chapter][slot.m_CongigId] += slot.m_EffectiveDamageCount;
    }
}

std::string DamageTally::Shares() const {
  double sum = 0;
  for (const auto& [id, d] : total_) sum += d;
  std::string out;
  for (const auto& [id, d] : total_) out += fmt::format(" {}:{:.1f}%", id, sum > 0 ? 100 * d / sum : 0);
  return out;
}

std::string DamageTally::BestChapters() const {
  std::map<int, std::pair<double, int>> best;  // share, chapter
  for (const auto& [chapter, damage] : byChapter_) {
    double sum = 0;
    for (const auto& [id, d] : damage) sum += d;
    for (const auto& [id, d] : damage)
      if (sum > 0 && d / sum > best[id].first) best[id] = {d / sum, chapter};
  }
  std::string out;
  for (const auto& [id, b] : best) out += fmt::format(" {}:{:.1f}%@{}", id, 100 * b.first, b.second);
  return out;
}

std::string DamageTally::NeverDealt() const {
  // A weapon fielded without a hit has a slot of no damage, which counts as none.
  std::set<int> weapons = {100, 101, 102, 103, 104, 105, 106, 107, 108, 301,
                           302, 303, 304, 305, 306, 307, 308, 309, 310};
  for (const auto& [id, damage] : total_) weapons.insert(id);
  std::string unused;
  for (int id : weapons)
    if (auto it = total_.find(id); it == total_.end() || it->second <= 0) unused += fmt::format(" {}", id);
  return unused;
}

}  // namespace kestrune::campaign
