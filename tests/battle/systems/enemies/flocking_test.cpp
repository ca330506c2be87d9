/*
 * Checks how flock members push apart and how whole flocks fly. BruteForce computes the separation
 * by plain pairing and serves as the reference for Separations: equal bit for bit in a moderately
 * filled space, and equal in direction in a dense swarm. The Flock fixture then runs complete
 * frames to show that members head for the flagship, that thread count changes nothing, and that
 * flocks flown together do not disturb each other.
 */
#include "battle/systems/enemies/flocking.h"

#include <algorithm>
#include <map>

#include "battle/systems/enemies/enemy_fixture.h"
#include "platform/ecs/random.h"
#include "platform/jobs/jobs.h"

namespace kestrune::battle::enemies {
namespace {

// The pairing as the rule reads: per cell, every member with every later one.
std::vector<glm::vec3> BruteForce(const std::vector<glm::vec3>& pos, const std::vector<float>& radii,
                                  float cell) {
  // Indices enter each cell in ascending order. That order decides who is the earlier member of a
  // pair and which jitter it hands out, so it is part of the expected result.
  std::map<uint32_t, std::vector<uint32_t>> cells;
  for (uint32_t i = 0; i < pos.size(); ++i) cells[BoidCellKey(pos[i], cell)].push_back(i);
  std::vector<glm::vec3> sep(pos.size(), glm::vec3(0.f));
  for (auto& [key, list] : cells) {
    for (size_t k = 0; k < list.size(); ++k) {
      // The jitter depends only on the cell key and the member's place in the list, not on a
      // shared generator, so it does not matter in which order cells are handled.
      ecs::Xorshift32 g{(key + uint32_t(k + 1) + 1) * 0x9F6ABC1u};
      g.Next();
      // Separate declarations fix the order of the three draws, which would be left open if they
      // were arguments of one constructor call.
      float u1 = g.Uniform(), u2 = g.Uniform(), u3 = g.Uniform();
      // Each axis of the jitter lies between -5 and 5.
      glm::vec3 jitter = glm::vec3(u1 - 0.5f, u2 - 0.5f, u3 - 0.5f) * 10.f;
      uint32_t a = list[k];
      for (size_t m = k + 1; m < list.size(); ++m) {
        uint32_t b = list[m];
        glm::vec3 d = pos[a] - pos[b];
        float q = glm::dot(d, d), r = radii[a];
        // A squared distance is compared with twice the radius, and the radius is that of the
        // earlier member alone.
        if (!(q < 2 * r)) continue;
        // Below a distance of 0.1 the difference gives no useful direction, so the later member
        // gets the jitter and the earlier one stays put.
        if (q < 0.01f) {
          sep[b] += jitter;
        } else {
          // The weight falls from 10 at no distance to 0 at the limit. For a radius of 8 and a
          // distance of 3, it is (1 - 9 / 16) * 10 = 4.375, applied in opposite directions to both
          // members.
          float w = (1 - q / (2 * r)) * 10;
          sep[a] += d * w;
          sep[b] -= d * w;
        }
      }
    }
  }
  return sep;
}

TEST(Flocking, CellSeparationMatchesThePlainPairingExactly) {
  ecs::Xorshift32 g{77};
  std::vector<glm::vec3> pos;
  std::vector<float> radii;
  for (int i = 0; i < 3000; ++i) {
    pos.push_back({g.Uniform(-60, 60), float(g.Integer(0, 2)) * 3.f, g.Uniform(-60, 60)});
    radii.push_back(g.Uniform(2, 12));
  }
  for (int i = 0; i < 40; ++i) pos.push_back(pos[i * 7]), radii.push_back(8);  // coincident pairs
  std::vector<glm::vec3> want = BruteForce(pos, radii, 50);
  std::vector<glm::vec3> got = Separations(pos, radii, 50);
  ASSERT_EQ(got.size(), want.size());
  // Float sums depend on the order of their terms, so exact equality also requires Separations to
  // add the pushes in the same order.
  for (size_t i = 0; i < want.size(); ++i) ASSERT_EQ(got[i], want[i]) << i;
}

TEST(Flocking, CloseMeansBelowTwiceTheRadius) {
  // A radius of 8 sets the limit at 16: 3.9 squared is 15.21 and just inside, 4.1 squared is 16.81
  // and just outside.
  for (auto [gap, pushed] : {std::pair{3.9f, true}, {4.1f, false}}) {
    auto sep = Separations({{1, 1, 1}, {1 + gap, 1, 1}}, {8, 8}, 100);
    EXPECT_EQ(sep[0] != glm::vec3(0), pushed) << gap;
    if (pushed) {
      EXPECT_NEAR(sep[0].x, -gap * 10 * (1 - gap * gap / 16), 1e-4f);
    }
  }
  // The two are only 0.5 apart, but the cell border at x 50 runs between them, and pairs are
  // formed only within a cell.
  auto border = Separations({{49.75f, 0, 0}, {50.25f, 0, 0}}, {8, 8}, 50);  // neighbouring cells
  EXPECT_EQ(border[0], glm::vec3(0));
  EXPECT_EQ(border[1], glm::vec3(0));
  auto same = Separations({{1, 1, 1}, {1, 1, 1}}, {8, 8}, 100);
  EXPECT_EQ(same[0], glm::vec3(0));  // only the later one gets the jitter
  EXPECT_NE(same[1], glm::vec3(0));
  EXPECT_LE(std::abs(same[1].x), 5.f);
}

TEST(Flocking, ADenseSwarmStillPushesApartTheWayTheFullPairingDoes) {
  ecs::Xorshift32 g{9};
  std::vector<glm::vec3> pos;
  for (int i = 0; i < 1500; ++i) pos.push_back({g.Uniform(19, 31), 0, g.Uniform(19, 31)});  // inside one cell
  std::vector<float> radii(pos.size(), 8);
  std::vector<glm::vec3> want = BruteForce(pos, radii, 50), got = Separations(pos, radii, 50);
  // Inside the swarm the pushes nearly cancel; at its rim they point clearly outwards.
  int rim = 0, along = 0, outward = 0;
  // Only members at least 4.5 from the swarm's centre are judged, where the pushes have a clear
  // direction.
  for (size_t i = 0; i < pos.size(); ++i) {
    glm::vec3 out = pos[i] - glm::vec3(25, 0, 25);
    if (glm::length(out) < 4.5f) continue;
    ++rim;
    // A cosine above 0.8 means the two pushes differ by less than about 37 degrees. Their lengths
    // are not compared.
    if (glm::dot(got[i], want[i]) > 0.8f * glm::length(got[i]) * glm::length(want[i])) ++along;
    if (glm::dot(got[i], out) > 0) ++outward;
  }
  EXPECT_GT(along, rim * 9 / 10);
  EXPECT_GT(outward, rim * 95 / 100);
}

struct Flock : EnemyFrame {
  void Populate(int n) {
    ecs::Xorshift32 g{5};
    for (int i = 0; i < n; ++i) {
      RelicEnemyMoveComp m;
      m.Velocity = 30;
      m.SeparationRadius = 8;
      m.SeparationWeight = 0.5f;
      // Mixes five rotation types, two kinds of flock and, at every seventh member, the move type
      // that holds it in place.
      m.RotateType = uint8_t(i % 5);
      m.MoveType = i % 7 == 0 ? 1 : 0;
      m.AngularVelocity = {1, 0.5f, 0};
      w.Create(ecs::LocalTransform{{g.Uniform(-100, 100), 10, g.Uniform(-100, 100)}}, m,
               BoidComp{uint8_t(i % 2), 40});
    }
    Globals().MainPositon = {0, 0, -300};
  }
  // Poses come in query order. The test that checks every seventh member relies on this being the
  // order of creation.
  std::vector<ecs::LocalTransform> Poses() {
    std::vector<ecs::LocalTransform> out;
    w.Query<ecs::LocalTransform, RelicEnemyMoveComp>().ForEach(
        [&](ecs::LocalTransform& t, RelicEnemyMoveComp&) { out.push_back(t); });
    return out;
  }
};

// Supplies the TestBody that the test base class demands, so a plain function can create a flock
// and run it.
struct FlockRun : Flock {
  void TestBody() override {}
};

std::vector<ecs::LocalTransform> FlyFlock(size_t threads) {
  // The limit must be set before the flock exists and last until its poses have been copied out.
  jobs::ScopedWorkers limit(int(threads));
  FlockRun f;
  f.Populate(5000);  // enough for the workers to share the step
  f.Run(20);
  return f.Poses();
}

TEST_F(Flock, MembersHomeOnTheFlagshipInThePlane) {
  Populate(600);
  auto before = Poses();
  Run(30);
  auto after = Poses();
  float moved = 0;
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].position.y, 10.f);
    if (i % 7 == 0) {
      EXPECT_EQ(after[i].position, before[i].position);  // attacking: held in place
    }
    moved += after[i].position.z - before[i].position.z;
  }
  // At a speed of 30, the 0.6 seconds would cover 18 units straight ahead. Held members and the
  // pushes between neighbours lower the mean, so 5 is enough.
  EXPECT_LT(moved / after.size(), -5.f);  // on the whole towards the flagship
  w.Query<RelicEnemyMoveComp>().ForEach([](RelicEnemyMoveComp& m) {
    EXPECT_EQ(m.Speed3.y, 0.f);
    EXPECT_EQ(m.TimeScale, 1.f);
  });
  Play(false);
  Run(3);
  // Member 0 is held in place anyway and would prove nothing, so member 1 is checked.
  EXPECT_EQ(Poses()[1].position, after[1].position);
}

TEST(Flocking, TheSameFlightForAnyNumberOfThreads) {
  auto one = FlyFlock(1), many = FlyFlock(4);
  ASSERT_EQ(one.size(), many.size());
  for (size_t i = 0; i < one.size(); ++i) {
    ASSERT_EQ(one[i].position, many[i].position) << i;
    ASSERT_EQ(one[i].rotation, many[i].rotation) << i;
  }
}

// Three flocks packed into the same small square, so that each member's neighbourhood is big
// enough to be sampled and some members sit at one point; `keep` picks the flocks made.
std::vector<std::vector<glm::vec3>> FlyMixedFlocks(const std::vector<int>& keep) {
  // The third kind shares its first value with the first kind and differs only in the second, so
  // both values must tell flocks apart.
  const BoidComp kinds[] = {{0, 40}, {1, 40}, {0, 25}};
  FlockRun f;
  ecs::Xorshift32 g{21};
  for (int i = 0; i < 900; ++i) {
    const int kind = i % 3;
    // The position is drawn before the skip below, so a member starts at the same point whichever
    // flocks are kept.
    glm::vec3 p(g.Uniform(-6, 6), 0, g.Uniform(-6, 6));
    if (i % 11 == 0) p = {1, 0, 1};
    if (std::find(keep.begin(), keep.end(), kind) == keep.end()) continue;
    RelicEnemyMoveComp m;
    m.Velocity = 20;
    m.SeparationRadius = 3 + float(kind);
    m.SeparationWeight = 0.7f;
    m.RotateType = 1;
    f.w.Create(ecs::LocalTransform{p}, m, kinds[kind]);
  }
  f.Globals().MainPositon = {0, 0, -300};
  f.Run(15);
  std::vector<std::vector<glm::vec3>> out(3);
  f.w.Query<ecs::LocalTransform, BoidComp>().ForEach([&](ecs::LocalTransform& t, BoidComp& b) {
    // Sorts positions by kind. The search finds a match for each member because they were all made
    // from this table.
    out[size_t(std::find(std::begin(kinds), std::end(kinds), b) - std::begin(kinds))].push_back(t.position);
  });
  return out;
}

TEST(Flocking, FlocksSteppedTogetherFlyAsEachDoesAlone) {
  auto together = FlyMixedFlocks({0, 1, 2});
  for (int kind = 0; kind < 3; ++kind) {
    auto alone = FlyMixedFlocks({kind})[size_t(kind)];
    ASSERT_EQ(together[size_t(kind)].size(), 300u);
    ASSERT_EQ(alone.size(), 300u);
    for (size_t i = 0; i < alone.size(); ++i)
      ASSERT_EQ(together[size_t(kind)][i], alone[i]) << kind << ' ' << i;
  }
}

}  // namespace
}  // namespace kestrune::battle::enemies
