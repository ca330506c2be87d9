#pragma once
// The wall clock and time zone the game reads (daily refresh, idle income, timers). It moves
// with the host's real time, so a frame sees one fixed instant and a simulated run keeps the
// clock in step with its simulated time. A test sets it; the script driver moves it forward.
#include <cmath>
#include <cstdint>

namespace kestrune::host {

class WallClock {
 public:
  // Reads the device clock and time zone.
  WallClock();
  // Seconds since 1970 (UTC) at the given host real time.
  double Now() const { return origin_ + real_time_; }
  int64_t NowMillis() const { return std::llround(Now() * 1000.0); }
  // Seconds east of UTC.
  int UtcOffset() const { return utc_offset_; }
  // Seconds since 1970 in local time: Now() + UtcOffset().
  double LocalNow() const { return Now() + utc_offset_; }

  void Set(double seconds_since_1970) { origin_ = seconds_since_1970 - real_time_; }
  void Skip(double seconds) { origin_ += seconds; }
  void SetUtcOffset(int seconds) { utc_offset_ = seconds; }
  // Called by the host each frame.
  void SetRealTime(double real_time) { real_time_ = real_time; }

 private:
  double origin_ = 0;
  double real_time_ = 0;
  int utc_offset_ = 0;
};

// The clock of the running game; tests may set it directly. A new host resets it to the
// device's clock, so set it after opening the host.
WallClock& Wall();

}  // namespace kestrune::host
