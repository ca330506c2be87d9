/*
 * Times the full set of battle systems together on the shared bench scene. Enemies, the shield and
 * the shots are set up once, while the turret requests are created anew before each update, inside
 * the timed loop. Throughput is reported per enemy.
 */
#include <benchmark/benchmark.h>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/requests.h"
#include "battle/systems/battle_systems.h"
#include "battle_bench.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace {

using namespace kestrune;
using namespace kestrune::battle;

// A whole battle frame: that many enemies flying at the station, a fifth as many gun bullets
// and missiles in flight, 56 turrets asking for targets every frame and the station's shield.
void BattleFrame(benchmark::State& state) {
  BattleBench b(12);
  ecs::World& w = b.w;
  AddBattleSystems(b.frame);
  w.Add(b.frame.commands().TagEntity, TagWorldStartComp{});
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    ecs::Entity e = b.Enemy(EnemyComp{1, 0, 1e12f, 0, 1.f, 10});
    EnemyMoveComp move;
    move.RotateType = uint8_t(eRotateType::None);
    move.Velocity = 2;
    move.DirNormalize = {0, 0, -1};
    // Enemy picks the place at random, so the origin is read back from the entity it made.
    move.OriginPosition = w.Get<ecs::LocalTransform>(e).position;
    w.Add(e, move);
  }
  ForceFieldComp shield;
  shield.Id = 1;
  // Floats near 1e12 lie 65536 apart, so in float arithmetic taking 10 away leaves the value as it
  // was.
  shield.Shield = 1e12f;
  shield.Attack = 10;
  ecs::LocalToWorld at;
  ecs::Entity field = w.Create(ecs::LocalTransform{}, at, shield, ForceFieldRunComp{});
  w.Add(field, physics::PhysicsCollider{
                   physics::Collider::Box({}, {400, 200, 20}, CollisionDef::CollisionFilterForceField)});
  w.AddBuffer<physics::TriggerEvent>(field);
  b.Fire(n / 5, 10);
  auto ask = [&] {
    for (int t = 0; t < 56; ++t) {
      Single_TurretLockComp lock;
      lock.TurretID = uint64_t(t);
      lock.TurretRow = uint8_t(t % 4);
      // Seven rows of eight: request 0 stands at x -70, z -30, and request 55 at x 70, z 30.
      // TurretRow cycles through 0 to 3 by itself and does not follow these rows.
      lock.TurretPosition = {float(t % 8) * 20 - 70, 0, float(t / 8) * 10 - 30};
      lock.LockRadius = 600;
      w.Create(lock, CToEComponent{});
    }
  };
  ask();
  // One untimed frame, so that the first handling of the queued shots stays out of the
  // measurement.
  b.frame.Update(1.f / 60.f);
  for (auto _ : state) {
    ask();
    b.frame.Update(1.f / 60.f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BattleFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
