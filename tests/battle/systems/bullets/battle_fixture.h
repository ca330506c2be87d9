/*
 * Lets a bullet test post commands, step the simulation and read back the components that result.
 * Fire and Post only queue; Step runs one frame in which the handlers and bullet systems act, and
 * All and Count then query the world. The frame is built on the world and the queue, so both are
 * declared before it.
 */
#pragma once
// A playing battle without a scene: three templates (the last two are a bullet and the muzzle
// flash), a bullet table, the fire handlers and the player's bullet systems. Enemies are
// spheres on the enemy layer.
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/handlers/fire.h"
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/bullets/bullet_system.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle::testing_support {

struct BattleFixture : ::testing::Test {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  std::map<int, cfg::BulletData> rows;
  bool muzzles = false;

  BattleFixture() {
    std::vector<ecs::Entity> baked;
    for (int i = 0; i < 3; ++i)
      baked.push_back(w.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{}));
    BakeSpawnAuthoring(w, baked, {}, 77);
    AddRow(1, 1, 100, 2.f);
    // The lookup hands out pointers into rows. A std::map keeps them valid while AddRow inserts
    // further ids, and an id without a row gives null.
    RegisterFireHandlers(frame.commands(), {[this](int id) { return rows.count(id) ? &rows[id] : nullptr; },
                                            [this] { return muzzles; }, nullptr, nullptr});
    AddPlayerBulletSystems(frame);
    Post<ctoe_TagWorldPlayComp>().IsOn = true;
    Step();
  }
  void AddRow(int id, int index, int speed, float left) {
    cfg::BulletData row;
    row.Id = id;
    row.InstantiateIndex = index;
    row.Speed = speed;
    row.LeftTime = left;
    rows[id] = row;
  }
  template <class T>
  T& Post() {
    // Queued before it is filled in: callers set the fields through the returned reference, which
    // must happen before the next Step.
    T& c = queue.Acquire<T>();
    queue.CToECommand(c);
    return c;
  }
  ctoe_Fire& Fire(int id, glm::vec3 from, glm::quat rotation = glm::quat(1, 0, 0, 0)) {
    auto& c = Post<ctoe_Fire>();
    c.BulletId = id;
    c.Position = from;
    c.Rotation = rotation;
    c.Attack = 50;
    c.LocationIndex = 3;
    c.SigilByte = 16;
    c.MaxHurtNum = 1;
    return c;
  }
  ecs::Entity Enemy(glm::vec3 at, float radius = 2.f) {
    // The world pose is set along with the local one, so the enemy stands in its place before a
    // transform update has run.
    ecs::LocalToWorld pose;
    pose.position = at;
    ecs::Entity e = w.Create(ecs::LocalTransform{at}, pose, EnemyComp{});
    w.Add(e, physics::PhysicsCollider{
                 physics::Collider::Sphere({}, radius, CollisionDef::CollisionFilterEnemy)});
    return e;
  }
  void Step(float dt = 0.02f) { frame.Update(dt); }
  template <class C>
  std::vector<C> All() {
    std::vector<C> out;
    w.Query<C>().ForEach([&](C& c) { out.push_back(c); });
    return out;
  }
  template <class C>
  size_t Count() {
    return w.Query<C>().Count();
  }
};

}  // namespace kestrune::battle::testing_support
