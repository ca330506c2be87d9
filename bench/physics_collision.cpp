/*
 * Times a frame in which bodies move, the physics world is stepped and rays are cast against the
 * result. The bodies and a fixed set of rays are made once, outside the timed loop. Within an
 * iteration the order matters: the step takes in the new positions, and the casts then query the
 * stepped world from several threads.
 */
#include <functional>
#include <vector>

#include <benchmark/benchmark.h>
#include <tbb/parallel_reduce.h>

#include "platform/ecs/query.h"
#include "platform/ecs/random.h"
#include "platform/ecs/transform.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace kestrune;
using ecs::LocalToWorld;
using ecs::LocalTransform;

struct Drift {
  glm::vec3 velocity{0.f};
};

// A swarm in the battle volume: spheres of radius 2 drifting through a 300 x 40 x 800 box,
// then the frame's short bullet rays.
void CollisionStep(benchmark::State& state) {
  ecs::World w;
  ecs::Xorshift32 rng{7};
  // Each filter's first value lies within the other's second: 0x400 in 0x600, and 0x80 in 0x1080.
  const physics::Filter enemy{0x80, 0x600}, bullet{0x400, 0x1080};
  auto sphere = physics::Collider::Sphere(glm::vec3(0), 2.f, enemy);
  const glm::vec3 box(300, 40, 800);
  int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    glm::vec3 p(rng.Uniform(0, box.x), rng.Uniform(0, box.y), rng.Uniform(0, box.z));
    w.Create(LocalTransform{p}, LocalToWorld{}, physics::PhysicsCollider{sphere},
             Drift{rng.Direction() * 6.f});
  }
  std::vector<physics::RayInput> rays(2000);
  for (auto& r : rays) {
    r.start = glm::vec3(rng.Uniform(0, box.x), rng.Uniform(0, box.y), rng.Uniform(0, box.z));
    r.end = r.start + rng.Direction() * 12.f;
    r.filter = bullet;
  }
  physics::PhysicsWorld physics;
  auto movers = w.Query<LocalTransform, Drift>();
  const float dt = 1.f / 50.f;
  int hits = 0;
  for (auto _ : state) {
    movers.ForEach([&](LocalTransform& t, Drift& d) {
      t.position += d.velocity * dt;
      // glm::mod rounds down, so both edges wrap: x = -0.1 becomes 299.9. The crowd stays in the
      // box however long the run.
      t.position = glm::mod(t.position, box);
    });
    physics.Step(w, dt);
    // Bullets cast their rays from a parallel job, a chunk of them per work item.
    hits += tbb::parallel_reduce(
        tbb::blocked_range<size_t>(0, rays.size(), 128), 0,
        [&](const tbb::blocked_range<size_t>& range, int n) {
          // This n is the chunk's running total, not the body count, and may arrive already
          // holding earlier hits.
          for (size_t i = range.begin(); i != range.end(); ++i) n += physics.CastRay(rays[i]).has_value();
          return n;
        },
        std::plus<int>());
  }
  benchmark::DoNotOptimize(hits);
  state.counters["hits/frame"] = double(hits) / double(state.iterations());
}
BENCHMARK(CollisionStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
