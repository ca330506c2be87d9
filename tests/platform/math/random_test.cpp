/*
 * Checks the seeded generator: repeatable draws, the bounds of its integer and float ranges, and
 * the lengths of the points it gives in and on unit shapes.
 */
#include "platform/math/random.h"

#include <set>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace kestrune::math {
namespace {

TEST(Random, SameSeedSameDraws) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.Next();
    EXPECT_EQ(x, b.Next());
    // One differing draw is enough, since two seeds may agree on a single value by chance.
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangesExcludeTheUpperBound) {
  Random r(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(r.Range(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  // An empty or reversed range gives back its lower bound.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 1), 5);
  for (int i = 0; i < 100; ++i) {
    int v = r.Range(1, 99999999);
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 99999999);
  }
  // The span here is 4,294,967,295, more than a signed 32-bit int can hold, so a width worked out
  // in int would overflow.
  int big = r.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(big, INT32_MAX);
}

TEST(Random, FloatRangesIncludeBothEnds) {
  EXPECT_EQ(Random::FromDraw(0, 0.9f, 1.0f), 0.9f);
  EXPECT_EQ(Random::FromDraw(1u << 24, 0.9f, 1.0f), 1.0f);
  EXPECT_EQ(Random::FromDraw(1u << 24, 0.65f, 1.0f), 1.0f);
  Random r(3);
  float lo = 1, hi = 0;
  for (int i = 0; i < 100'000; ++i) {
    float v = r.Range(0.9f, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 0.9f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_LT(lo, 0.9001f);  // spread over the whole range
  EXPECT_GT(hi, 0.9999f);
}

TEST(Random, PointsInAndOnTheUnitShapes) {
  Random r(9);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(glm::length(r.InsideUnitCircle()), 1.0f + 1e-6f);
    EXPECT_LE(glm::length(r.InsideUnitSphere()), 1.0f + 1e-6f);
    EXPECT_NEAR(glm::length(r.OnUnitSphere()), 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace kestrune::math
