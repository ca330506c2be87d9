#pragma once
// A stable counting sort of items by a small key, on the job workers when there are enough items.
// The items are cut into stripes and the keys into as many ranges: each stripe lists its items of
// each range, then each range counts and files its own keys from those lists, stripe by stripe.
// Every item is read twice whatever the worker count, and the result is the same for any count.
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
    keys_.resize(n);
    if (parts == 1 || buckets < parts) {
      for (uint32_t i = 0; i < n; ++i)
        if ((keys_[i] = key(i)) != kSkip) ++starts[keys_[i] + 1];
      for (uint32_t b = 0; b < buckets; ++b) starts[b + 1] += starts[b];
      next_.assign(starts.begin(), starts.end() - 1);
      for (uint32_t i = 0; i < n; ++i)
        if (keys_[i] != kSkip) place(next_[keys_[i]]++, i);
      return;
    }
    const uint32_t per = (n + parts - 1) / parts;
    auto range_of = [&](uint32_t k) { return uint32_t(uint64_t(k) * parts / buckets); };
    auto first_key = [&](uint32_t r) { return uint32_t((uint64_t(r) * buckets + parts - 1) / parts); };
    lists_.resize(size_t(parts) * parts);
    For(parts, [&](size_t s) {
      for (uint32_t r = 0; r < parts; ++r) lists_[s * parts + r].items.clear();
      for (uint32_t i = uint32_t(s) * per, end = std::min(n, i + per); i < end; ++i)
        if ((keys_[i] = key(i)) != kSkip) lists_[s * parts + range_of(keys_[i])].items.push_back(i);
    });
    base_.assign(size_t(parts) + 1, 0);
    for (uint32_t r = 0; r < parts; ++r) {
      base_[r + 1] = base_[r];
      for (uint32_t s = 0; s < parts; ++s) base_[r + 1] += uint32_t(lists_[s * parts + r].items.size());
    }
    next_.resize(buckets);
    For(parts, [&](size_t r) {
      const uint32_t lo = first_key(uint32_t(r)), hi = first_key(uint32_t(r) + 1);
      for (uint32_t s = 0; s < parts; ++s)
        for (uint32_t i : lists_[s * parts + r].items) ++starts[keys_[i] + 1];
      uint32_t at = base_[r];
      for (uint32_t k = lo; k < hi; ++k) {
        next_[k] = at;
        at += starts[k + 1];
        starts[k + 1] = at;
      }
      for (uint32_t s = 0; s < parts; ++s)
        for (uint32_t i : lists_[s * parts + r].items) place(next_[keys_[i]]++, i);
    });
  }

 private:
  static constexpr uint32_t kParallelItems = 16384, kPartItems = 2048;

  struct alignas(64) List {  // a line of its own: stripes grow theirs side by side
    std::vector<uint32_t> items;
  };
  std::vector<List> lists_;  // [stripe * parts + range]: items in given order
  std::vector<uint32_t> keys_, base_, next_;
};

}  // namespace kestrune::jobs
