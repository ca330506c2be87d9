#include <benchmark/benchmark.h>

#include "battle/systems/bullets/bullet_system.h"
#include "battle/systems/locks/bullet_lock.h"
#include "battle_bench.h"

namespace {

using namespace kestrune;
using namespace kestrune::battle;

// A frame of player bullets: that many still enemies, a fifth as many gun bullets and missiles
// in flight, the missiles asking for targets.
void BulletFlight(benchmark::State& state) {
  BattleBench b(3);
  AddBulletLockSystem(b.frame);
  AddPlayerBulletSystems(b.frame);
  b.w.Add(b.frame.commands().TagEntity, TagWorldStartComp{});
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) b.Enemy(EnemyComp{});
  b.Fire(n / 5, 0);
  b.frame.Update(1.f / 60.f);
  for (auto _ : state) b.frame.Update(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BulletFlight)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
