#pragma once
// The craft's radar sweep and the jump gate's doorway, apart from their scene objects: a sweep
// turns once in three seconds and reveals each hit when its time comes, one a frame, in the
// direction the beam points then; the gate counts the craft inside within 70 and outside only
// beyond 100.
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include <glm/glm.hpp>

namespace kestrune::battle {

struct SeachResultInfo {
  float time = 0;    // seconds into the sweep
  float radius = 0;  // distance from the craft
  friend bool operator<(const SeachResultInfo& a, const SeachResultInfo& b) { return a.time < b.time; }
};

class RadarSweep {
 public:
  static constexpr float SweepTime = 3;
  static constexpr float DegreesPerSecond = 120;

  // The simulation found `hits` items: the sweep starts and the hits are scheduled.
  void Start(int hits, std::mt19937& rng);
  struct Step {
    bool ended = false;                 // the sweep ran out this frame
    std::optional<float> revealRadius;  // a hit to reveal, at the beam's heading
  };
  // Advances a running sweep; the beam's heading is Angle() after the call.
  Step Advance(float dt);
  void Stop() {
    running_ = false;
    time_ = 0;
  }
  bool Running() const { return running_; }
  float Time() const { return time_; }
  float Angle() const { return DegreesPerSecond * time_; }
  const std::vector<SeachResultInfo>& Pending() const { return pending_; }

 private:
  bool running_ = false;
  float time_ = 0;
  std::vector<SeachResultInfo> pending_;
};

class GateDoor {
 public:
  static constexpr float EnterDistance = 70, LeaveDistance = 100;
  // The new state when it changed.
  std::optional<bool> Check(const glm::vec3& gate, const glm::vec3& craft);
  bool Inside() const { return inside_; }
  void Reset() { inside_ = false; }

 private:
  bool inside_ = false;
};

}  // namespace kestrune::battle
