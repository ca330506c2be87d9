/*
 * Times the same position update twice, through an entity query and over two plain arrays, so the
 * difference shows what the query costs. Both use the same starting values, step and item count,
 * and must be changed together to stay comparable.
 */
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "platform/ecs/query.h"

namespace {

using namespace kestrune::ecs;

struct Position {
  glm::vec3 value{0.f};
};
struct Velocity {
  glm::vec3 value{0.f};
};

void EcsIterate(benchmark::State& state) {
  World w;
  int n = int(state.range(0));
  for (int i = 0; i < n; ++i) w.Create(Position{glm::vec3(float(i))}, Velocity{glm::vec3(1, 2, 3)});
  // Made once, outside the loop, so only walking the entities is timed.
  auto q = w.Query<Position, Velocity>();
  const float dt = 1.f / 60.f;
  for (auto _ : state) {
    q.ForEach([dt](Position& p, Velocity& v) { p.value += v.value * dt; });
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(EcsIterate)->Arg(10000);

void PlainArrays(benchmark::State& state) {
  int n = int(state.range(0));
  std::vector<Position> pos(n);
  std::vector<Velocity> vel(n, Velocity{glm::vec3(1, 2, 3)});
  for (int i = 0; i < n; ++i) pos[i].value = glm::vec3(float(i));
  const float dt = 1.f / 60.f;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) pos[i].value += vel[i].value * dt;
    // Makes the compiler treat memory as read here, so the position writes are not dropped or
    // merged across iterations.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(PlainArrays)->Arg(10000);

}  // namespace
