/*
 * Checks steering, the radar sweep and the gate's distance test as plain calculations, with no
 * scene or events. Fly repeats FlyStep at a fixed 0.02 s, handing each step the pose the last one
 * returned. A sweep is started with a hit count and a generator, then advanced until it reports
 * its end. The generators have fixed seeds, so the hit times and radii repeat from run to run.
 */
#include <cmath>
#include <random>

#include <gtest/gtest.h>

#include "battle/objects/relic/craft_flight.h"
#include "battle/objects/relic/craft_radar.h"

namespace kestrune::battle {
namespace {

float Fly(CraftPose& pose, const FlightInput& in, float seconds) {
  float yaw = 0;
  // Rounding keeps the step count whole: 2 s gives 100 steps even if the float division lands just
  // under it. The yaw is shared by the steps of one call and starts at 0 in the next.
  for (int i = 0, n = int(std::lround(seconds / 0.02f)); i < n; ++i) pose = FlyStep(pose, in, yaw, 0.02f);
  return pose.heading;
}

TEST(CraftFlight, StickRightTurnsToNinetyAndFliesAlongX) {
  CraftPose pose{{1000, 0, 1000}, 0};
  FlightInput in{{1, 0, 0}, false, false, 60, {20, 30}};
  Fly(pose, in, 2);
  EXPECT_NEAR(pose.heading, 90, 0.5f);
  float x = pose.position.x;
  Fly(pose, in, 1);
  EXPECT_NEAR(pose.position.x - x, 60, 1);
  EXPECT_NEAR(pose.position.z, 1000, 40);  // only the turn's first moments drift along z
}

TEST(CraftFlight, StickDownTurnsTheShortWay) {
  // From heading 170, 180 is 10 degrees on: the heading never passes below 170.
  CraftPose pose{{1000, 0, 1000}, 170};
  // The first flag turns the craft without moving it; the second, set in the search test, holds
  // both heading and position.
  FlightInput in{{0, -1, 0}, true, false, 60, {20, 30}};
  float yaw = 0;
  for (int i = 0; i < 100; ++i) {
    pose = FlyStep(pose, in, yaw, 0.02f);
    EXPECT_GE(pose.heading, 169.99f);
    EXPECT_LE(pose.heading, 180.01f);
  }
  EXPECT_NEAR(pose.heading, 180, 0.05f);
  EXPECT_EQ(pose.position, glm::vec3(1000, 0, 1000));  // turn only: no movement

  // From 350 the way to 10 goes up through 0.
  pose = {{1000, 0, 1000}, 350};
  // Headings run from +z towards +x, so a stick of (sin 10, cos 10) asks for heading 10.
  FlightInput up{{std::sin(glm::radians(10.f)), std::cos(glm::radians(10.f)), 0}, true, false, 60, {}};
  yaw = 0;
  pose = FlyStep(pose, up, yaw, 0.02f);
  // One step may stop short of 360 or already have wrapped past 0; both are the short way.
  EXPECT_TRUE(pose.heading > 350 || pose.heading < 10) << pose.heading;
}

TEST(CraftFlight, SearchHoldsAndMapBoundsClamp) {
  CraftPose pose{{1000, 0, 1000}, 0};
  Fly(pose, {{1, 0, 0}, false, true, 60, {20, 30}}, 1);
  EXPECT_EQ(pose.heading, 0);
  EXPECT_EQ(pose.position, glm::vec3(1000, 0, 1000));

  struct Case {
    glm::vec3 stick;
    glm::vec3 expected;
  };
  // At speed 600, 5 s would cover 3000 units, so each flight meets its edge: 2000 - 20 = 1980
  // along x, 2000 - 30 = 1970 along z. Starting on the stick's heading keeps the other axis still.
  for (Case c : {Case{{1, 0, 0}, {1980, 5, 1000}}, Case{{-1, 0, 0}, {20, 5, 1000}},
                 Case{{0, 1, 0}, {1000, 5, 1970}}, Case{{0, -1, 0}, {1000, 5, 30}}}) {
    CraftPose p{{1000, 5, 1000}, StickHeading(c.stick)};
    Fly(p, {c.stick, false, false, 600, {20, 30}}, 5);
    EXPECT_NEAR(p.position.x, c.expected.x, 0.01f);
    EXPECT_NEAR(p.position.z, c.expected.z, 0.01f);
    EXPECT_EQ(p.position.y, 5);
  }
  CraftPose idle{{1000, 0, 1000}, 45};
  Fly(idle, {{0, 0, 0}, false, false, 60, {}}, 1);
  EXPECT_EQ(idle.heading, 45);
}

TEST(RadarSweep, EmptyResultStillSweepsThreeSeconds) {
  std::mt19937 rng(3);
  RadarSweep sweep;
  sweep.Start(0, rng);
  int frames = 0;
  while (sweep.Running()) {
    auto step = sweep.Advance(0.125f);
    EXPECT_FALSE(step.revealRadius);
    ++frames;
  }
  // 24 steps of 0.125 s make 3 s, and 0.125 is exact in binary, so no rounding adds a step.
  EXPECT_EQ(frames, 24);
  EXPECT_EQ(sweep.Time(), 0);
}

TEST(RadarSweep, RevealsOneHitAFrameEarliestFirst) {
  std::mt19937 rng(11);
  RadarSweep sweep;
  sweep.Start(6, rng);
  const auto hits = sweep.Pending();
  ASSERT_EQ(hits.size(), 6u);
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_GE(hits[i].time, 0.2f);
    EXPECT_LE(hits[i].time, 2.8f);
    EXPECT_GE(hits[i].radius, 30);
    EXPECT_LE(hits[i].radius, 160);
    if (i) {
      EXPECT_LE(hits[i - 1].time, hits[i].time);
    }
  }
  // One long frame passes every due time; the hits come out one a frame, in order.
  auto first = sweep.Advance(2.85f);
  // 2.85 s is past the latest possible hit at 2.8 s but short of the sweep's end at 3 s.
  ASSERT_TRUE(first.revealRadius);
  EXPECT_EQ(*first.revealRadius, hits[0].radius);
  auto second = sweep.Advance(0.01f);
  ASSERT_TRUE(second.revealRadius);
  EXPECT_EQ(*second.revealRadius, hits[1].radius);
  // The sweep runs out with four hits left; they wait for the next sweep.
  auto last = sweep.Advance(1);
  EXPECT_TRUE(last.ended);
  EXPECT_FALSE(last.revealRadius);
  EXPECT_EQ(sweep.Pending().size(), 4u);
  // Starting with no new hits keeps the four left over, and the next long step reveals one of
  // them.
  sweep.Start(0, rng);
  EXPECT_EQ(sweep.Pending().size(), 4u);
  EXPECT_TRUE(sweep.Advance(2.9f).revealRadius);
}

TEST(GateDoor, EntersWithinSeventyAndLeavesBeyondHundred) {
  GateDoor gate;
  glm::vec3 at{500, 0, 500};
  int enters = 0, leaves = 0;
  // Walking in steps of 1, the gate is entered at x = 431 (distance 69) and left at x = 601
  // (distance 101). Check answers only when the state changes, and the gap between 70 and 100
  // keeps a craft at the edge from flickering in and out.
  for (float x = 300; x <= 700; x += 1) {
    float d = std::abs(x - 500);
    if (auto change = gate.Check(at, {x, 0, 500})) {
      (*change ? enters : leaves)++;
      if (*change) {
        EXPECT_LT(d, 70);
        EXPECT_GE(d, 69);
      } else {
        EXPECT_GT(d, 100);
        EXPECT_LE(d, 101);
      }
    }
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 1);
  EXPECT_FALSE(gate.Inside());
}

}  // namespace
}  // namespace kestrune::battle
