#pragma once
// The frame clock: how much scaled (game) and unscaled time each frame covers, and the totals
// since start. Game speed scales game time only and may be 0, which stops game time while
// unscaled and real time go on. The host feeds it one step a frame, measured or simulated.
#include <cstdint>

namespace kestrune::host {

struct FrameTime {
  double delta = 0;           // scaled seconds of this frame
  double unscaled_delta = 0;  // seconds of this frame, whatever the game speed
  double time = 0;            // scaled seconds since start
  double unscaled_time = 0;   // unscaled seconds since start
  double real_time = 0;       // real seconds since start, also while paused
  int64_t frame = 0;          // frames stepped so far, this one included
};

class FrameClock {
 public:
  // Longest step one frame may take, so that a stall (a debugger, a slow load) does not throw
  // the game seconds ahead at once.
  static constexpr double kMaxStep = 1.0 / 3.0;

  // Moves the clock on by `seconds` of real time. A paused game calls AdvanceReal instead.
  const FrameTime& Step(double seconds);
  // Real time that is not game time (while paused in the background).
  void AdvanceReal(double seconds) { now_.real_time += seconds; }

  const FrameTime& Now() const { return now_; }
  float GameSpeed() const { return speed_; }
  void SetGameSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
  int TargetFrameRate() const { return target_fps_; }
  // At most that many frames a second; 0 or less: as fast as possible.
  void SetTargetFrameRate(int fps) { target_fps_ = fps; }
  // Seconds one frame should last at the target rate; 0 when unlimited.
  double TargetFrameSeconds() const { return target_fps_ > 0 ? 1.0 / target_fps_ : 0.0; }

 private:
  FrameTime now_;
  float speed_ = 1;
  int target_fps_ = 60;
};

}  // namespace kestrune::host
