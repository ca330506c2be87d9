#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/handlers/fire.h"
#include "battle/systems/battle_systems.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace {

using namespace kestrune;
using namespace kestrune::battle;

// A whole battle frame: that many enemies flying at the station, a fifth as many gun bullets
// and missiles in flight, 56 turrets asking for targets every frame and the station's shield.
void BattleFrame(benchmark::State& state) {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  std::vector<ecs::Entity> baked;
  for (int i = 0; i < 12; ++i)
    baked.push_back(w.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{}));
  BakeSpawnAuthoring(w, baked, {}, 5);
  cfg::BulletData gun, missile;
  gun.Id = 1, gun.InstantiateIndex = 1, gun.Speed = 300, gun.LeftTime = 1e6f;
  missile.Id = 2, missile.InstantiateIndex = 1, missile.Speed = 80, missile.LeftTime = 1e6f;
  RegisterFireHandlers(frame.commands(), {[&](int id) {
                                            return id == 1 ? &gun : id == 2 ? &missile : nullptr;
                                          },
                                          nullptr, nullptr, nullptr});
  AddBattleSystems(frame);
  w.Add(frame.commands().TagEntity, TagWorldStartComp{});

  ecs::Xorshift32 rng{3};
  const int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    glm::vec3 p(rng.Uniform(-150, 150), rng.Uniform(1, 40), rng.Uniform(200, 800));
    ecs::LocalToWorld pose;
    pose.position = p;
    pose.matrix = glm::translate(glm::mat4(1.f), p);
    EnemyMoveComp move;
    move.RotateType = uint8_t(eRotateType::None);
    move.Velocity = 2;
    move.DirNormalize = {0, 0, -1};
    move.OriginPosition = p;
    ecs::Entity e = w.Create(ecs::LocalTransform{p}, pose, EnemyComp{1, 0, 1e12f, 0, 1.f, 10}, move);
    w.Add(e, physics::PhysicsCollider{physics::Collider::Sphere({}, 2, CollisionDef::CollisionFilterEnemy)});
  }
  ForceFieldComp shield;
  shield.Id = 1;
  shield.Shield = 1e12f;
  shield.Attack = 10;
  ecs::LocalToWorld at;
  ecs::Entity field = w.Create(ecs::LocalTransform{}, at, shield, ForceFieldRunComp{});
  w.Add(field, physics::PhysicsCollider{
                   physics::Collider::Box({}, {400, 200, 20}, CollisionDef::CollisionFilterForceField)});
  w.AddBuffer<physics::TriggerEvent>(field);
  for (int i = 0; i < n / 5; ++i) {
    auto& c = queue.Acquire<ctoe_Fire>();
    c.BulletId = 1 + i % 2;
    c.Attack = 10;
    c.Position = {rng.Uniform(-150, 150), rng.Uniform(1, 40), rng.Uniform(-50, 150)};
    queue.CToECommand(c);
  }
  auto ask = [&] {
    for (int t = 0; t < 56; ++t) {
      Single_TurretLockComp lock;
      lock.TurretID = uint64_t(t);
      lock.TurretRow = uint8_t(t % 4);
      lock.TurretPosition = {float(t % 8) * 20 - 70, 0, float(t / 8) * 10 - 30};
      lock.LockRadius = 600;
      w.Create(lock, CToEComponent{});
    }
  };
  ask();
  frame.Update(1.f / 60.f);
  for (auto _ : state) {
    ask();
    frame.Update(1.f / 60.f);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BattleFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
