#pragma once
// What the models ask of the rest of the game: tips on screen, saving, and the grants the bag
// passes on to the role and the hang-up counters, and the host's clock.
#include <cstdint>
#include <string>

namespace kestrune {

class ModelHooks {
 public:
  virtual ~ModelHooks() = default;
  virtual void ShowTip(const std::string& text) = 0;
  virtual void SaveGameData() = 0;
  virtual void AddLingqi(int32_t num) = 0;
  // The permanent extra daily counts changed.
  virtual void RefreshHangUpMaxNum() = 0;
  // Real seconds since start-up, and the local time zone's offset from UTC at a given time:
  // the host's clock, so a test can set both.
  virtual double RealTimeSinceStartup() const = 0;
  virtual int64_t LocalUtcOffset(int64_t utcSeconds) const = 0;
};

}  // namespace kestrune
