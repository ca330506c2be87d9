#pragma once
// Model hooks for tests and benchmarks that only build a bag: no tips, no saves, the clock
// at zero in UTC+8.
#include "model/model_hooks.h"

namespace kestrune::testing_support {

class QuietHooks : public ModelHooks {
 public:
  void ShowTip(const std::string&) override {}
  void SaveGameData() override {}
  void AddLingqi(int32_t) override {}
  void RefreshHangUpMaxNum() override {}
  double RealTimeSinceStartup() const override { return 0; }
  int64_t LocalUtcOffset(int64_t) const override { return 8 * 3600; }
};

}  // namespace kestrune::testing_support
