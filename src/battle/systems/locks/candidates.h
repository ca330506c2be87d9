#pragma once
// The enemies a lock may choose, copied once per update, with a grid over the ground plane so
// that a request looks only at the candidates near its turret. Ties between equal scores go to
// the candidate met first in query order, as a plain walk over all candidates would give.
#include <glm/glm.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/ecs/entity.h"

namespace kestrune::battle {

class LockCandidates {
 public:
  void Add(glm::vec3 position, ecs::Entity entity) {
    positions.push_back(position);
    entities.push_back(entity);
  }
  bool empty() const { return entities.empty(); }
  size_t size() const { return entities.size(); }
  // Files the candidates in the grid; call once after the last Add.
  void Build();
  // Calls f(index) for every candidate whose ground-plane cell touches the square of
  // half-width `radius` around `center`, in no particular order; it may call more.
  template <class F>
  void ForEachNear(glm::vec3 center, float radius, F&& f) const {
    long x0 = Cell(center.x - radius), x1 = Cell(center.x + radius);
    long z0 = Cell(center.z - radius), z1 = Cell(center.z + radius);
    if (!(radius < kWideRadius) || double(x1 - x0 + 1) * double(z1 - z0 + 1) > double(cells_.size())) {
      for (uint32_t i = 0; i < entities.size(); ++i) f(i);
      return;
    }
    for (long z = z0; z <= z1; ++z)
      for (long x = x0; x <= x1; ++x) {
        auto it = cells_.find(Key(x, z));
        if (it == cells_.end()) continue;
        for (uint32_t k = it->second.first; k < it->second.second; ++k) f(order_[k]);
      }
  }

  std::vector<glm::vec3> positions;
  std::vector<ecs::Entity> entities;

 private:
  static constexpr float kCellSize = 32.f;
  static constexpr float kWideRadius = 1e6f;
  static long Cell(float v) { return long(std::clamp(std::floor(v / kCellSize), -1e9f, 1e9f)); }
  static long long Key(long x, long z) { return (static_cast<long long>(x) << 32) ^ (z & 0xFFFFFFFFll); }

  std::vector<uint32_t> order_;  // candidate indices grouped by cell
  std::unordered_map<long long, std::pair<uint32_t, uint32_t>> cells_;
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
