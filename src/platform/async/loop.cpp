/*
 * Callbacks leave their list or queue before they run, so they can add more work while it is being
 * drained. Advance moves both clocks first, then runs the game waits and the real waits. Call
 * wraps every callback, so one that throws does not stop the rest.
 */
#include "platform/async/loop.h"

#include "platform/host/log.h"

namespace kestrune::async {
namespace {
Loop g_default;
Loop* g_current = &g_default;

// An error that escapes one callback is logged and the others still run.
void Call(const Loop::Fn& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    log::Error("unhandled error: {}", e.what());
  } catch (...) {
    log::Error("unhandled error of an unknown kind");
  }
}
}  // namespace

void Loop::Post(Fn fn) { posted_.push_back(std::move(fn)); }
void Loop::AtFrameEnd(Fn fn) { frame_end_.push_back(std::move(fn)); }

void Loop::AfterGameTime(double seconds, Fn fn) {
  // The serial orders equal times: two 0.5 s waits made at 2.0 both get 2.5 and run in the order
  // added.
  game_waits_.emplace(std::make_pair(game_time_ + seconds, serial_++), std::move(fn));
}

void Loop::AfterRealTime(double seconds, Fn fn) {
  real_waits_.emplace(std::make_pair(real_time_ + seconds, serial_++), std::move(fn));
}

void Loop::RunPosted() {
  std::vector<Fn> run;
  // Anything posted by these callbacks lands in the emptied list and waits for the next call.
  run.swap(posted_);
  for (auto& fn : run) Call(fn);
}

void Loop::RunDue(Queue& queue, double now) {
  // Callbacks may add waits; take one due entry at a time.
  while (!queue.empty() && queue.begin()->first.first <= now) {
    // Taken out before the call, as the callback may change or clear this queue.
    Fn fn = std::move(queue.begin()->second);
    queue.erase(queue.begin());
    Call(fn);
  }
}

void Loop::Advance(double scaled_dt, double unscaled_dt) {
  game_time_ += scaled_dt;
  real_time_ += unscaled_dt;
  RunDue(game_waits_, game_time_);
  RunDue(real_waits_, real_time_);
}

void Loop::RunFrameEnd() {
  std::vector<Fn> run;
  run.swap(frame_end_);
  for (auto& fn : run) Call(fn);
}

bool Loop::Idle() const {
  return posted_.empty() && frame_end_.empty() && game_waits_.empty() && real_waits_.empty();
}

void Loop::Clear() {
  posted_.clear();
  frame_end_.clear();
  game_waits_.clear();
  real_waits_.clear();
}

Loop& Current() { return *g_current; }

LoopOverride::LoopOverride(Loop& loop) : previous_(g_current) { g_current = &loop; }
LoopOverride::~LoopOverride() { g_current = previous_; }

}  // namespace kestrune::async
