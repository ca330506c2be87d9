/*
 * Prices a turret level by bands and counts how many levels two budgets can both pay for, stopping
 * at the first one they cannot.
 */
#include "ui/loadout/upgrade_steps.h"

namespace kestrune {

// Level 69 costs 69 * 1000 = 69000, level 70 already 70 * 2000 = 140000.
int32_t GetLvUpgradeNum(int32_t level) {
  int32_t k = 6000;
  if (level < 70)
    k = 1000;
  else if (level < 80)
    k = 2000;
  else if (level < 90)
    k = 3000;
  else if (level <= 100)
    k = 5000;
  return level * k;
}

UpgradeSteps CountUpgrades(int32_t level, int32_t cap, int64_t energy, int64_t metal,
                           const std::function<int64_t(int32_t)>& price) {
  UpgradeSteps s;
  while (level + s.levels + 1 <= cap) {
    const int64_t next = s.total + price(level + s.levels);
    if (energy < next || metal < next) break;
    s.total = next;
    ++s.levels;
  }
  return s;
}

}  // namespace kestrune
