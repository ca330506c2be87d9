/*
 * Checks the physics world against answers worked out independently: by testing each shape in
 * turn, by simple geometry, or by tracking positions from frame to frame. A test fills an ECS
 * world with transforms and colliders, calls Step, and then reads queries, trigger buffers or
 * poses. Step has to come first because queries see the bodies as it filed them, so a body created
 * later is found only after another Step. Several tests repeat one scene with different worker
 * counts to show that threading does not change the result.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/ecs/query.h"
#include "platform/ecs/random.h"
#include "platform/ecs/transform.h"
#include "platform/jobs/jobs.h"

namespace kestrune::physics {
namespace {

using ecs::Entity;
using ecs::LocalToWorld;
using ecs::LocalTransform;

// The first mask holds the bits a body carries and the second the bits it looks for; two bodies
// meet only if each looks for a bit the other carries. A bullet (0x400) looks for 0x80 and 0x1000,
// and enemies and treasure look for 0x400, so it meets both. It passes through fields, which look
// only for 0x80 and 0x100.
const Filter kBullet{0x400, 0x1080}, kEnemy{0x80, 0x600}, kTreasure{0x1000, 0x400}, kField{0x200, 0x180};

// A random battle scene: spheres, capsules and rotated boxes of enemies, treasure and fields,
// some parented to rotated, scaled roots, a few rebuilt at full size, and two long shields.
struct Scene {
  ecs::World w;
  PhysicsWorld physics;
  struct Truth {
    Entity e;
    WorldShape shape;
    Filter filter;
  };
  std::vector<Truth> truth;  // shapes placed by hand from the transforms

  // `large` is the size that sends a body to the list of large ones instead of the grid. The two
  // shields come on top of the `n` bodies, so `truth` ends up with n + 2 entries.
  explicit Scene(uint32_t seed, float large, int n = 1200) : physics(PhysicsSettings{4.f, large}) {
    ecs::Xorshift32 r{seed};
    const Filter filters[] = {kEnemy, kTreasure, kField, kBullet};
    std::vector<std::pair<Entity, LocalTransform>> roots;
    for (int i = 0; i < 6; ++i) {
      LocalTransform t{Point(r, 25), r.Uniform(0.5f, 2.f), r.Rotation()};
      roots.push_back({w.Create(t, LocalToWorld{}), t});
    }
    for (int i = 0; i < n; ++i) {
      // Integer leaves out its upper bound, so 4 reaches each of the four filters and never runs
      // past the array.
      Filter f = filters[r.Integer(0, 4)];
      std::shared_ptr<const Collider> c;
      switch (i % 3) {
        case 0:
          c = Collider::Sphere(Point(r, 0.5f), r.Uniform(0.5f, 3.f), f);
          break;
        case 1:
          c = Collider::Capsule(Point(r, 2), Point(r, 2), r.Uniform(0.3f, 1.5f), f);
          break;
        default:
          c = Collider::Box(Point(r, 0.5f),
                            glm::vec3(r.Uniform(0.5f, 5), r.Uniform(0.5f, 5), r.Uniform(0.5f, 5)), f,
                            r.Rotation());
      }
      // The collider is swapped before it is both stored in the world and placed into `truth`, so
      // the two sides hold the same rescaled shape.
      if (i % 7 == 0) c = c->Rescaled(r.Uniform(0.5f, 2.f));
      LocalTransform t{Point(r, 25), r.Uniform(0.5f, 1.5f), r.Rotation()};
      Entity e = w.Create(t, LocalToWorld{}, PhysicsCollider{c});
      glm::vec3 pos = t.position;
      glm::quat rot = t.rotation;
      float scale = t.scale;
      if (i % 5 == 0) {
        auto& [root, rt] = roots[r.Integer(0, int(roots.size()))];
        w.SetParent(e, root);
        // The child's offset is scaled by the root, turned by it and then moved. With an unrotated
        // root at (10, 0, 0) of scale 2, a child at (1, 0, 0) lands at (12, 0, 0). Working this
        // out by hand keeps the truth independent of the poses that Step computes.
        pos = rt.position + rt.rotation * (t.position * rt.scale);
        rot = rt.rotation * t.rotation;
        scale = rt.scale * t.scale;
      }
      if (i % 11 == 0) w.Add(e, ecs::PostTransformMatrix{glm::mat4(4.f)});  // drawn larger, collides the same
      truth.push_back({e, Place(*c, pos, rot, scale), f});
    }
    for (int i = 0; i < 2; ++i) {
      auto c = Collider::Box({}, glm::vec3(300, 4, 2), kField);
      LocalTransform t{Point(r, 20), 1.f, r.Rotation()};
      Entity e = w.Create(t, LocalToWorld{}, PhysicsCollider{c});
      truth.push_back({e, Place(*c, t.position, t.rotation, 1.f), kField});
    }
    // The bodies were created with default world poses, so this step is needed to compute them and
    // file the bodies; with a time of 0 nothing moves.
    physics.Step(w, 0.f);
  }
  static glm::vec3 Point(ecs::Xorshift32& r, float range) {
    return {r.Uniform(-range, range), r.Uniform(-range, range), r.Uniform(-range, range)};
  }
};

TEST(PhysicsWorld, QueriesAgreeWithBruteForce) {
  // A low bar for large bodies puts most in the large list, a high one most in the grid.
  // A crowd large enough is filed by several workers at once, in stripes.
  struct Case {
    uint32_t seed;
    int bodies, workers, queries;
  };
  size_t total_hits = 0;
  for (auto [seed, bodies, workers, queries] :
       {Case{1, 1200, 1, 300}, Case{2, 1200, 1, 300}, Case{3, 1200, 1, 300}, Case{4, 1200, 1, 300},
        Case{5, 30000, 8, 40}, Case{6, 30000, 3, 40}}) {
    jobs::ScopedWorkers limit(workers);
    // Odd seeds take the high bar and even seeds the low one, so the two big crowds, seeds 5 and
    // 6, cover both layouts.
    Scene s(seed, seed % 2 ? 40.f : 4.f, bodies);
    ecs::Xorshift32 r{seed * 77};
    ASSERT_EQ(s.physics.BodyCount(), s.truth.size());
    for (int q = 0; q < queries; ++q) {
      // Odd queries act as a bullet, even ones as a field looking for enemies. Every third ray is
      // 150 long and the others 15.
      RayInput ray{Scene::Point(r, 20), {}, q % 2 ? kBullet : Filter{0x200, 0x80}};
      ray.end = ray.start + r.Direction() * (q % 3 ? 15.f : 150.f);
      float sweep = r.Uniform(0.2f, 3.f);
      glm::vec3 point = Scene::Point(r, 30);
      float reach = r.Uniform(0.f, 8.f);

      // Fractions along a segment run from 0 to 1, so 2 stands for no hit, and `best < 2` means
      // that some shape was hit.
      float best = 2, best_sweep = 2;
      std::set<uint32_t> all;  // entity indices
      std::set<uint32_t> near;
      std::set<uint32_t> swept_all;
      for (const auto& t : s.truth) {
        if (!Filter::Meet(ray.filter, t.filter)) continue;
        CastResult c;
        if (CastSegment(t.shape, ray.start, ray.end, c)) {
          best = std::min(best, c.fraction);
          all.insert(t.e.index);
        }
        if (CastSphere(t.shape, ray.start, ray.end, sweep, c)) {
          best_sweep = std::min(best_sweep, c.fraction);
          swept_all.insert(t.e.index);
        }
        if (PointDistance(t.shape, point) <= reach) near.insert(t.e.index);
      }
      auto hit = s.physics.CastRay(ray);
      ASSERT_EQ(hit.has_value(), best < 2) << seed << " " << q;
      if (hit) {
        // Only the fraction is compared, since two bodies may tie for the nearest hit and either
        // would be a right answer.
        EXPECT_NEAR(hit->fraction, best, 1e-5f);
      }
      auto swept = s.physics.CastSphere(ray, sweep);
      ASSERT_EQ(swept.has_value(), best_sweep < 2) << seed << " " << q;
      if (swept) {
        EXPECT_NEAR(swept->fraction, best_sweep, 1e-5f);
      }

      // The set catches a body reported more than once, and `last` checks that hits come nearest
      // first, with ties allowed.
      std::set<uint32_t> got;
      float last = 0;
      for (const RayHit& h : s.physics.CastRayAll(ray)) {
        EXPECT_TRUE(got.insert(h.entity.index).second) << "reported twice";
        EXPECT_GE(h.fraction, last);
        last = h.fraction;
      }
      EXPECT_EQ(got, all);
      total_hits += all.size();
      got.clear();
      last = 0;
      for (const RayHit& h : s.physics.CastSphereAll(ray, sweep)) {
        EXPECT_TRUE(got.insert(h.entity.index).second) << "swept twice";
        EXPECT_GE(h.fraction, last);
        last = h.fraction;
      }
      EXPECT_EQ(got, swept_all);
      std::set<uint32_t> got_near;
      for (const DistanceHit& h : s.physics.PointDistanceAll(point, reach, ray.filter))
        EXPECT_TRUE(got_near.insert(h.entity.index).second);
      EXPECT_EQ(got_near, near);
      EXPECT_EQ(s.physics.AnyWithin(point, reach, ray.filter), !near.empty());
    }
  }
  // Guards against scenes so sparse that the comparisons above would mostly match empty results
  // with empty results.
  EXPECT_GT(total_hits, 500u);
}

// Enemy shots look for fields, which are most often only the large shields: the crowd's cells
// are not walked for them, yet a small field that comes along is found from the next step on.
TEST(PhysicsWorld, QueriesThatMeetNoSmallBodySeeTheLargeAndThenANewSmallOne) {
  // The shot does not look for the enemies' bit 0x80, nor they for its 0x100, so none of the 2,000
  // crowd bodies can answer its queries; only bodies with the field filter can.
  const Filter shot{0x100, 0x200}, field{0x200, 0x100};
  ecs::World w;
  PhysicsWorld p;
  ecs::Xorshift32 r{9};
  for (int i = 0; i < 2000; ++i)
    w.Create(LocalTransform{Scene::Point(r, 50)}, LocalToWorld{},
             PhysicsCollider{Collider::Sphere({}, 1, kEnemy)});
  Entity shield = w.Create(LocalTransform{{0, 0, -60}}, LocalToWorld{},
                           PhysicsCollider{Collider::Box({}, {300, 10, 4}, field)});
  Entity listener =
      w.Create(LocalTransform{{0, 0, 0}}, LocalToWorld{}, PhysicsCollider{Collider::Sphere({}, 20, shot)});
  w.AddBuffer<TriggerEvent>(listener);
  // Steps first, so that bodies created since the last call are filed. A failing ASSERT in here
  // leaves only the lambda, and the test goes on.
  auto check = [&](Entity expected, glm::vec3 from, float fraction) {
    p.Step(w, 0.f);
    auto near = p.PointDistanceAll(from, 40, shot);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0].entity, expected);
    auto hit = p.CastRay({from, from + glm::vec3(0, 0, -100), shot});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->entity, expected);
    EXPECT_NEAR(hit->fraction, fraction, 1e-4f);
  };
  // The shield is 4 deep and centred at z = -60, so its near face is at -58. That is 28 from the
  // start: within the reach of 40, and 0.28 along a ray of length 100.
  check(shield, {0, 0, -30}, 0.28f);
  EXPECT_TRUE(w.GetBuffer<TriggerEvent>(listener).empty());
  Entity small =
      w.Create(LocalTransform{{0, 0, -10}}, LocalToWorld{}, PhysicsCollider{Collider::Sphere({}, 2, field)});
  // The new sphere's near side is at z = -8, which is 0.08 along the ray. The shield is now 58
  // away, beyond the reach of 40, so the single result must be the new body.
  check(small, {0, 0, 0}, 0.08f);
  auto& events = w.GetBuffer<TriggerEvent>(listener);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].Other(listener), small);
}

TEST(PhysicsWorld, RayStartingInsideHitsAtOnce) {
  ecs::World w;
  Entity e =
      w.Create(LocalTransform{{0, 0, 10}}, LocalToWorld{}, PhysicsCollider{Collider::Sphere({}, 3, kEnemy)});
  PhysicsWorld p;
  p.Step(w, 0);
  // The start lies 1 from the centre of a sphere of radius 3, so the hit is at fraction 0 and not
  // where the ray leaves the sphere.
  auto hit = p.CastRay({{0, 0, 11}, {0, 0, 40}, kBullet});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity, e);
  EXPECT_EQ(hit->fraction, 0.f);
  EXPECT_FALSE(p.CastRay({{0, 0, 11}, {0, 0, 40}, kEnemy}));  // enemies never meet enemies
}

// Trigger buffers against the overlaps seen frame by frame.
TEST(PhysicsWorld, TriggerEnterStayExitAcrossFrames) {
  ecs::World w;
  PhysicsWorld p;
  Entity shield = w.Create(LocalTransform{{0, 0, 0}}, LocalToWorld{},
                           PhysicsCollider{Collider::Box({}, glm::vec3(400, 10, 4), kField)});
  w.AddBuffer<TriggerEvent>(shield);
  ecs::Xorshift32 r{3};
  std::vector<Entity> enemies;
  // The x and y ranges stay within the shield's sides, so z alone decides an overlap. An enemy
  // moves 0.4 to 1.2 units per frame, far less than the 6 units between z = 3 and z = -3, so none
  // can cross without being seen inside.
  for (int i = 0; i < 60; ++i) {
    glm::vec3 at(r.Uniform(-150, 150), r.Uniform(-3, 3), r.Uniform(5, 30));
    enemies.push_back(w.Create(LocalTransform{at}, LocalToWorld{},
                               PhysicsCollider{Collider::Sphere({}, 1, kEnemy)},
                               PhysicsVelocity{{0, 0, -r.Uniform(20, 60)}}, PhysicsMass{0, {}, {}}));
  }
  // A treasure item on the shield meets nothing: the filters do not agree both ways.
  w.Create(LocalTransform{}, LocalToWorld{}, PhysicsCollider{Collider::Sphere({}, 1, {0x20000, 0x200})});
  std::set<Entity> inside;
  int enters = 0, exits = 0;
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 20) {
      for (Entity e : inside) {
        w.Destroy(e);  // a destroyed body still leaves
        break;
      }
    }
    p.Step(w, 0.02f);
    // Positions are read after the step, as the triggers are: half the shield's depth plus the
    // sphere's radius gives the bound of 3. A destroyed enemy has no transform, so it is missing
    // here while still in `inside`, and one Exit is expected for it.
    std::set<Entity> now;
    for (Entity e : enemies)
      if (auto* t = w.TryGet<LocalTransform>(e); t && std::abs(t->position.z) < 2 + 1) now.insert(e);
    std::map<Entity, TriggerState> seen;
    for (const TriggerEvent& ev : w.GetBuffer<TriggerEvent>(shield)) {
      EXPECT_TRUE(seen.emplace(ev.Other(shield), ev.state).second);
      EXPECT_TRUE(ev.a == shield || ev.b == shield);
    }
    for (Entity e : enemies) {
      bool was = inside.count(e), is = now.count(e);
      auto it = seen.find(e);
      if (is) {
        ASSERT_NE(it, seen.end()) << frame;
        EXPECT_EQ(it->second, was ? TriggerState::Stay : TriggerState::Enter) << frame;
        enters += !was;
      } else if (was) {
        ASSERT_NE(it, seen.end()) << frame;
        EXPECT_EQ(it->second, TriggerState::Exit);
        ++exits;
      } else {
        EXPECT_EQ(it, seen.end());
      }
    }
    // The buffer holds one event for each enemy now inside and one for each that has just left.
    // The exact count rules out extras, such as an event for the treasure item.
    EXPECT_EQ(seen.size(), (now.size() + [&] {
                int n = 0;
                for (Entity e : inside) n += !now.count(e);
                return n;
              }()));
    inside = now;
  }
  // The slowest enemies cover only 24 units in 60 frames and may start as far off as 30, so the
  // bounds ask for just over half of the 60.
  EXPECT_GT(enters, 30);
  EXPECT_GT(exits, 30);
}

// Many listeners in a crowd, and long ones whose slabs see some bodies twice, are met by the
// workers in blocks whose lists are merged: each buffer holds exactly the bodies it overlaps,
// once each, in the same order on any number of workers.
TEST(PhysicsWorld, ManyListenersInACrowdMeetTheSameBodiesOnAnyWorkerCount) {
  // Holds one event list per listener for each run. Both runs start from the same seed and create
  // entities in the same order in a fresh world, so equal positions mean the same listener and the
  // entities can be compared directly.
  std::vector<std::vector<TriggerEvent>> seen[2];
  for (int run = 0; run < 2; ++run) {
    jobs::ScopedWorkers scoped(run == 0 ? 1 : 8);
    ecs::World w;
    PhysicsWorld p(PhysicsSettings{4.f, 40.f});  // a field is cut into slabs only in a big crowd
    ecs::Xorshift32 r{21};
    std::vector<std::pair<Entity, WorldShape>> bodies, listeners;
    // Listeners are kept apart from plain bodies because no two of them meet: neither bullets nor
    // fields look for 0x400 or 0x200. The plain bodies are enemies, which meet both kinds, so the
    // brute force below needs no filter test.
    auto add = [&](std::shared_ptr<const Collider> c, glm::vec3 at, bool listens) {
      Entity e = w.Create(LocalTransform{at}, LocalToWorld{}, PhysicsCollider{c});
      if (listens) w.AddBuffer<TriggerEvent>(e);
      (listens ? listeners : bodies).push_back({e, Place(*c, at, {1, 0, 0, 0}, 1)});
    };
    for (int i = 0; i < 90000; ++i)
      add(Collider::Sphere({}, 0.6f, kEnemy), {r.Uniform(-100, 100), r.Uniform(-3, 3), r.Uniform(-60, 60)},
          false);
    for (int i = 0; i < 301; ++i)  // odd: a field's two slabs then fall in two blocks of the search
      add(Collider::Sphere({}, 1.5f, kBullet), {r.Uniform(-100, 100), r.Uniform(-3, 3), r.Uniform(-60, 60)},
          true);
    for (int i = 0; i < 10; ++i)
      add(Collider::Box({}, glm::vec3(240, 5, 5), kField), {0, 0, i * 12.f - 60}, true);
    p.Step(w, 0);
    for (const auto& [l, ls] : listeners) {
      std::set<Entity> expected, met;
      for (const auto& [b, bs] : bodies)
        if (Overlap(ls, bs)) expected.insert(b);
      const auto& buffer = w.GetBuffer<TriggerEvent>(l);
      for (const TriggerEvent& ev : buffer) EXPECT_TRUE(met.insert(ev.Other(l)).second);
      ASSERT_EQ(met, expected) << "listener " << l.index << " on run " << run;
      seen[run].emplace_back(buffer.begin(), buffer.end());
    }
  }
  ASSERT_EQ(seen[0].size(), seen[1].size());
  // Compares event by event, so a different order fails as well as a different set.
  for (size_t i = 0; i < seen[0].size(); ++i) {
    ASSERT_EQ(seen[0][i].size(), seen[1][i].size());
    for (size_t k = 0; k < seen[0][i].size(); ++k) {
      EXPECT_EQ(seen[0][i][k].a, seen[1][i][k].a);
      EXPECT_EQ(seen[0][i][k].b, seen[1][i][k].b);
      EXPECT_EQ(seen[0][i][k].state, seen[1][i][k].state);
    }
  }
}

// A shield over a crowd sweeps the bodies in parts, on the workers when the crowd is large:
// each body inside is met once, the same on any number of workers.
TEST(PhysicsWorld, AWideListenerOverACrowdMeetsEachBodyOnceOnAnyWorkerCount) {
  std::vector<std::vector<Entity>> met;
  for (int workers : {1, 8}) {
    jobs::ScopedWorkers scoped(workers);
    ecs::World w;
    PhysicsWorld p;
    Entity shield = w.Create(LocalTransform{}, LocalToWorld{},
                             PhysicsCollider{Collider::Box({}, glm::vec3(400, 10, 4), kField)});
    w.AddBuffer<TriggerEvent>(shield);
    ecs::Xorshift32 r{9};
    std::vector<Entity> inside;
    auto sphere = Collider::Sphere({}, 1, kEnemy);
    for (int i = 0; i < 40000; ++i) {
      glm::vec3 at(r.Uniform(-250, 250), r.Uniform(-4, 4), r.Uniform(-8, 8));
      Entity e = w.Create(LocalTransform{at}, LocalToWorld{}, PhysicsCollider{sphere});
      // `out` is the gap from the sphere's centre to the box, taken per axis beyond half of its
      // size (200, 5, 2), and a sphere of radius 1 touches when its squared length is at most 1. A
      // centre at z = 2.5 gives 0.25 and counts; one at z = 3.5 gives 2.25 and does not.
      glm::vec3 out = glm::max(glm::abs(at) - glm::vec3(200, 5, 2), glm::vec3(0.f));
      if (glm::dot(out, out) <= 1.f) inside.push_back(e);
    }
    p.Step(w, 0);
    std::vector<Entity> others;
    for (const TriggerEvent& ev : w.GetBuffer<TriggerEvent>(shield)) others.push_back(ev.Other(shield));
    EXPECT_EQ(others.size(), inside.size());
    // Only the events are sorted. `inside` is in creation order, so the comparison counts on
    // entities of a fresh world being created in ascending order.
    std::sort(others.begin(), others.end());
    EXPECT_EQ(others, inside);
    met.push_back(others);
  }
  EXPECT_EQ(met[0], met[1]);
}

TEST(PhysicsWorld, StackedEnemiesNeverPairAmongThemselves) {
  ecs::World w;
  PhysicsWorld p;
  auto sphere = Collider::Sphere({}, 2, kEnemy);
  // All the enemies share one point, so each overlaps every other. Without the filter there would
  // be 1500 x 1499 / 2 = 1,124,250 pairs among them.
  for (int i = 0; i < 1500; ++i) {
    Entity e = w.Create(LocalTransform{{0, 0, 2000}}, LocalToWorld{}, PhysicsCollider{sphere});
    w.AddBuffer<TriggerEvent>(e);
  }
  Entity bullet = w.Create(LocalTransform{{0, 0, 2000}}, LocalToWorld{},
                           PhysicsCollider{Collider::Sphere({}, 1, kBullet)});
  p.Step(w, 0);
  size_t events = 0;
  w.Query<TriggerEvents>().ForEach([&](TriggerEvents& b) {
    events += b.size();
    for (auto& ev : b) EXPECT_TRUE(ev.a == bullet || ev.b == bullet);
  });
  EXPECT_EQ(events, 1500u);  // each enemy meets the bullet, none another enemy
  // Every enemy is hit at the same fraction, so this also shows that equal hits are not merged and
  // that a long list is not cut short.
  EXPECT_EQ(p.CastRayAll({{0, 0, 1990}, {0, 0, 2010}, kBullet}).size(), 1500u);
}

// A step moves every root mover, with or without a world pose, and leaves a child mover to its
// parent; the poses and the snapshot it files are those after the move, on any worker count.
TEST(PhysicsWorld, AStepMovesTheRootsBeforeTheirPosesAndSnapshot) {
  for (int workers : {1, 8}) {
    jobs::ScopedWorkers use(workers);
    ecs::World w;
    PhysicsWorld p;
    const PhysicsMass floating{0, {}, {}};  // nothing pulls it
    std::vector<Entity> posed, bare;
    for (int i = 0; i < 20000; ++i)  // enough rows for the workers
      posed.push_back(w.Create(LocalTransform{{float(i), 0, 0}}, LocalToWorld{},
                               PhysicsVelocity{{0, 0, 10}, {}}, floating,
                               PhysicsCollider{Collider::Sphere({}, 0.25f, kEnemy)}));
    for (int i = 0; i < 3; ++i)
      bare.push_back(w.Create(LocalTransform{{float(i), 5, 0}}, PhysicsVelocity{{0, 0, 10}, {}}, floating));
    Entity child =
        w.Create(LocalTransform{{0, 1, 0}}, LocalToWorld{}, PhysicsVelocity{{0, 0, 10}, {}}, floating);
    w.SetParent(child, posed[7]);
    p.Step(w, 0.5f);
    int unmoved = 0, stale = 0;
    for (Entity e : posed) {
      // A speed of 10 for 0.5 s gives exactly 5 in floating point, so an exact comparison works.
      // The world pose is checked apart from the local one, as it would still read 0 if it were
      // computed before the move.
      unmoved += w.Get<LocalTransform>(e).position.z != 5.f;
      stale += w.Get<LocalToWorld>(e).position.z != 5.f;
    }
    for (Entity e : bare) unmoved += w.Get<LocalTransform>(e).position.z != 5.f;
    EXPECT_EQ(unmoved, 0) << workers << " workers";
    EXPECT_EQ(stale, 0) << workers << " workers";
    EXPECT_EQ(w.Get<LocalTransform>(child).position, glm::vec3(0, 1, 0));
    // The parent's moved position (7, 0, 5) plus the child's unchanged offset (0, 1, 0).
    EXPECT_EQ(w.Get<LocalToWorld>(child).position, glm::vec3(7, 1, 5));
    // The spheres are 1 apart with a radius of 0.25, so a ray at x = 100 can touch only one of
    // them. Moved to z = 5, it is entered at 4.75; a snapshot from before the move would give
    // -0.25.
    auto hit = p.CastRay({{100, 0, -10}, {100, 0, 10}, kBullet});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->entity, posed[100]);
    EXPECT_NEAR(hit->position.z, 4.75f, 1e-4);
  }
}

TEST(PhysicsWorld, ImpulsesPushDyingBodies) {
  ecs::World w;
  PhysicsWorld p;
  auto sphere = Collider::Sphere({}, 1, kEnemy);
  PhysicsMass mass = MassOf(*sphere, 1);
  // A solid sphere has inertia 2/5 x mass x radius squared, here 0.4, whose inverse is 2.5.
  EXPECT_NEAR(mass.inverse_inertia.x, 2.5f, 1e-5);
  // A dying enemy has lost its collider and keeps its body.
  Entity e = w.Create(LocalTransform{}, LocalToWorld{}, PhysicsVelocity{}, mass, PhysicsDamping{0, 0.05f},
                      PhysicsGravityFactor{0});
  auto& v = w.Get<PhysicsVelocity>(e);
  ApplyImpulse(v, mass, {}, glm::quat(1, 0, 0, 0), {0, 0, 10}, {1, 0, 0});
  EXPECT_EQ(v.linear, glm::vec3(0, 0, 10));
  EXPECT_NEAR(v.angular.y, -25.f, 1e-4);  // r x J = (1,0,0) x (0,0,10) = (0,-10,0), times 2.5
  // Ten steps of 0.1 s at speed 10 reach z = 10 only because both the gravity factor and the
  // linear damping are 0.
  for (int i = 0; i < 10; ++i) p.Step(w, 0.1f);
  EXPECT_NEAR(w.Get<LocalTransform>(e).position.z, 10.f, 1e-4);
  // The body turns by up to 2.5 radians a step, and its rotation must still keep unit length.
  EXPECT_NEAR(glm::length(w.Get<LocalTransform>(e).rotation), 1.f, 1e-5);
  EXPECT_LT(std::abs(w.Get<PhysicsVelocity>(e).angular.y), 25.f);  // damped
  PhysicsMass fixed = mass;
  // An inverse mass of 0 marks a body that an impulse cannot push, so its linear velocity stays
  // zero.
  fixed.inverse_mass = 0;
  PhysicsVelocity still;
  ApplyImpulse(still, fixed, {}, glm::quat(1, 0, 0, 0), {0, 0, 10}, {});
  EXPECT_EQ(still.linear, glm::vec3(0));
}

}  // namespace
}  // namespace kestrune::physics
