#include "battle/systems/locks/candidates.h"

#include <algorithm>
#include <climits>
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
  min_x_ = min_z_ = LONG_MAX;
  max_x_ = max_z_ = LONG_MIN;
  for (const glm::vec3& p : positions) {
    min_x_ = std::min(min_x_, Cell(p.x)), max_x_ = std::max(max_x_, Cell(p.x));
    min_z_ = std::min(min_z_, Cell(p.z)), max_z_ = std::max(max_z_, Cell(p.z));
  }
  if (positions.empty()) min_x_ = min_z_ = 0, max_x_ = max_z_ = -1;
  for (uint32_t k = 0; k < order_.size();) {
    uint32_t end = k;
    while (end < order_.size() && keys[order_[end]] == keys[order_[k]]) ++end;
    cells_[keys[order_[k]]] = {k, end};
    k = end;
  }
}

}  // namespace kestrune::battle
