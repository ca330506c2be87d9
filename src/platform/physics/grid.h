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

#include "platform/jobs/bucket_sort.h"
#include "platform/jobs/jobs.h"
#include "platform/physics/shapes.h"

namespace kestrune::physics {

template <class T>
class HashGrid {
 public:
  // An item filed apart from the cells, checked by every query.
  static bool Large(const Aabb& bounds, float large_size) {
    const glm::vec3 e = bounds.Extent();
    return std::max({e.x, e.y, e.z}) > large_size;
  }

  // Files the items. The caller, having made the bounds, gives the largest half size of the
  // small items (those not Large) and the indices of the large ones in order.
  void Build(std::span<const Aabb> bounds, std::span<const T> items, float cell_size, float large_size,
             glm::vec3 reach, std::span<const uint32_t> large) {
    const uint32_t n = uint32_t(bounds.size());
    reach_ = reach;
    large_.clear();
    for (uint32_t b : large) large_.push_back(items[b]);
    const uint32_t small = n - uint32_t(large.size());
    cell_ = std::max({cell_size, 2.f * reach_.x, 2.f * reach_.y, 2.f * reach_.z});
    inv_ = 1.f / cell_;
    // A table about as large as the number of items: a shared bucket only adds candidates.
    const uint32_t buckets = std::bit_ceil(std::max<uint32_t>(small, 16));
    mask_ = buckets - 1;
    entries_.resize(small);
    sort_.SortBy(
        n,
        [&](uint32_t b) {
          return Large(bounds[b], large_size) ? jobs::BucketSort::kSkip
                                              : Bucket(Cell((bounds[b].min + bounds[b].max) * 0.5f));
        },
        buckets, starts_, [&](uint32_t slot, uint32_t b) { entries_[slot] = items[b]; });
  }

  float CellSize() const { return cell_; }
  // The cells a query over the box walks.
  int64_t CellsCovered(const Aabb& box) const {
    glm::ivec3 lo = Cell(box.min - reach_), hi = Cell(box.max + reach_);
    return int64_t(hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1);
  }
  // Whether a query over the box, being wider than the table, reads every small item once.
  bool ReadsAll(const Aabb& box) const { return CellsCovered(box) > int64_t(mask_) + 1; }

  // Candidates that may touch the box; f(const T&). Without `small` only the large items.
  template <class F>
  void VisitBox(const Aabb& box, F&& f, bool small = true) const {
    for (const T& t : large_) f(t);
    if (small) VisitSmall(box, f);
  }

  // Part p of `parts` of every item, the large items with the first part.
  template <class F>
  void VisitPart(size_t p, size_t parts, F&& f) const {
    if (p == 0)
      for (const T& t : large_) f(t);
    const size_t n = entries_.size();
    for (size_t i = n * p / parts, end = n * (p + 1) / parts; i < end; ++i) f(entries_[i]);
  }

  // Candidates along the segment, in pieces about a cell long, nearer pieces first. f returns
  // the fraction up to which the caller still needs candidates (1 to see them all); the walk
  // stops after the piece that reaches it. Large items come first.
  template <class F>
  void VisitSegment(glm::vec3 from, glm::vec3 to, F&& f, bool small = true) const {
    float need = 1.f;
    for (const T& t : large_) need = std::min(need, f(t));
    if (entries_.empty() || !small) return;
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
    if (ReadsAll(box)) {
      for (const T& t : entries_) f(t);
      return;
    }
    glm::ivec3 lo = Cell(box.min - reach_), hi = Cell(box.max + reach_);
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
  jobs::BucketSort sort_;
};

}  // namespace kestrune::physics
