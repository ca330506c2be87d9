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

  void Build(std::span<const Aabb> bounds, std::span<const T> items, float cell_size, float large_size) {
    const uint32_t n = uint32_t(bounds.size());
    // Stripes of items are sized and given their buckets on the workers; a bucket holds its
    // items in their given order however many stripes there are.
    // A few stripes a worker: a worker that wakes late leaves its stripes to the others.
    const uint32_t stripes = std::clamp<uint32_t>(n / kStripeItems, 1, uint32_t(4 * jobs::Workers()));
    const uint32_t per = std::max<uint32_t>(1, (n + stripes - 1) / stripes);
    auto each = [&](size_t s, auto&& f) {
      for (uint32_t b = uint32_t(s) * per, end = std::min(n, b + per); b < end; ++b) f(b);
    };
    keys_.resize(n);
    std::vector<glm::vec3> reach(stripes, glm::vec3(0.f));
    std::vector<uint32_t> big(stripes, 0);
    jobs::ForIfWorthIt(stripes, n, [&](size_t s) {
      // Summed in locals: stripes writing next to each other would fight over the cache line.
      glm::vec3 far(0.f);
      uint32_t wide_items = 0;
      each(s, [&](uint32_t b) {
        const bool wide = Large(bounds[b], large_size);
        keys_[b] = wide ? ~0u : 0u;
        if (wide)
          ++wide_items;
        else
          far = glm::max(far, bounds[b].Extent() * 0.5f);
      });
      reach[s] = far;
      big[s] = wide_items;
    });
    reach_ = glm::vec3(0.f);
    for (glm::vec3 r : reach) reach_ = glm::max(reach_, r);
    large_.clear();
    uint32_t small = n;
    for (uint32_t s = 0; s < stripes; ++s) {
      small -= big[s];
      if (big[s])
        each(s, [&](uint32_t b) {
          if (keys_[b] == ~0u) large_.push_back(items[b]);
        });
    }
    cell_ = std::max({cell_size, 2.f * reach_.x, 2.f * reach_.y, 2.f * reach_.z});
    inv_ = 1.f / cell_;
    // A table about as large as the number of items: a shared bucket only adds candidates.
    const uint32_t buckets = std::bit_ceil(std::max<uint32_t>(small, 16));
    mask_ = buckets - 1;
    jobs::ForIfWorthIt(stripes, n, [&](size_t s) {
      each(s, [&](uint32_t b) {
        if (keys_[b] != ~0u) keys_[b] = Bucket(Cell((bounds[b].min + bounds[b].max) * 0.5f));
      });
    });
    entries_.resize(small);
    sort_.Sort(keys_, buckets, starts_, [&](uint32_t slot, uint32_t b) { entries_[slot] = items[b]; });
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
  static constexpr uint32_t kStripeItems = 4096;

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
  std::vector<uint32_t> keys_;
  jobs::BucketSort sort_;
};

}  // namespace kestrune::physics
