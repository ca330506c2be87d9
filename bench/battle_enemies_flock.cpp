/*
 * Times the enemy systems on a dense flock, where members have many neighbours to keep apart from.
 * The world is filled directly, the flagship's position is written into the global values, and
 * sixty untimed frames run before the measured ones. The fixed seeds make each run start from the
 * same flock.
 */
#include <benchmark/benchmark.h>

#include "battle/bridge/components/spawning.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/enemies/enemy_systems.h"
#include "platform/ecs/random.h"
#include "platform/ecs/transform.h"

namespace {

using namespace kestrune;
using namespace kestrune::battle;

// A flock that has gathered on the flagship: members packed in a disc a few cells wide.
void RelicFlock(benchmark::State& state) {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  enemies::AddEnemySystems(frame);
  BakeSpawnAuthoring(w, {}, {}, 4242);
  w.Add(frame.commands().TagEntity, TagWorldStartComp{});
  const glm::vec3 craft(0, 0, -300);
  w.Singleton<GlobalValueComponent>().MainPositon = craft;
  ecs::Xorshift32 g{9};
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    // The square root spreads members evenly over the disc's area: a draw of 0.25 gives radius 60,
    // and that inner half of the radius holds a quarter of the area.
    float a = g.Uniform(0, 6.2831853f), r = 120.f * std::sqrt(g.Uniform());
    RelicEnemyMoveComp m;
    m.Velocity = 30;
    m.SeparationRadius = 8;
    m.SeparationWeight = 0.6f;
    m.RotateType = 1;
    // A unit vector pointing outward from the craft, at the same angle as the member's place.
    m.Speed3 = {std::cos(a), 0, std::sin(a)};
    w.Create(ecs::LocalTransform{craft + glm::vec3(r * std::cos(a), 0, r * std::sin(a))}, ecs::LocalToWorld{},
             m, BoidComp{1, 50}, EnemyComp{});
  }
  for (int i = 0; i < 60; ++i) frame.Update(1.f / 60);  // settle
  for (auto _ : state) frame.Update(1.f / 60);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(RelicFlock)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
