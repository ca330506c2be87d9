/*
 * Adds one frame's step to the clock's running totals.
 */
#include "platform/host/clock.h"

#include <algorithm>

namespace kestrune::host {

const FrameTime& FrameClock::Step(double seconds) {
  seconds = std::max(0.0, seconds);
  now_.real_time += seconds;
  // A 2 s stall at speed 0.5 adds 2 to real_time, 1/3 to unscaled_time and 1/6 to time.
  double step = std::min(seconds, kMaxStep);
  now_.unscaled_delta = step;
  now_.delta = step * speed_;
  now_.unscaled_time += step;
  now_.time += now_.delta;
  ++now_.frame;
  return now_;
}

}  // namespace kestrune::host
