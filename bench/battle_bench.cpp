/*
 * Builds the common scene once and then fills it on request. Enemy puts a target straight into the
 * world, while Fire only queues commands, which the fire handlers registered by the constructor
 * turn into bullets. Both draw from the one seeded generator, so the order of the calls decides
 * where things land.
 */
#include "battle_bench.h"

#include <glm/gtc/matrix_transform.hpp>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/handlers/fire.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

BattleBench::BattleBench(int templates) {
  std::vector<ecs::Entity> baked;
  for (int i = 0; i < templates; ++i)
    baked.push_back(w.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{}));
  BakeSpawnAuthoring(w, baked, {}, 5);
  gun.Id = 1, gun.InstantiateIndex = 1, gun.Speed = 300, gun.LeftTime = 1e6f;
  missile.Id = 2, missile.InstantiateIndex = 1, missile.Speed = 80, missile.LeftTime = 1e6f;
  // The lookup hands out pointers to this object's own rows, so the bench must stay where it was
  // built. An id other than 1 or 2 gives null.
  RegisterFireHandlers(frame.commands(), {[this](int id) {
                                            return id == 1 ? &gun : id == 2 ? &missile : nullptr;
                                          },
                                          nullptr, nullptr, nullptr});
}

ecs::Entity BattleBench::Enemy(const EnemyComp& data) {
  glm::vec3 p(rng.Uniform(-150, 150), rng.Uniform(1, 40), rng.Uniform(200, 800));
  ecs::LocalToWorld pose;
  pose.position = p;
  // The world pose is written here as well, so it agrees with the local position before a frame
  // has run.
  pose.matrix = glm::translate(glm::mat4(1.f), p);
  ecs::Entity e = w.Create(ecs::LocalTransform{p}, pose, data);
  w.Add(e, physics::PhysicsCollider{physics::Collider::Sphere({}, 2, CollisionDef::CollisionFilterEnemy)});
  return e;
}

void BattleBench::Fire(int shots, float attack) {
  for (int i = 0; i < shots; ++i) {
    auto& c = queue.Acquire<ctoe_Fire>();
    // Ids alternate from 1: shot 0 takes the gun's row, shot 1 the missile's, and an odd count
    // fires one gun bullet more.
    c.BulletId = 1 + i % 2;
    c.Attack = attack;
    c.Position = {rng.Uniform(-150, 150), rng.Uniform(1, 40), rng.Uniform(-50, 150)};
    queue.CToECommand(c);
  }
}

}  // namespace kestrune::battle
