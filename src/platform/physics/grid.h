#pragma once
// A loose hashed grid rebuilt from scratch every step. Each small item is filed once, in the cell
// of its centre, and every query widens its box by the largest small half size; items are
// copied into bucket order, so a query reads neighbouring memory. Items wider than `large_size`
// (shields, beams) sit in a separate list that every query checks, so one huge body neither
// widens every query nor fills thousands of cells; the cells grow with the largest small item.
// A segment walk may report an item more than once; callers keep the best or remove repeats.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics/shapes.h"

namespace kestrune::physics {

template <class T>
class HashGrid {
 public:
  void Build(std::span<const Aabb> bounds, std::span<const T> items, float cell_size, float large_size) {
    const uint32_t n = uint32_t(bounds.size());
    large_.clear();
    reach_ = glm::vec3(0.f);
    keys_.resize(n);
    uint32_t small = 0;
    for (uint32_t b = 0; b < n; ++b) {
      glm::vec3 e = bounds[b].Extent();
      bool big = std::max({e.x, e.y, e.z}) > large_size;
      keys_[b] = big ? ~0u : 0u;
      if (big) {
        large_.push_back(items[b]);
      } else {
        reach_ = glm::max(reach_, e * 0.5f);
        ++small;
      }
    }
    cell_ = std::max({cell_size, 2.f * reach_.x, 2.f * reach_.y, 2.f * reach_.z});
    inv_ = 1.f / cell_;
    // A table about as large as the number of items: a shared bucket only adds candidates.
    uint32_t buckets = std::bit_ceil(std::max<uint32_t>(small, 16));
    mask_ = buckets - 1;
    starts_.assign(buckets + 1, 0);
    for (uint32_t b = 0; b < n; ++b) {
      if (keys_[b] == ~0u) continue;
      keys_[b] = Bucket(Cell((bounds[b].min + bounds[b].max) * 0.5f));
      ++starts_[keys_[b] + 1];
    }
    for (uint32_t k = 0; k < buckets; ++k) starts_[k + 1] += starts_[k];
    // Counting sort by bucket; items of a bucket stay in their given order.
    entries_.resize(small);
    fill_.assign(starts_.begin(), starts_.end() - 1);
    for (uint32_t b = 0; b < n; ++b)
      if (keys_[b] != ~0u) entries_[fill_[keys_[b]]++] = items[b];
  }

  // Candidates that may touch the box; f(const T&).
  template <class F>
  void VisitBox(const Aabb& box, F&& f) const {
    for (const T& t : large_) f(t);
    VisitSmall(box, f);
  }

  // Candidates along the segment, in pieces about a cell long, nearer pieces first. f returns
  // the fraction up to which the caller still needs candidates (1 to see them all); the walk
  // stops after the piece that reaches it. Large items come first.
  template <class F>
  void VisitSegment(glm::vec3 from, glm::vec3 to, F&& f) const {
    float need = 1.f;
    for (const T& t : large_) need = std::min(need, f(t));
    if (entries_.empty()) return;
    glm::vec3 d = to - from;
    int pieces = std::clamp(int(std::ceil(glm::length(d) * inv_)), 1, 1 << 16);
    for (int i = 0; i < pieces; ++i) {
      float t0 = float(i) / float(pieces), t1 = float(i + 1) / float(pieces);
      if (need < t0) return;
      glm::vec3 a = from + d * t0, b = i + 1 == pieces ? to : from + d * t1;
      VisitSmall({glm::min(a, b), glm::max(a, b)}, [&](const T& t) { need = std::min(need, f(t)); });
    }
  }

 private:
  glm::ivec3 Cell(glm::vec3 p) const {
    return {int(std::floor(p.x * inv_)), int(std::floor(p.y * inv_)), int(std::floor(p.z * inv_))};
  }
  uint32_t Bucket(glm::ivec3 c) const {
    return (uint32_t(c.x) * 73856093u ^ uint32_t(c.y) * 19349663u ^ uint32_t(c.z) * 83492791u) & mask_;
  }
  template <class F>
  void VisitSmall(const Aabb& box, F&& f) const {
    if (entries_.empty()) return;
    glm::ivec3 lo = Cell(box.min - reach_), hi = Cell(box.max + reach_);
    // A query wider than the table reads every item once instead.
    if (int64_t(hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1) > int64_t(mask_) + 1) {
      for (const T& t : entries_) f(t);
      return;
    }
    for (int x = lo.x; x <= hi.x; ++x)
      for (int y = lo.y; y <= hi.y; ++y)
        for (int z = lo.z; z <= hi.z; ++z) {
          uint32_t k = Bucket({x, y, z});
          for (uint32_t i = starts_[k], end = starts_[k + 1]; i < end; ++i) f(entries_[i]);
        }
  }

  float cell_ = 8.f, inv_ = 1.f / 8.f;
  glm::vec3 reach_{0.f};  // the largest half size of a small item, per axis
  uint32_t mask_ = 0;
  std::vector<uint32_t> starts_{0, 0};
  std::vector<T> entries_;
  std::vector<T> large_;
  std::vector<uint32_t> keys_, fill_;
};

}  // namespace kestrune::physics
