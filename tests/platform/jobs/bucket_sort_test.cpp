/*
 * Compares the parallel bucket sort with a standard stable sort on generated keys, for several
 * sizes and worker counts. Both the order of the items and the table of bucket starts are checked.
 */
#include "platform/jobs/bucket_sort.h"

#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "platform/ecs/random.h"

namespace kestrune::jobs {
namespace {

// The same stable order as a plain stable sort by key, skipped items left out, for any worker
// count and for few, many and crowded buckets.
TEST(BucketSort, GivesAStableSortsOrderOnAnyWorkerCount) {
  struct Case {
    uint32_t items, buckets;
  };
  for (auto [items, buckets] :
       {Case{0, 16}, Case{100, 7}, Case{50000, 3}, Case{70000, 131072}, Case{60000, 1000}, Case{40000, 5}}) {
    // The seed depends only on the case, so a failing case gets the same keys on the next run.
    ecs::Xorshift32 r{items + buckets};
    std::vector<uint32_t> keys(items);
    // About one key in twenty is marked as skipped; the remainder keeps the others below the
    // bucket count.
    for (uint32_t& k : keys)
      k = r.Uniform() < 0.05f ? BucketSort::kSkip : uint32_t(r.Uniform() * float(buckets)) % buckets;
    std::vector<uint32_t> want(items);
    std::iota(want.begin(), want.end(), 0u);
    std::erase_if(want, [&](uint32_t i) { return keys[i] == BucketSort::kSkip; });
    std::stable_sort(want.begin(), want.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    for (int workers : {1, 3, 8}) {
      ScopedWorkers use(workers);
      BucketSort sort;
      // Slots begin with a value that is no item's index, so one that is never written shows up in
      // the comparison.
      std::vector<uint32_t> starts, got(want.size(), ~0u);
      sort.Sort(keys, buckets, starts, [&](uint32_t slot, uint32_t i) { got[slot] = i; });
      EXPECT_EQ(got, want) << items << " items, " << workers << " workers";
      // The extra entry closes the last bucket: bucket b fills the slots from starts[b] up to, but
      // not including, starts[b + 1].
      ASSERT_EQ(starts.size(), size_t(buckets) + 1);
      EXPECT_EQ(starts.back(), want.size());
      for (uint32_t b = 0; b < buckets; ++b)
        for (uint32_t s = starts[b]; s < starts[b + 1]; ++s) ASSERT_EQ(keys[got[s]], b);
    }
  }
}

}  // namespace
}  // namespace kestrune::jobs
