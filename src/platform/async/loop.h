#pragma once
// The main-thread loop that deferred work waits on: callbacks posted for the next frame,
// callbacks at the end of the frame, and waits in game (scaled) or real time. The host drives
// it once a frame; a test drives it by hand. Nothing here draws, so game logic runs without a
// window.
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

namespace kestrune::async {

class Loop {
 public:
  using Fn = std::function<void()>;

  // Runs at the next RunPosted(): never inside the call that posts it.
  void Post(Fn fn);
  // Runs at the next RunFrameEnd().
  void AtFrameEnd(Fn fn);
  // Runs once that much game time (which follows game speed) has passed.
  void AfterGameTime(double seconds, Fn fn);
  // Runs once that much unscaled time has passed.
  void AfterRealTime(double seconds, Fn fn);

  // One frame, in the order the host calls them.
  void RunPosted();
  void Advance(double scaled_dt, double unscaled_dt);
  void RunFrameEnd();

  double GameTime() const { return game_time_; }
  double RealTime() const { return real_time_; }
  // Nothing is posted or waiting.
  bool Idle() const;
  // Drops everything waiting; used when a game is torn down.
  void Clear();

 private:
  using Queue = std::multimap<std::pair<double, uint64_t>, Fn>;
  static void RunDue(Queue& queue, double now);

  std::vector<Fn> posted_;
  std::vector<Fn> frame_end_;
  Queue game_waits_;
  Queue real_waits_;
  double game_time_ = 0;
  double real_time_ = 0;
  uint64_t serial_ = 0;
};

// The loop of the running game; a test may install its own with LoopOverride.
Loop& Current();

class LoopOverride {
 public:
  explicit LoopOverride(Loop& loop);
  ~LoopOverride();
  LoopOverride(const LoopOverride&) = delete;
  LoopOverride& operator=(const LoopOverride&) = delete;

 private:
  Loop* previous_;
};

}  // namespace kestrune::async
