#pragma once
// The enemies a lock may choose, copied once per frame, with a grid over the ground plane so
// that a request looks only at the candidates near its turret. Ties between equal scores go to
// the candidate met first in query order, as a plain walk over all candidates would give.
// Within a cell the candidates keep that order.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ecs/entity.h"
#include "platform/jobs/bucket_sort.h"

namespace kestrune::battle {

class LockCandidates {
 public:
  void Add(glm::vec3 position, ecs::Entity entity, bool elite = false) {
    positions.push_back(position);
    entities.push_back(entity);
    elites.push_back(elite);
  }
  void Clear() {
    positions.clear();
    entities.clear();
    elites.clear();
  }
  bool empty() const { return entities.empty(); }
  size_t size() const { return entities.size(); }
  // The ground-plane cells the candidates occupy, gathered as they are copied.
  struct CellBounds {
    long x0 = LONG_MAX, x1 = LONG_MIN, z0 = LONG_MAX, z1 = LONG_MIN;
    void Take(glm::vec3 p) {
      const long x = Cell(p.x), z = Cell(p.z);
      x0 = std::min(x0, x), x1 = std::max(x1, x);
      z0 = std::min(z0, z), z1 = std::max(z1, z);
    }
    void Join(const CellBounds& b) {
      x0 = std::min(x0, b.x0), x1 = std::max(x1, b.x1);
      z0 = std::min(z0, b.z0), z1 = std::max(z1, b.z1);
    }
  };
  // Files the candidates in the grid; call once after the last Add.
  void Build();
  // The same when the cells the candidates occupy are known already.
  void Build(const CellBounds& occupied);
  // Calls f(index) for every candidate whose ground-plane cell touches the square of
  // half-width `radius` around `center`, in no particular order (it may call more), ring of
  // cells by ring of cells outward from the centre's cell. Before each ring it asks stop(d), d
  // being no more than the ground distance from the centre to any candidate of that ring or
  // beyond, and ends when stop says so. Cells wholly outside [z_min, z_max] are skipped; f
  // still sees candidates of the cells that straddle those bounds.
  template <class Stop, class F>
  void ForEachNearestFirst(glm::vec3 center, float radius, Stop&& stop, F&& f, float z_min = -FLT_MAX,
                           float z_max = FLT_MAX) const {
    // Only the occupied cells count: a wide lock over a small swarm walks the swarm alone.
    long x0 = std::max(Cell(center.x - radius), min_x_), x1 = std::min(Cell(center.x + radius), max_x_);
    long z0 = std::max({Cell(center.z - radius), Cell(z_min), min_z_});
    long z1 = std::min({Cell(center.z + radius), Cell(z_max), max_z_});
    if (x0 > x1 || z0 > z1) return;
    if (!(radius < kWideRadius) || double(x1 - x0 + 1) * double(z1 - z0 + 1) > 4.0 * double(occupied_)) {
      for (uint32_t i = 0; i < entities.size(); ++i) f(i);
      return;
    }
    long cx = Cell(center.x), cz = Cell(center.z);
    long rings = std::max(std::max(cx - x0, x1 - cx), std::max(cz - z0, z1 - cz));
    for (long k = 0; k <= rings; ++k) {
      if (k > 0 && stop(float(k - 1) * kCellSize)) return;
      auto visit = [&](long x, long z) {
        if (x < x0 || x > x1) return;
        auto [begin, end] = Range(x, z);
        for (uint32_t i = begin; i < end; ++i) f(order_[i]);
      };
      for (long z = std::max(cz - k, z0); z <= std::min(cz + k, z1); ++z) {
        if (z == cz - k || z == cz + k) {
          for (long x = cx - k; x <= cx + k; ++x) visit(x, z);
        } else {
          visit(cx - k, z);
          visit(cx + k, z);
        }
      }
    }
  }

  std::vector<glm::vec3> positions;
  std::vector<ecs::Entity> entities;
  std::vector<uint8_t> elites;  // 1 for an elite enemy

 private:
  static constexpr float kCellSize = 32.f;
  static constexpr float kWideRadius = 1e6f;
  static long Cell(float v) { return long(std::clamp(std::floor(v / kCellSize), -1e9f, 1e9f)); }
  static long long Key(long x, long z) { return (static_cast<long long>(x) << 32) ^ (z & 0xFFFFFFFFll); }

  // [begin, end) in order_ of the candidates in a cell inside the occupied bounds.
  std::pair<uint32_t, uint32_t> Range(long x, long z) const {
    if (dense_) {
      size_t c = size_t(x - min_x_) * size_t(max_z_ - min_z_ + 1) + size_t(z - min_z_);
      return {start_[c], start_[c + 1]};
    }
    auto it = cells_.find(Key(x, z));
    return it == cells_.end() ? std::pair<uint32_t, uint32_t>{0, 0} : it->second;
  }
  void BuildDense();
  void BuildSparse();

  std::vector<uint32_t> order_;  // candidate indices grouped by cell
  // A swarm fills a compact block of cells: a start per cell of it, counted and filled in
  // candidate order. A few far strays would make that block huge; then a map of the occupied
  // cells instead.
  bool dense_ = true;
  std::vector<uint32_t> start_;
  jobs::BucketSort sort_;
  std::unordered_map<long long, std::pair<uint32_t, uint32_t>> cells_;
  size_t occupied_ = 0;
  long min_x_ = 0, max_x_ = -1, min_z_ = 0, max_z_ = -1;  // the occupied cells, empty at first
};

// The best-scoring candidate so far; equal scores keep the earlier candidate.
struct BestLock {
  float score = FLT_MAX;
  uint32_t index = UINT32_MAX;
  void Offer(float s, uint32_t i) {
    if (s < score || (s == score && i < index && index != UINT32_MAX)) {
      score = s;
      index = i;
    }
  }
};

}  // namespace kestrune::battle
