// Collision at battle scale: enemies as spheres, capsules and boxes drifting through the battle
// volume, bullets that listen for what they touch flying through them and coming round again, the
// shield's box listening too, and each step a fresh set of short bullet rays. Beside it the same
// crowd as spheres alone in a plain uniform grid written here, the floor to compare against.
#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/ecs/query.h"
#include "platform/ecs/random.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"
#include "platform/physics/physics_world.h"

namespace {

using namespace kestrune;
using ecs::LocalToWorld;
using ecs::LocalTransform;

constexpr glm::vec3 kVolume(300, 40, 800);
constexpr float kStep = 1.f / 50.f;
constexpr int kRays = 2000;
constexpr float kRayLength = 12;
const physics::Filter kEnemy{0x80, 0x600}, kBullet{0x400, 0x1080}, kShield{0x1000, 0x80};

struct Drift {
  glm::vec3 velocity{0.f};
};

glm::vec3 Inside(ecs::Xorshift32& rng) {
  return {rng.Uniform(0, kVolume.x), rng.Uniform(0, kVolume.y), rng.Uniform(0, kVolume.z)};
}

// Moves everything that drifts, wrapping round the volume as fresh enemies and bullets would.
void DriftAll(ecs::World& w) {
  w.Query<LocalTransform, Drift>().ForEach(
      [](LocalTransform& t, Drift& d) { t.position = glm::mod(t.position + d.velocity * kStep, kVolume); });
}

std::vector<physics::RayInput> FreshRays(ecs::Xorshift32& rng) {
  std::vector<physics::RayInput> rays(kRays);
  for (auto& r : rays) {
    r.start = Inside(rng);
    r.end = r.start + rng.Direction() * kRayLength;
    r.filter = kBullet;
  }
  return rays;
}

void Collision(benchmark::State& state) {
  ecs::World w;
  ecs::Xorshift32 rng{7};
  const int n = int(state.range(0));
  auto sphere = physics::Collider::Sphere({}, 2, kEnemy);
  auto capsule = physics::Collider::Capsule({0, -2, 0}, {0, 2, 0}, 1.5f, kEnemy);
  auto box = physics::Collider::Box({}, {4, 4, 4}, kEnemy);
  for (int i = 0; i < n; ++i) {
    auto shape = i % 10 < 7 ? sphere : i % 10 < 9 ? capsule : box;
    w.Create(LocalTransform{Inside(rng)}, LocalToWorld{}, physics::PhysicsCollider{shape},
             Drift{rng.Direction() * 6.f});
  }
  auto shot = physics::Collider::Sphere({}, 1, kBullet);
  for (int i = 0; i < n / 20; ++i) {
    auto e = w.Create(LocalTransform{Inside(rng)}, LocalToWorld{}, physics::PhysicsCollider{shot},
                      Drift{{0, 0, 300}});
    w.AddBuffer<physics::TriggerEvent>(e);
  }
  auto shield = w.Create(LocalTransform{{kVolume.x / 2, 0, 20}}, LocalToWorld{},
                         physics::PhysicsCollider{physics::Collider::Box({}, {kVolume.x, 200, 20}, kShield)});
  w.AddBuffer<physics::TriggerEvent>(shield);
  physics::PhysicsWorld physics;
  double hits = 0, contacts = 0;
  for (auto _ : state) {
    DriftAll(w);
    physics.Step(w, kStep);
    w.Query<ecs::Buffer<physics::TriggerEvent>>().ForEach(
        [&](ecs::Buffer<physics::TriggerEvent>& events) { contacts += double(events.size()); });
    for (const auto& ray : FreshRays(rng)) hits += physics.CastRay(ray).has_value();
  }
  state.counters["hits/frame"] = hits / double(state.iterations());
  state.counters["contacts/frame"] = contacts / double(state.iterations());
}
BENCHMARK(Collision)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The floor: the same crowd as spheres of radius 2 and the same bullets and rays, in a grid
// counted into cells of one size each step, rays tested against the cells their bounds touch.
class SphereGrid {
 public:
  static constexpr float kCell = 8;
  void Build(const std::vector<glm::vec3>& centers) {
    centers_ = &centers;
    start_.assign(size_t(kX * kY * kZ) + 1, 0);
    cell_.resize(centers.size());
    for (size_t i = 0; i < centers.size(); ++i) ++start_[(cell_[i] = Cell(centers[i])) + 1];
    for (size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    order_.resize(centers.size());
    std::vector<uint32_t> fill(start_.begin(), start_.end() - 1);
    for (size_t i = 0; i < centers.size(); ++i) order_[fill[cell_[i]]++] = uint32_t(i);
  }
  // f(index) for every sphere whose cell touches the box [lo, hi].
  template <class F>
  void Visit(glm::vec3 lo, glm::vec3 hi, F&& f) const {
    glm::ivec3 a = Clamp(lo - 2.f), b = Clamp(hi + 2.f);
    for (int z = a.z; z <= b.z; ++z)
      for (int y = a.y; y <= b.y; ++y)
        for (int x = a.x; x <= b.x; ++x) {
          size_t c = size_t((z * kY + y) * kX + x);
          for (uint32_t k = start_[c]; k < start_[c + 1]; ++k) f(order_[k]);
        }
  }
  bool Ray(glm::vec3 from, glm::vec3 to, float radius) const {
    bool hit = false;
    glm::vec3 d = to - from;
    Visit(glm::min(from, to), glm::max(from, to), [&](uint32_t i) {
      glm::vec3 m = from - (*centers_)[i];
      float b = glm::dot(m, d), c = glm::dot(m, m) - radius * radius, a = glm::dot(d, d);
      float disc = b * b - a * c;
      if (disc >= 0 && (c <= 0 || (b <= 0 && -b - std::sqrt(disc) <= a))) hit = true;
    });
    return hit;
  }

 private:
  static constexpr int kX = int(kVolume.x / kCell) + 1, kY = int(kVolume.y / kCell) + 1,
                       kZ = int(kVolume.z / kCell) + 1;
  static glm::ivec3 Clamp(glm::vec3 p) {
    glm::ivec3 c(glm::floor(p / kCell));
    return glm::clamp(c, glm::ivec3(0), glm::ivec3(kX - 1, kY - 1, kZ - 1));
  }
  static uint32_t Cell(glm::vec3 p) {
    glm::ivec3 c = Clamp(p);
    return uint32_t((c.z * kY + c.y) * kX + c.x);
  }
  const std::vector<glm::vec3>* centers_ = nullptr;
  std::vector<uint32_t> start_, cell_, order_;
};

void CollisionSpheresGrid(benchmark::State& state) {
  ecs::Xorshift32 rng{7};
  const int n = int(state.range(0));
  const size_t count = size_t(n);
  std::vector<glm::vec3> at(count), drift(count), shots(count / 20);
  for (int i = 0; i < n; ++i) at[i] = Inside(rng), drift[i] = rng.Direction() * 6.f;
  for (auto& s : shots) s = Inside(rng);
  SphereGrid grid;
  double hits = 0, contacts = 0;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) at[i] = glm::mod(at[i] + drift[i] * kStep, kVolume);
    for (auto& s : shots) s = glm::mod(s + glm::vec3(0, 0, 300) * kStep, kVolume);
    grid.Build(at);
    for (glm::vec3 s : shots)
      grid.Visit(s - 1.f, s + 1.f, [&](uint32_t i) { contacts += glm::distance(s, at[i]) < 3.f; });
    for (const auto& ray : FreshRays(rng)) hits += grid.Ray(ray.start, ray.end, 2);
  }
  state.counters["hits/frame"] = hits / double(state.iterations());
  state.counters["contacts/frame"] = contacts / double(state.iterations());
}
BENCHMARK(CollisionSpheresGrid)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

}  // namespace
