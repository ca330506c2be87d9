#include "model/hub/run_time_model.h"

#include <cmath>

namespace kestrune {

void RunTimeModel::OnNetworkTime(int64_t now) {
  NetWorkTime = now;
  StartTime = static_cast<float>(hooks_.RealTimeSinceStartup());
}

int64_t RunTimeModel::GetCurTime() const {
  if (NetWorkTime <= 0) return -1;
  double since = hooks_.RealTimeSinceStartup() - static_cast<double>(StartTime);
  return NetWorkTime + static_cast<int64_t>(std::trunc(since));
}

}  // namespace kestrune
