#include "battle/systems/locks/candidates.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace kestrune::battle {

void LockCandidates::Build() {
  min_x_ = min_z_ = LONG_MAX;
  max_x_ = max_z_ = LONG_MIN;
  for (const glm::vec3& p : positions) {
    min_x_ = std::min(min_x_, Cell(p.x)), max_x_ = std::max(max_x_, Cell(p.x));
    min_z_ = std::min(min_z_, Cell(p.z)), max_z_ = std::max(max_z_, Cell(p.z));
  }
  if (positions.empty()) min_x_ = min_z_ = 0, max_x_ = max_z_ = -1;
  order_.resize(entities.size());
  const double cells = double(max_x_ - min_x_ + 1) * double(max_z_ - min_z_ + 1);
  dense_ = cells <= double(std::max<size_t>(4 * entities.size(), 1024));
  if (dense_)
    BuildDense();
  else
    BuildSparse();
}

void LockCandidates::BuildDense() {
  const size_t depth = size_t(max_z_ - min_z_ + 1);
  start_.assign(size_t(max_x_ - min_x_ + 1) * depth + 1, 0);
  cell_of_.resize(entities.size());
  for (uint32_t i = 0; i < entities.size(); ++i) {
    cell_of_[i] =
        uint32_t(size_t(Cell(positions[i].x) - min_x_) * depth + size_t(Cell(positions[i].z) - min_z_));
    ++start_[cell_of_[i] + 1];
  }
  occupied_ = 0;
  for (size_t c = 1; c < start_.size(); ++c) {
    occupied_ += start_[c] != 0;
    start_[c] += start_[c - 1];
  }
  // Filling in candidate order keeps each cell's candidates in that order, as a stable sort by
  // cell would; the fill moves each start to the next cell's, so shift them back after.
  for (uint32_t i = 0; i < entities.size(); ++i) order_[start_[cell_of_[i]]++] = i;
  for (size_t c = start_.size() - 1; c > 0; --c) start_[c] = start_[c - 1];
  start_[0] = 0;
}

void LockCandidates::BuildSparse() {
  std::vector<long long> keys(entities.size());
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
  occupied_ = cells_.size();
}

}  // namespace kestrune::battle
