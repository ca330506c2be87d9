/*
 * Starts the game's clock from the device's time and zone.
 */
#include "platform/host/wall_clock.h"

#include <chrono>
#include <ctime>

namespace kestrune::host {

WallClock::WallClock() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  origin_ = std::chrono::duration<double>(now).count();
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // The offset includes any daylight saving in force now and stays fixed until SetUtcOffset.
  utc_offset_ = static_cast<int>(local.tm_gmtoff);
}

WallClock& Wall() {
  static WallClock clock;
  return clock;
}

}  // namespace kestrune::host
