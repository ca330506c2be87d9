#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/handlers/fire.h"
#include "battle/systems/bullets/bullet_system.h"
#include "battle/systems/locks/bullet_lock.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace {

using namespace kestrune;
using namespace kestrune::battle;

// A frame of player bullets: that many still enemies, a fifth as many gun bullets and missiles
// in flight, the missiles asking for targets.
void BulletFlight(benchmark::State& state) {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  std::vector<ecs::Entity> baked;
  for (int i = 0; i < 3; ++i)
    baked.push_back(w.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{}));
  BakeSpawnAuthoring(w, baked, {}, 5);
  cfg::BulletData gun, missile;
  gun.Id = 1, gun.InstantiateIndex = 1, gun.Speed = 300, gun.LeftTime = 1e6f;
  missile.Id = 2, missile.InstantiateIndex = 1, missile.Speed = 80, missile.LeftTime = 1e6f;
  RegisterFireHandlers(frame.commands(), {[&](int id) {
                                            return id == 1 ? &gun : id == 2 ? &missile : nullptr;
                                          },
                                          nullptr, nullptr, nullptr});
  AddBulletLockSystem(frame);
  AddPlayerBulletSystems(frame);
  w.Add(frame.commands().TagEntity, TagWorldStartComp{});
  ecs::Xorshift32 rng{3};
  int n = int(state.range(0));
  for (int i = 0; i < n; ++i) {
    glm::vec3 p(rng.Uniform(-150, 150), rng.Uniform(1, 40), rng.Uniform(200, 800));
    ecs::LocalToWorld pose;
    pose.position = p;
    pose.matrix = glm::translate(glm::mat4(1.f), p);
    ecs::Entity e = w.Create(ecs::LocalTransform{p}, pose, EnemyComp{});
    w.Add(e, physics::PhysicsCollider{physics::Collider::Sphere({}, 2, CollisionDef::CollisionFilterEnemy)});
  }
  for (int i = 0; i < n / 5; ++i) {
    auto& c = queue.Acquire<ctoe_Fire>();
    c.BulletId = 1 + i % 2;
    c.Position = {rng.Uniform(-150, 150), rng.Uniform(1, 40), rng.Uniform(-50, 150)};
    queue.CToECommand(c);
  }
  frame.Update(1.f / 60.f);
  for (auto _ : state) frame.Update(1.f / 60.f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BulletFlight)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
