#include "platform/jobs/jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace kestrune::jobs {
namespace {

int FromEnvironment() {
  if (const char* v = std::getenv("KESTRUNE_WORKERS")) {
    int n = std::atoi(v);
    if (n > 0) return n;
  }
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

std::atomic<int> g_workers{0};
thread_local bool t_in_job = false;

// Each job is cut into one block of items a thread, the caller taking the first; a thread works
// through its own block, then helps with the others'. A thread keeps its block's place from job
// to job, so the rows one system wrote are most often read by the same core in the next.
class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    for (auto& seat : seats_) {
      std::lock_guard lock(seat->mutex);
      seat->wake.notify_one();
    }
    for (auto& t : threads_) t.join();
  }

  // False when another thread's job is running, or the job has more items than a block can
  // count: the caller then does the work itself.
  bool Run(size_t count, const std::function<void(size_t)>& f, int others) {
    if (count >= size_t(1) << 31) return false;
    std::unique_lock submit(submit_, std::try_to_lock);
    if (!submit) return false;
    while (int(threads_.size()) < others) {
      seats_.push_back(std::make_unique<Seat>());
      threads_.emplace_back(
          [this, seat = seats_.back().get(), index = int(threads_.size()) + 1] { Work(*seat, index); });
    }
    const size_t parts = size_t(others) + 1;
    for (size_t p = 0; p < parts; ++p) {
      blocks_[p].Set(count * p / parts, count * (p + 1) / parts);
    }
    uint64_t generation;
    {
      std::lock_guard lock(mutex_);
      job_ = &f;
      parts_ = parts;
      generation = ++generation_;
    }
    // The caller wakes the first worker only and starts on its own block; each worker wakes the
    // next two, so the wake-ups of a job are made side by side rather than one after another on
    // the caller.
    WakeFrom(0, generation, parts);
    t_in_job = true;
    Take(f, 0, parts);
    t_in_job = false;
    std::unique_lock lock(mutex_);
    job_ = nullptr;  // workers that wake from now on find nothing to do
    done_.wait(lock, [this] { return busy_ == 0; });
    return true;
  }

 private:
  static constexpr size_t kMaxParts = 256;
  // The items of a block not yet taken, [front, back) packed in one word: its own thread takes
  // them from the front, the others from the back, so that a thread that helps works on rows
  // far from the owner's instead of every other one, and their writes do not share cache lines.
  struct alignas(64) Block {
    std::atomic<uint64_t> span{0};

    void Set(size_t front, size_t back) {
      span.store(uint64_t(back) << 32 | front, std::memory_order_relaxed);
    }
    // The next item from the front; false when none is left (the front may then pass the back).
    bool TakeFront(size_t& i) {
      const uint64_t v = span.fetch_add(1, std::memory_order_relaxed);
      i = size_t(v & 0xffffffffu);
      return i < size_t(v >> 32);
    }
    bool TakeBack(size_t& i) {
      uint64_t v = span.load(std::memory_order_relaxed);
      for (;;) {
        const size_t front = size_t(v & 0xffffffffu), back = size_t(v >> 32);
        if (front >= back) return false;
        if (span.compare_exchange_weak(v, v - (uint64_t(1) << 32), std::memory_order_relaxed)) {
          i = back - 1;
          return true;
        }
      }
    }
  };
  struct alignas(64) Seat {
    std::mutex mutex;
    std::condition_variable wake;
    uint64_t generation = 0;
  };

  // Wakes the workers under `index` in the tree of a job of `parts` threads: thread k wakes
  // 2k + 1 and 2k + 2 (the caller is 0, worker k sits in seats_[k - 1]).
  void WakeFrom(size_t index, uint64_t generation, size_t parts) {
    for (size_t k = 2 * index + 1; k <= 2 * index + 2 && k < parts; ++k) {
      Seat& seat = *seats_[k - 1];
      std::lock_guard lock(seat.mutex);
      seat.generation = generation;
      seat.wake.notify_one();
    }
  }

  void Take(const std::function<void(size_t)>& f, size_t own, size_t parts) {
    size_t i;
    for (Block& b = blocks_[own]; b.TakeFront(i);) f(i);
    for (size_t k = 1; k < parts; ++k)
      for (Block& b = blocks_[(own + k) % parts]; b.TakeBack(i);) f(i);
  }

  void Work(Seat& seat, size_t index) {
    t_in_job = true;
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock wait(seat.mutex);
        seat.wake.wait(wait, [&] { return seat.generation != seen || Quitting(); });
        seen = seat.generation;
      }
      std::unique_lock lock(mutex_);
      if (quit_) return;
      if (!job_ || generation_ != seen) continue;  // that job is over
      ++busy_;
      const std::function<void(size_t)>* f = job_;
      const size_t parts = parts_;
      lock.unlock();
      WakeFrom(index, seen, parts);
      Take(*f, index, parts);
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  bool Quitting() {
    std::lock_guard lock(mutex_);
    return quit_;
  }

  std::mutex submit_, mutex_;
  std::condition_variable done_;
  std::vector<std::thread> threads_;
  std::vector<std::unique_ptr<Seat>> seats_;
  Block blocks_[kMaxParts];
  const std::function<void(size_t)>* job_ = nullptr;
  size_t parts_ = 0;
  int busy_ = 0;
  uint64_t generation_ = 0;
  bool quit_ = false;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

int Workers() {
  int n = g_workers.load(std::memory_order_relaxed);
  if (n > 0) return n;
  n = FromEnvironment();
  g_workers.store(n, std::memory_order_relaxed);
  return n;
}

void SetWorkers(int n) { g_workers.store(std::max(1, n), std::memory_order_relaxed); }

void For(size_t count, const std::function<void(size_t)>& f, int threads) {
  int others = int(std::min<size_t>(size_t(std::min({Workers(), threads, 256})), count)) - 1;
  if (others < 1 || t_in_job || !ThePool().Run(count, f, others)) {
    for (size_t i = 0; i < count; ++i) f(i);
  }
}

}  // namespace kestrune::jobs
