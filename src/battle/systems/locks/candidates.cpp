#include "battle/systems/locks/candidates.h"

#include <algorithm>
#include <cmath>

#include "platform/jobs/jobs.h"

namespace kestrune::battle {

namespace {
constexpr uint32_t kPiece = 4096;  // candidates a job takes at a time
}  // namespace

void LockCandidates::Build() {
  // The occupied cells' bounds, piece by piece on the workers.
  const uint32_t n = uint32_t(positions.size());
  std::vector<CellBounds> pieces((n + kPiece - 1) / kPiece);
  jobs::ForIfWorthIt(pieces.size(), n / 4, [&](size_t p) {  // a row is a quarter of a plain one
    CellBounds b;  // in locals: pieces side by side would share a cache line
    for (uint32_t i = uint32_t(p) * kPiece, end = std::min(n, i + kPiece); i < end; ++i) b.Take(positions[i]);
    pieces[p] = b;
  });
  CellBounds all;
  for (const CellBounds& b : pieces) all.Join(b);
  Build(all);
}

void LockCandidates::Build(const CellBounds& occupied) {
  min_x_ = occupied.x0, max_x_ = occupied.x1;
  min_z_ = occupied.z0, max_z_ = occupied.z1;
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
