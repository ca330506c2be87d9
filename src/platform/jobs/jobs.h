#pragma once
// Parallel work for the simulation. The calling thread takes part; the other workers sleep on
// a condition variable between jobs and never spin, so an idle or light frame costs no
// processor time beyond its own work. Small jobs run on the caller alone: waking a worker costs
// more than a few thousand rows of plain work.
#include <algorithm>
#include <cstddef>
#include <functional>

namespace kestrune::jobs {

// Threads that share a job, the caller included: the last SetWorkers, else the environment's
// KESTRUNE_WORKERS, else the machine's cores.
int Workers();
// 1 runs everything on the caller. Takes effect from the next job.
void SetWorkers(int n);

// Runs f(i) for every i in [0, count) and returns when all are done; at most `threads` threads
// (the caller included) take part. Each thread starts on a block of its own, the same block of a
// job of the same size as the last, then takes what is left of the others' one item at a time
// from their far ends.
// Called from inside a job, or while another thread's job runs, it runs on the caller alone.
void For(size_t count, const std::function<void(size_t)>& f, int threads = 1 << 30);

// For over [0, count) only when `work` (rows, members: what the job is made of) is worth the
// wake-ups, with a thread for each few thousand of it: the caller waits for the slowest worker,
// and on a busy machine a worker may wait for a core. A job of ten thousand rows is over in
// about the time a woken worker takes to start, so below a few times that the same calls run
// in order on the caller.
template <class F>
void ForIfWorthIt(size_t count, size_t work, F&& f) {
  constexpr size_t kWorthWaking = 16384, kPerThread = 4096;
  if (work < kWorthWaking || count < 2 || Workers() < 2) {
    for (size_t i = 0; i < count; ++i) f(i);
    return;
  }
  For(count, std::function<void(size_t)>(std::ref(f)), int(std::min<size_t>(work / kPerThread, 1 << 30)));
}

// Sets the worker count for its lifetime, then puts back the one before.
class ScopedWorkers {
 public:
  explicit ScopedWorkers(int n) : before_(Workers()) { SetWorkers(n); }
  ~ScopedWorkers() { SetWorkers(before_); }
  ScopedWorkers(const ScopedWorkers&) = delete;
  ScopedWorkers& operator=(const ScopedWorkers&) = delete;

 private:
  int before_;
};

}  // namespace kestrune::jobs
