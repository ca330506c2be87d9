#pragma once
// The price of a turret's next level and the one-click upgrade's count: as many levels as the
// caps allow and the energy and metal pay for, each level priced by `price(level)`.
#include <cstdint>
#include <functional>

namespace kestrune {

// What going from `level` to `level` + 1 costs a turret, in energy and the same in metal.
int32_t GetLvUpgradeNum(int32_t level);

struct UpgradeSteps {
  int32_t levels = 0;
  int64_t total = 0;
};
// From `level`, never beyond `cap`, while `energy` and `metal` both cover the running total.
UpgradeSteps CountUpgrades(int32_t level, int32_t cap, int64_t energy, int64_t metal,
                           const std::function<int64_t(int32_t)>& price);

}  // namespace kestrune
