#include "battle/systems/locks/turret_locks.h"

#include <gtest/gtest.h>

#include "battle/bridge/components/enemies.h"
#include "platform/ecs/query.h"
#include "platform/ecs/random.h"
#include "platform/ecs/transform.h"
#include "platform/jobs/jobs.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct Locks : testing::Test {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};

  Locks() {
    BakeSpawnAuthoring(w, {}, {}, 5);
    AddTurretLockSystems(frame);
    w.Add(frame.commands().TagEntity, TagWorldStartComp{});
  }
  Entity Enemy(glm::vec3 p, bool elite = false) {
    Entity e = w.Create(ecs::LocalTransform{p}, ecs::LocalToWorld{}, EnemyComp{});
    if (elite) w.Add(e, EnemyEliteComp{});
    return e;
  }
  Entity Multi(glm::vec3 turret, float radius, int num, int row = 0) {
    Multi_TurretLockComp r;
    r.TurretPosition = turret;
    r.LockRadius = radius;
    r.LockNum = num;
    r.TurretRow = uint8_t(row);
    Entity e = w.Create(r);
    w.AddBuffer<LockEntityBuffer>(e);
    return e;
  }
  template <class R>
  Entity Single(glm::vec3 turret, float radius) {
    R r;
    r.TurretPosition = turret;
    r.LockRadius = radius;
    return w.Create(r);
  }
  std::vector<Entity> Answer(Entity multi) {
    std::vector<Entity> out;
    for (auto& b : w.GetBuffer<LockEntityBuffer>(multi)) out.push_back(b.Entity);
    return out;
  }
};

TEST_F(Locks, MultiLockAdmitsByHeightDepthAndRangeAndPadsWithNull) {
  Entity near = Enemy({0, 10, 0});
  Entity low = Enemy({1, 0, 0});        // y = 0: ignored
  Entity behind = Enemy({1, 10, -50});  // z = -50: ignored
  Entity edge = Enemy({30, 10, 0});     // h = radius: out of range
  Entity banded = Enemy({2, 10, 10});   // z = 10: 2 dx added
  Entity unbanded = Enemy({2, 10, 9.99f});
  Entity req = Multi({0, 10, 0}, 30, 5);
  frame.Update(0.02f);
  auto got = Answer(req);
  EXPECT_EQ(got, (std::vector<Entity>{near, unbanded, banded, {}, {}}));
  for (Entity e : {low, behind, edge}) EXPECT_EQ(std::count(got.begin(), got.end(), e), 0);
  frame.Update(0.02f);
  EXPECT_EQ(Answer(req).size(), 10u);  // answers are appended each frame
}

TEST_F(Locks, SingleLockScoresByBandAndKeepsTheFirstOfEqualScores) {
  struct Case {
    glm::vec3 a, b;
    int expect;  // 0 for a, 1 for b, -1 for none
  };
  // Turret at the origin, range 100.
  for (Case c : {Case{{0, 0, -60}, {0, 0, -40}, 0},   // -60 halves to 30, beats 40
                 Case{{0, 0, -50}, {0, 0, 45}, 1},    // -50 is not halved: 50 against 45
                 Case{{0, 0, -100}, {0, 0, 99}, 1},   // -100 excluded
                 Case{{10, 0, 20}, {-10, 0, 20}, 0},  // equal scores: the first
                 Case{{0, 0, 100}, {100, 0, 0}, -1}}) {
    SCOPED_TRACE(c.expect);
    ClearWorld(w);
    Entity a = Enemy(c.a), b = Enemy(c.b);
    Entity req = Single<Single_TurretLockComp>({0, 0, 0}, 100);
    frame.Update(0.02f);
    Entity want = c.expect == 0 ? a : c.expect == 1 ? b : Entity{};
    EXPECT_EQ(w.Get<Single_TurretLockComp>(req).Entity, want);
  }
}

TEST_F(Locks, EliteLockPrefersAnyEliteInRangeThenTheBestOther) {
  Entity far_elite = Enemy({0, 0, 90}, true);
  Entity close = Enemy({0, 0, 5});
  Entity req = Single<Single_EnemyEliteLockComp>({0, 0, 0}, 100);
  frame.Update(0.02f);
  EXPECT_EQ(w.Get<Single_EnemyEliteLockComp>(req).Entity, far_elite);

  w.Get<ecs::LocalTransform>(far_elite).position.z = 200;
  // The others' band has no halving: -80 scores 80, against 70 at z = 70 → d + 2 dx = 70.
  Entity deep = Enemy({0, 0, -80});
  Entity ahead = Enemy({0, 0, 70});
  w.Destroy(close);
  frame.Update(0.02f);
  EXPECT_EQ(w.Get<Single_EnemyEliteLockComp>(req).Entity, ahead);
  EXPECT_NE(w.Get<Single_EnemyEliteLockComp>(req).Entity, deep);

  for (Entity e : w.Query<EnemyComp>().Entities()) w.Destroy(e);
  Entity untouched = Single<Single_TurretLockComp>({0, 0, 0}, 100);
  w.Get<Single_TurretLockComp>(untouched).Entity = req;
  frame.Update(0.02f);
  EXPECT_EQ(w.Get<Single_EnemyEliteLockComp>(req).Entity, Entity{});
  EXPECT_EQ(w.Get<Single_TurretLockComp>(untouched).Entity, req);  // no enemies: left as it was
}

// A plain walk over every candidate in query order, as the locks are defined.
std::vector<Entity> BruteMulti(const std::vector<std::pair<glm::vec3, Entity>>& c,
                               const Multi_TurretLockComp& r) {
  std::vector<std::pair<float, Entity>> list(r.LockNum, {FLT_MAX, Entity{}});
  for (auto& [p, e] : c) {
    if (!(p.y > 0) || !(p.z > -50)) continue;
    LockGeometry g = LockGeometry::Of(p, r.TurretPosition, r.TurretRow);
    if (!(g.h < r.LockRadius)) continue;
    float s = p.z >= 10 ? g.d + 2 * g.dx : g.d;
    if (s < list.back().first) {
      list.back() = {s, e};
      std::stable_sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.first < b.first; });
    }
  }
  std::vector<Entity> out;
  for (auto& [s, e] : list) out.push_back(e);
  return out;
}

Entity BruteSingle(const std::vector<std::pair<glm::vec3, Entity>>& c, const Single_TurretLockComp& r,
                   bool halve_near_station = true) {
  float best = FLT_MAX;
  Entity chosen;
  for (auto& [p, e] : c) {
    if (!(p.z > -100)) continue;
    LockGeometry g = LockGeometry::Of(p, r.TurretPosition, r.TurretRow);
    if (!(g.h < r.LockRadius)) continue;
    float s = p.z < -50 && halve_near_station ? g.h * 0.5f : p.z < 50 ? g.h : g.d + 2 * g.dx;
    if (s < best) best = s, chosen = e;
  }
  return chosen;
}

// A crowd large enough for the workers to share the requests; a few elites among it.
class LockCrowd : public Locks, public testing::WithParamInterface<int> {};

TEST_P(LockCrowd, AgreesWithAPlainWalkOnRandomScenesWithTies) {
  jobs::ScopedWorkers use(GetParam());
  ecs::Xorshift32 rng{12345};
  // Whole-number positions on a coarse lattice make many equal scores.
  for (int i = 0; i < 20000; ++i)
    Enemy({float(rng.Integer(-30, 30) * 5), float(rng.Integer(-2, 8) * 5), float(rng.Integer(-40, 120) * 5)},
          i % 97 == 0);
  std::vector<Entity> multis, singles, elites;
  for (int i = 0; i < 40; ++i) {
    glm::vec3 t(float(rng.Integer(-100, 100)), 0.f, float(rng.Integer(-120, 50)));
    // Some reach far past the swarm on every side.
    const float wide = i % 8 == 0 ? 3000.f : 0.f;
    multis.push_back(Multi(t, wide + float(rng.Integer(5, 400)), rng.Integer(1, 6), rng.Integer(0, 3)));
    singles.push_back(Single<Single_TurretLockComp>(t, wide + float(rng.Integer(5, 400))));
    // Short reaches often find no elite and fall back on the others.
    elites.push_back(Single<Single_EnemyEliteLockComp>(t, wide + float(rng.Integer(5, 200))));
  }
  frame.Update(0.02f);
  std::vector<std::pair<glm::vec3, Entity>> all, elite, other;
  w.Query<ecs::LocalToWorld>().With<EnemyComp>().ForEach([&](Entity e, ecs::LocalToWorld& p) {
    all.emplace_back(p.position, e);
    (w.Has<EnemyEliteComp>(e) ? elite : other).emplace_back(p.position, e);
  });
  for (Entity m : multis) {
    EXPECT_EQ(Answer(m), BruteMulti(all, w.Get<Multi_TurretLockComp>(m)));
  }
  for (Entity s : singles)
    EXPECT_EQ(w.Get<Single_TurretLockComp>(s).Entity, BruteSingle(all, w.Get<Single_TurretLockComp>(s)));
  int fell_back = 0;
  for (Entity s : elites) {
    const Single_EnemyEliteLockComp& r = w.Get<Single_EnemyEliteLockComp>(s);
    Entity best = BruteSingle(elite, r);
    fell_back += !best;
    EXPECT_EQ(r.Entity, best ? best : BruteSingle(other, r, false));
  }
  EXPECT_GT(fell_back, 0);
  EXPECT_LT(fell_back, 40);
}

INSTANTIATE_TEST_SUITE_P(Workers, LockCrowd, testing::Values(1, 8));

// A swarm files into a block of cells; one far stray makes that block too big and the grid keeps
// a map of its cells instead. Either way a search meets the same candidates in the same order.
TEST(LockGrid, CompactAndScatteredGridsVisitAlike) {
  ecs::Xorshift32 rng{99};
  LockCandidates compact, scattered;
  for (uint32_t i = 0; i < 4000; ++i) {
    glm::vec3 p(float(rng.Integer(-150, 150)), float(rng.Integer(0, 40)), float(rng.Integer(-100, 800)));
    compact.Add(p, Entity{i, 1});
    scattered.Add(p, Entity{i, 1});
  }
  scattered.Add({1e7f, 0, 1e7f}, Entity{4000, 1});
  compact.Build();
  scattered.Build();
  auto visits = [](const LockCandidates& c, glm::vec3 at, float radius, float z_min) {
    std::vector<uint32_t> seen;
    c.ForEachNearestFirst(
        at, radius, [](float) { return false; }, [&](uint32_t i) { seen.push_back(i); }, z_min);
    return seen;
  };
  for (int q = 0; q < 50; ++q) {
    glm::vec3 at(float(rng.Integer(-150, 150)), 0, float(rng.Integer(-100, 800)));
    float radius = float(rng.Integer(1, 100)), z_min = q % 3 ? -FLT_MAX : at.z;
    auto seen = visits(compact, at, radius, z_min);
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(seen, visits(scattered, at, radius, z_min));
    // Within a cell the candidates come in the order they were added.
    for (size_t k = 1; k < seen.size(); ++k) {
      auto cell = [&](uint32_t i) {
        glm::vec3 p = compact.positions[i];
        return std::pair(std::floor(p.x / 32), std::floor(p.z / 32));
      };
      if (cell(seen[k]) == cell(seen[k - 1])) {
        EXPECT_LT(seen[k - 1], seen[k]);
      }
    }
  }
}

}  // namespace
}  // namespace kestrune::battle
