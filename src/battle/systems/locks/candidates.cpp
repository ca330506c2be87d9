#include "battle/systems/locks/candidates.h"

#include <algorithm>
#include <cmath>

namespace kestrune::battle {

void LockCandidates::Build() {
  std::vector<long long> keys(entities.size());
  order_.resize(entities.size());
  for (uint32_t i = 0; i < entities.size(); ++i) {
    keys[i] = Key(Cell(positions[i].x), Cell(positions[i].z));
    order_[i] = i;
  }
  std::stable_sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  cells_.clear();
  for (uint32_t k = 0; k < order_.size();) {
    uint32_t end = k;
    while (end < order_.size() && keys[order_[end]] == keys[order_[k]]) ++end;
    cells_[keys[order_[k]]] = {k, end};
    k = end;
  }
}

}  // namespace kestrune::battle
