#include "battle/systems/locks/candidates.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/jobs/jobs.h"

namespace kestrune::battle {

namespace {
constexpr uint32_t kPiece = 4096;  // candidates a job takes at a time
}  // namespace

void LockCandidates::Build() {
  // The occupied cells' bounds, piece by piece on the workers.
  struct Bounds {
    long x0 = LONG_MAX, x1 = LONG_MIN, z0 = LONG_MAX, z1 = LONG_MIN;
  };
  const uint32_t n = uint32_t(positions.size());
  std::vector<Bounds> pieces((n + kPiece - 1) / kPiece);
  jobs::ForIfWorthIt(pieces.size(), n / 4, [&](size_t p) {  // a row is a quarter of a plain one
    Bounds b;  // in locals: pieces side by side would share a cache line
    for (uint32_t i = uint32_t(p) * kPiece, end = std::min(n, i + kPiece); i < end; ++i) {
      const long x = Cell(positions[i].x), z = Cell(positions[i].z);
      b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
      b.z0 = std::min(b.z0, z), b.z1 = std::max(b.z1, z);
    }
    pieces[p] = b;
  });
  min_x_ = min_z_ = LONG_MAX;
  max_x_ = max_z_ = LONG_MIN;
  for (const Bounds& b : pieces) {
    min_x_ = std::min(min_x_, b.x0), max_x_ = std::max(max_x_, b.x1);
    min_z_ = std::min(min_z_, b.z0), max_z_ = std::max(max_z_, b.z1);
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
  const uint32_t cells = uint32_t(size_t(max_x_ - min_x_ + 1) * depth);
  const uint32_t n = uint32_t(entities.size());
  // Filed in candidate order: each cell's candidates keep that order. The cells are found in
  // the sort's own pass.
  sort_.SortBy(
      n,
      [&](uint32_t i) {
        return uint32_t(size_t(Cell(positions[i].x) - min_x_) * depth +
                        size_t(Cell(positions[i].z) - min_z_));
      },
      cells, start_, [&](uint32_t slot, uint32_t i) { order_[slot] = i; });
  occupied_ = 0;
  for (uint32_t c = 0; c < cells; ++c) occupied_ += start_[c + 1] != start_[c];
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
