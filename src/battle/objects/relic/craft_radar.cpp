/*
 * Schedules radar hits at random times and distances and hands them out as the sweep advances, and
 * tracks whether the craft is inside the gate. Start must run before Advance does anything.
 */
#include "battle/objects/relic/craft_radar.h"

#include <algorithm>

namespace kestrune::battle {

void RadarSweep::Start(int hits, std::mt19937& rng) {
  running_ = true;
  std::uniform_real_distribution<float> when(0.2f, 2.8f), far(30.f, 160.f);
  for (int i = 0; i < hits; ++i) {
    float t = when(rng);
    pending_.push_back({t, far(rng)});
  }
  std::stable_sort(pending_.begin(), pending_.end());
}

RadarSweep::Step RadarSweep::Advance(float dt) {
  Step step;
  if (!running_) return step;
  time_ = std::clamp(time_ + dt, 0.f, SweepTime);
  float due = time_;
  if (time_ >= SweepTime) {
    step.ended = true;
    Stop();
  }
  // Hits left when the sweep ends wait for the next one.
  if (!step.ended && !pending_.empty() && pending_.front().time <= due) {
    step.revealRadius = pending_.front().radius;
    pending_.erase(pending_.begin());
  }
  return step;
}

std::optional<bool> GateDoor::Check(const glm::vec3& gate, const glm::vec3& craft) {
  glm::vec3 d = craft - gate;
  float d2 = glm::dot(d, d);
  // The gap between the two distances stops flicker: at 80 the craft keeps whichever state it had,
  // and exactly 70 does not yet enter.
  if (!inside_ && d2 < EnterDistance * EnterDistance) return inside_ = true;
  if (inside_ && d2 > LeaveDistance * LeaveDistance) return inside_ = false;
  return std::nullopt;
}

}  // namespace kestrune::battle
