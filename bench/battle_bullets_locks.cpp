/*
 * Times simulation frames that run the turret lock systems over a world filled once, before the
 * timed loop. Enemies and locks are plain entities created directly, without the command queue.
 * Each iteration updates the frame and then empties the lock buffers, and throughput is reported
 * per enemy, not per turret.
 */
#include <benchmark/benchmark.h>

#include "battle/bridge/components/enemies.h"
#include "battle/systems/locks/turret_locks.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace {

using namespace kestrune;
using namespace kestrune::battle;

// A frame of turret locks: 56 turrets along the station, each with a multi and a single lock,
// over that many enemies spread across the battlefield.
void TurretLocks(benchmark::State& state) {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  BakeSpawnAuthoring(w, {}, {}, 5);
  AddTurretLockSystems(frame);
  w.Add(frame.commands().TagEntity, TagWorldStartComp{});
  ecs::Xorshift32 rng{7};
  for (int i = 0; i < state.range(0); ++i)
    w.Create(ecs::LocalTransform{{rng.Uniform(-150, 150), rng.Uniform(1, 40), rng.Uniform(-60, 800)}},
             ecs::LocalToWorld{}, EnemyComp{});
  for (int i = 0; i < 56; ++i) {
    // Four rows of fourteen: turret 0 stands at x -130, z -40, and turret 55 (column 13, row 3) at
    // x 130, z -10.
    glm::vec3 at(float(i % 14) * 20.f - 130.f, 0.f, float(i / 14) * 10.f - 40.f);
    Multi_TurretLockComp m;
    m.TurretPosition = at;
    m.LockRadius = 150;
    m.LockNum = 4;
    w.AddBuffer<LockEntityBuffer>(w.Create(m));
    Single_TurretLockComp s;
    s.TurretPosition = at;
    s.LockRadius = 150;
    w.Create(s);
  }
  for (auto _ : state) {
    frame.Update(0.02f);
    // Emptied inside the timed loop, so that no frame starts with locks left by the one before.
    w.Query<ecs::Buffer<LockEntityBuffer>>().ForEach([](ecs::Buffer<LockEntityBuffer>& b) { b.clear(); });
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TurretLocks)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
