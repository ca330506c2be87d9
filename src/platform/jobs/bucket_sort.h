#pragma once
// A stable counting sort of items by a small key, on the job workers when there are enough items.
// The items are cut into stripes and the keys into as many ranges or fewer: each stripe lists its
// items of each range, then each range counts and files its own keys from those lists, stripe
// by stripe. Every item is read twice whatever the worker count, and the result is the same for
// any count.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/jobs/jobs.h"

namespace kestrune::jobs {

class BucketSort {
 public:
  static constexpr uint32_t kSkip = ~0u;  // a key for an item left out

  // keys[i] < buckets or kSkip. Fills starts (buckets + 1 entries: where each bucket begins, then
  // the number filed) and calls place(slot, i) once for every filed item, slot being its place
  // in key order; items of one key keep their given order. place may run on any worker.
  template <class Place>
  void Sort(std::span<const uint32_t> keys, uint32_t buckets, std::vector<uint32_t>& starts, Place&& place) {
    SortBy(
        uint32_t(keys.size()), [&](uint32_t i) { return keys[i]; }, buckets, starts, place);
  }

  // The same with the key of item i given by key(i), called once for each item on the workers
  // that first read it: a key that costs some work is made in the sort's own pass.
  template <class Key, class Place>
  void SortBy(uint32_t n, Key&& key, uint32_t buckets, std::vector<uint32_t>& starts, Place&& place) {
    // On the workers only when there are items enough to pay for waking them, then a few parts
    // a worker: a worker that wakes late leaves its parts to the others.
    const uint32_t parts =
        Workers() < 2 || n < kParallelItems
            ? 1
            : std::clamp<uint32_t>(n / kPartItems, 2, uint32_t(std::min(4 * Workers(), 64)));
    starts.assign(size_t(buckets) + 1, 0);
    if (parts == 1 || buckets < parts) {
      keys_.resize(n);
      for (uint32_t i = 0; i < n; ++i)
        if ((keys_[i] = key(i)) != kSkip) ++starts[keys_[i] + 1];
      for (uint32_t b = 0; b < buckets; ++b) starts[b + 1] += starts[b];
      next_.assign(starts.begin(), starts.end() - 1);
      for (uint32_t i = 0; i < n; ++i)
        if (keys_[i] != kSkip) place(next_[keys_[i]]++, i);
      return;
    }
    // Each range holds a power of two of keys, so a key's range is a shift; its stripe lists
    // keep the keys beside the items, so a range reads its own lists and nothing scattered.
    uint32_t shift = 0;
    while (RangeCount(buckets, shift) > parts) ++shift;
    const uint32_t ranges = RangeCount(buckets, shift);
    const uint32_t per = (n + parts - 1) / parts;
    lists_.resize(size_t(parts) * ranges);
    For(parts, [&](size_t s) {
      for (uint32_t r = 0; r < ranges; ++r) lists_[s * ranges + r].items.clear();
      for (uint32_t i = uint32_t(s) * per, end = std::min(n, i + per); i < end; ++i)
        if (const uint32_t k = key(i); k != kSkip) lists_[s * ranges + (k >> shift)].items.push_back({i, k});
    });
    base_.assign(size_t(ranges) + 1, 0);
    for (uint32_t r = 0; r < ranges; ++r) {
      base_[r + 1] = base_[r];
      for (uint32_t s = 0; s < parts; ++s) base_[r + 1] += uint32_t(lists_[s * ranges + r].items.size());
    }
    next_.resize(buckets);
    For(ranges, [&](size_t r) {
      const uint32_t lo = uint32_t(r) << shift,
                     hi = uint32_t(std::min<uint64_t>(buckets, uint64_t(lo) + (1ull << shift)));
      for (uint32_t s = 0; s < parts; ++s)
        for (const Filed& f : lists_[s * ranges + r].items) ++starts[f.key + 1];
      uint32_t at = base_[r];
      for (uint32_t k = lo; k < hi; ++k) {
        next_[k] = at;
        at += starts[k + 1];
        starts[k + 1] = at;
      }
      for (uint32_t s = 0; s < parts; ++s)
        for (const Filed& f : lists_[s * ranges + r].items) place(next_[f.key]++, f.item);
    });
  }

 private:
  static constexpr uint32_t kParallelItems = 16384, kPartItems = 2048;

  static uint32_t RangeCount(uint32_t buckets, uint32_t shift) {
    return uint32_t((uint64_t(buckets) + (1ull << shift) - 1) >> shift);
  }

  struct Filed {
    uint32_t item, key;
  };
  struct alignas(64) List {  // a line of its own: stripes grow theirs side by side
    std::vector<Filed> items;
  };
  std::vector<List> lists_;  // [stripe * ranges + range]: items in given order
  std::vector<uint32_t> keys_, base_, next_;
};

}  // namespace kestrune::jobs
