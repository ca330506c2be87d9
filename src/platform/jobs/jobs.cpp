#include "platform/jobs/jobs.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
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

class Pool {
 public:
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }

  // False when another thread's job is running: the caller then does the work itself.
  bool Run(size_t count, const std::function<void(size_t)>& f, int helpers) {
    std::unique_lock submit(submit_, std::try_to_lock);
    if (!submit) return false;
    while (int(threads_.size()) < helpers) threads_.emplace_back([this] { Work(); });
    {
      std::lock_guard lock(mutex_);
      job_ = &f;
      count_ = count;
      next_.store(0, std::memory_order_relaxed);
      seats_ = helpers;
      ++generation_;
    }
    for (int i = 0; i < helpers; ++i) wake_.notify_one();
    t_in_job = true;
    Take(f, count);
    t_in_job = false;
    std::unique_lock lock(mutex_);
    job_ = nullptr;  // helpers that wake from now on find nothing to do
    done_.wait(lock, [this] { return busy_ == 0; });
    return true;
  }

 private:
  void Take(const std::function<void(size_t)>& f, size_t count) {
    for (size_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < count;) f(i);
  }

  void Work() {
    t_in_job = true;
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return quit_ || (generation_ != seen && job_ && seats_ > 0); });
      if (quit_) return;
      seen = generation_;
      --seats_;
      ++busy_;
      const std::function<void(size_t)>* f = job_;
      size_t count = count_;
      lock.unlock();
      Take(*f, count);
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex submit_, mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  const std::function<void(size_t)>* job_ = nullptr;
  size_t count_ = 0;
  std::atomic<size_t> next_{0};
  int seats_ = 0, busy_ = 0;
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

void For(size_t count, const std::function<void(size_t)>& f) {
  int helpers = int(std::min<size_t>(size_t(Workers()), count)) - 1;
  if (helpers < 1 || t_in_job || !ThePool().Run(count, f, helpers)) {
    for (size_t i = 0; i < count; ++i) f(i);
  }
}

}  // namespace kestrune::jobs
