#include "platform/jobs/jobs.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace kestrune::jobs {
namespace {

// Every item runs exactly once, whatever the worker count and however many items there are,
// also when a job is started from inside a job or from two threads at once.
TEST(Jobs, EveryItemRunsOnceForAnyWorkerCount) {
  for (int workers : {1, 2, 3, 8}) {
    ScopedWorkers use(workers);
    for (size_t count : {size_t(0), size_t(1), size_t(7), size_t(1000)}) {
      std::vector<std::atomic<int>> runs(count);
      For(count, [&](size_t i) { ++runs[i]; });
      for (size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << workers << " workers, item " << i;
    }

    std::vector<std::atomic<int>> nested(64);
    For(8, [&](size_t outer) { For(8, [&](size_t inner) { ++nested[outer * 8 + inner]; }); });
    for (auto& n : nested) EXPECT_EQ(n.load(), 1) << workers << " workers, nested";

    std::vector<std::atomic<int>> a(500), b(500);
    std::thread other([&] {
      for (int r = 0; r < 20; ++r) For(a.size(), [&](size_t i) { ++a[i]; });
    });
    for (int r = 0; r < 20; ++r) For(b.size(), [&](size_t i) { ++b[i]; });
    other.join();
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].load(), 20);
      EXPECT_EQ(b[i].load(), 20);
    }
  }
}

// A job of as many items as workers wakes them all: every item waits until all have started,
// so each runs on a thread of its own. Repeated, since the wake-ups are passed on from worker to
// worker and a late one must not leave the next job short.
TEST(Jobs, EveryWorkerWakesForAWideJob) {
  for (int workers : {2, 3, 8}) {
    ScopedWorkers use(workers);
    for (int round = 0; round < 50; ++round) {
      std::mutex m;
      std::condition_variable all_in;
      std::set<std::thread::id> threads;
      size_t started = 0;
      bool complete = true;
      For(size_t(workers), [&](size_t) {
        std::unique_lock lock(m);
        threads.insert(std::this_thread::get_id());
        if (++started == size_t(workers)) all_in.notify_all();
        if (!all_in.wait_for(lock, std::chrono::seconds(20), [&] { return started == size_t(workers); }))
          complete = false;
      });
      EXPECT_TRUE(complete) << workers << " workers, round " << round;
      EXPECT_EQ(threads.size(), size_t(workers)) << workers << " workers, round " << round;
      if (!complete) return;
    }
  }
}

// Small jobs stay on the caller, in order; big ones may go to the workers.
TEST(Jobs, SmallWorkStaysOnTheCallerInOrder) {
  ScopedWorkers use(4);
  std::vector<size_t> order;
  const auto caller = std::this_thread::get_id();
  bool elsewhere = false;
  ForIfWorthIt(10, 100, [&](size_t i) {
    order.push_back(i);
    elsewhere = elsewhere || std::this_thread::get_id() != caller;
  });
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(elsewhere);

  std::vector<std::atomic<int>> runs(100);
  ForIfWorthIt(runs.size(), 100000, [&](size_t i) { ++runs[i]; });
  for (auto& r : runs) EXPECT_EQ(r.load(), 1);
}

}  // namespace
}  // namespace kestrune::jobs
