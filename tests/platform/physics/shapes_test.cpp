/*
 * Checks casts and overlaps of placed shapes against a slower answer sampled from PointDistance,
 * then pins box overlap, scaling and filters with hand-picked numbers. RandomShape draws collider,
 * place, turn and scale from a generator with a fixed seed, so a failing index can be run again.
 * The random tests also count their outcomes, because agreement proves little if hardly anything
 * was hit.
 */
#include "platform/physics/shapes.h"

#include <gtest/gtest.h>

#include "platform/ecs/random.h"

namespace kestrune::physics {
namespace {

glm::vec3 RandomPoint(ecs::Xorshift32& r, float range) {
  return {r.Uniform(-range, range), r.Uniform(-range, range), r.Uniform(-range, range)};
}

// Kind 0 is a sphere, 1 a capsule and anything else a box. Centres lie off the origin, so a
// mistake in turning or scaling shows up too.
WorldShape RandomShape(ecs::Xorshift32& r, int kind) {
  glm::vec3 at = RandomPoint(r, 3);
  glm::quat rot = r.Rotation();
  float scale = r.Uniform(0.5f, 2.f);
  if (kind == 0) return Place(*Collider::Sphere(RandomPoint(r, 1), r.Uniform(0.3f, 2.f)), at, rot, scale);
  if (kind == 1)
    return Place(*Collider::Capsule(RandomPoint(r, 1.5f), RandomPoint(r, 1.5f), r.Uniform(0.2f, 1.f)), at, rot, scale);
  glm::vec3 size(r.Uniform(0.2f, 4.f), r.Uniform(0.2f, 4.f), r.Uniform(0.2f, 4.f));
  return Place(*Collider::Box(RandomPoint(r, 1), size, {}, r.Rotation()), at, rot, scale);
}

// Casts are checked against the distance function: at the reported fraction the moving point (or
// sphere) just touches the surface, and no earlier sample along the path is inside it.
TEST(PhysicsShapes, CastsAgreeWithDistancesOnRandomShapes) {
  ecs::Xorshift32 r{99};
  int hits = 0, inside = 0;
  for (int i = 0; i < 3000; ++i) {
    WorldShape s = RandomShape(r, i % 3);
    glm::vec3 from = RandomPoint(r, 7), to = RandomPoint(r, 7);
    // Odd rounds cast a segment, even ones a sphere; with the kind from i % 3, six rounds cover
    // each pairing. Round 4 casts a sphere at a capsule.
    float radius = i % 2 ? 0.f : r.Uniform(0.1f, 1.f);
    CastResult c;
    bool hit = radius > 0 ? CastSphere(s, from, to, radius, c) : CastSegment(s, from, to, c);
    // A miss is sampled along the whole path. Fraction 0 means the cast began in contact, so no
    // earlier point exists to sample.
    float limit = hit ? c.fraction : 1.f;
    for (int k = 0; k < 200 && limit > 0; ++k) {
      float t = limit * float(k) / 200.f;
      ASSERT_GT(PointDistance(s, from + (to - from) * t), radius - 1e-3f) << i << " t " << t;
    }
    if (!hit) continue;
    ++hits;
    float d = PointDistance(s, from + (to - from) * c.fraction);
    if (c.fraction == 0) {
      ++inside;
      EXPECT_LE(d, radius + 1e-3f) << i;
    } else {
      EXPECT_NEAR(d, radius, 2e-3f) << i;
    }
  }
  EXPECT_GT(hits, 200);
  EXPECT_GT(inside, 20);
}

TEST(PhysicsShapes, OverlapAgreesWithSampledDistances) {
  ecs::Xorshift32 r{5};
  int overlaps = 0, checked = 0;
  for (int i = 0; i < 3000; ++i) {
    WorldShape a = RandomShape(r, i % 3), b = RandomShape(r, (i / 3) % 2);  // b round: sampled exactly
    float best = 1e9f;
    // A capsule's segment is at most about 10.4 long (3 * 1.73 * scale 2), so samples lie 0.026
    // apart and the best is at most 0.013 too large, within the 0.02 skipped below.
    for (int k = 0; k <= 400; ++k) best = std::min(best, PointDistance(a, glm::mix(b.p0, b.p1, k / 400.f)));
    float gap = best - b.radius;
    if (std::abs(gap) < 0.02f) continue;  // too close to call by sampling
    ++checked;
    EXPECT_EQ(Overlap(a, b), gap < 0) << i;
    EXPECT_EQ(Overlap(b, a), gap < 0) << i;
    overlaps += gap < 0;
  }
  EXPECT_GT(overlaps, 300);
  EXPECT_GT(checked - overlaps, 300);
}

TEST(PhysicsShapes, BoxPairsBySeparatingAxes) {
  // Size is the full edge, so each box reaches 1 from its centre: 1.9 apart they overlap, 2.1
  // apart they don't.
  auto box = [](glm::vec3 at, glm::quat rot) { return Place(*Collider::Box({}, glm::vec3(2)), at, rot, 1); };
  glm::quat id(1, 0, 0, 0), turned = glm::angleAxis(glm::radians(45.f), glm::normalize(glm::vec3(0, 0, 1)));
  EXPECT_TRUE(Overlap(box({1.9f, 0, 0}, id), box({}, id)));
  EXPECT_FALSE(Overlap(box({2.1f, 0, 0}, id), box({}, id)));
  EXPECT_TRUE(Overlap(box({2.3f, 0, 0}, turned), box({}, id)));  // the corner reaches 1 + 1.414
  EXPECT_FALSE(Overlap(box({2.5f, 0, 0}, turned), box({}, id)));
}

TEST(PhysicsShapes, ScaleOfTheTransformUnlessRebuiltAtFullSize) {
  auto sphere = Collider::Sphere(glm::vec3(0, 1, 0), 2.f);
  WorldShape scaled = Place(*sphere, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0), 3.f);
  EXPECT_FLOAT_EQ(scaled.radius, 6.f);
  EXPECT_FLOAT_EQ(scaled.p0.y, 3.f);
  // Rescaled settles the size itself: the radius is 2 * 1.5 = 3, and Place then leaves out its
  // scale of 3, for the centre too.
  auto rebuilt = sphere->Rescaled(1.5f);
  WorldShape full = Place(*rebuilt, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0), 3.f);
  EXPECT_FLOAT_EQ(full.radius, 3.f);
  EXPECT_FLOAT_EQ(full.p0.y, 1.f);
  auto box = Collider::Box(glm::vec3(1), glm::vec3(2, 4, 6))->Rescaled(2.f);
  EXPECT_EQ(box->size, glm::vec3(4, 8, 12));
  EXPECT_EQ(box->center, glm::vec3(1));
  auto cap = Collider::Capsule(glm::vec3(0, -1, 0), glm::vec3(0, 1, 0), 0.5f)->Rescaled(2.f);
  EXPECT_EQ(cap->vertex1, glm::vec3(0, 2, 0));
  EXPECT_FLOAT_EQ(cap->radius, 1.f);
}

TEST(PhysicsShapes, FiltersMeetOnlyBothWays) {
  // Each side's second mask must share a bit with the other's first. For bullet and enemy, 0x1080
  // & 0x80 and 0x600 & 0x400 are both nonzero; in the last case 0x200 & 0x400 is 0.
  const Filter bullet{0x400, 0x1080}, enemy{0x80, 0x600}, treasure{0x1000, 0x400}, field{0x200, 0x180},
      enemy_bullet{0x100, 0x200};
  struct Case {
    Filter a, b;
    bool meet;
  } cases[] = {{bullet, enemy, true},       {bullet, treasure, true}, {enemy, enemy, false},
               {field, enemy, true},        {bullet, field, false},   {enemy_bullet, field, true},
               {enemy_bullet, enemy, false}, {Filter{0x400, 0x80}, Filter{0x80, 0x200}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Filter::Meet(c.a, c.b), c.meet);
    EXPECT_EQ(Filter::Meet(c.b, c.a), c.meet);
  }
}

}  // namespace
}  // namespace kestrune::physics
