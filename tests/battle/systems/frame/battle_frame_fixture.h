/*
 * Sets up a world in which tests drive the battle through the same requests the game code posts
 * and read the outcome from recorded events. Construction bakes the templates, registers the
 * handlers and systems, starts listening, then switches play on and runs one step, so a test body
 * begins in a running battle. From there a test posts commands or creates entities, calls Step or
 * Run, and looks at seen or at the world.
 */
#pragma once
// A whole battle frame without a scene: every battle system, the fire and spawning handlers,
// twelve templates (the enemy template has a sphere collider on the enemy layer), a gun-bullet
// row and a log of the events the battle code would hear.
#include <map>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/handlers/fire.h"
#include "battle/bridge/handlers/requests.h"
#include "battle/bridge/handlers/spawning.h"
#include "battle/systems/battle_systems.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/async/scope.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle::testing_support {

// Events carry an EntityRef; this turns it back into a world handle that tests can compare and
// look up.
inline ecs::Entity Of(EntityRef r) { return ecs::Entity{uint32_t(r.index), uint32_t(r.version)}; }

// The lists grow in the order the events arrive and are not emptied between steps, so a test that
// wants a fresh start clears them itself.
struct Events {
  struct Death {
    ecs::Entity e;
    // False for an enemy that broke through the line.
    bool killed;
  };
  std::vector<Death> deaths;
  std::vector<float> damage, effective, flickers, shield_numbers, sigil_values;
  std::vector<uint64_t> shields_destroyed;
  std::vector<std::pair<uint64_t, ecs::Entity>> single_locks;
  std::vector<std::vector<EntityRef>> multi_locks;
  std::vector<std::pair<int, int>> picked;
  int lives_lost = 0, victories = 0, spawned = 0;
};

// Order of members matters: frame takes references to w and queue, so both come before it, and
// scope comes last so that it is destroyed before the log its listeners write to.
struct BattleFrameFixture : ::testing::Test {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  // Lookups hand out pointers into these maps. A std::map keeps its elements in place when others
  // are added, so tests can add rows later without breaking pointers already given.
  std::map<int, cfg::BulletData> rows;
  std::map<int, SigilRule> sigils;
  int role_level = 0;
  Events seen;
  Scope scope;

  BattleFrameFixture() {
    std::vector<ecs::Entity> baked;
    for (int i = 0; i < 12; ++i) {
      ecs::Entity t = w.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{});
      // Template 0 alone gets a collider, so enemies made from another index have none unless a
      // test adds it.
      if (i == 0)
        w.Add(t, physics::PhysicsCollider{
                     physics::Collider::Sphere({}, 3.f, CollisionDef::CollisionFilterEnemy)});
      baked.push_back(t);
    }
    BakeSpawnAuthoring(w, baked, {11, 12, 13, 14}, 99);
    cfg::BulletData gun;
    gun.Id = 1;
    gun.InstantiateIndex = 1;
    gun.Speed = 1000;
    gun.LeftTime = 3.f;
    rows[1] = gun;
    // The count check comes first because rows[id] would insert an empty row for an unknown id;
    // the caller gets null instead.
    RegisterFireHandlers(frame.commands(), {[this](int id) { return rows.count(id) ? &rows[id] : nullptr; },
                                            nullptr, nullptr, nullptr});
    RegisterSpawnHandlers(frame.commands(), {});
    RegisterRequestHandlers(frame.commands(), [] { return ecs::Entity::Null(); });
    BattleServices services;
    services.station = [] { return DestroyEntitySystem::Station{7, 1000}; };
    // Read through this at the moment of the call, so a test can set role_level or sigils after
    // construction and still affect the next hit.
    services.results.role_level = [this] { return role_level; };
    services.results.show_hp_tip = [] { return true; };
    services.results.sigil = [this](int k) { return sigils.count(k) ? &sigils[k] : nullptr; };
    AddBattleSystems(frame, std::move(services));
    ListenAll();
    // The switch is a command too and takes effect in a step, hence the Step that follows.
    Post<ctoe_TagWorldPlayComp>().IsOn = true;
    Step();
  }

  void ListenAll() {
    Listen(scope, EventDefine::EntityDead, [this](EntityRef e, bool killed, glm::vec3, int32_t, float) {
      seen.deaths.push_back({Of(e), killed});
    });
    Listen(scope, EventDefine::SubLife, [this] { ++seen.lives_lost; });
    Listen(scope, EventDefine::LevelVictory, [this] { ++seen.victories; });
    Listen(scope, EventDefine::LevelSpawnEnemy, [this](int32_t n) { seen.spawned += n; });
    // Both values are stored by the same event, so damage[i] and effective[i] belong to the same
    // hit.
    Listen(scope, EventDefine::Ecs_Statistics, [this](int32_t, float d, float eff) {
      seen.damage.push_back(d);
      seen.effective.push_back(eff);
    });
    Listen(scope, EventDefine::Ecs_ForceFieldFlicker,
           [this](uint64_t, float value, bool) { seen.flickers.push_back(value); });
    Listen(scope, EventDefine::EcS_ForceFieldDestroy,
           [this](uint64_t id) { seen.shields_destroyed.push_back(id); });
    Listen(scope, EventDefine::TurretLock_Single,
           [this](uint64_t id, EntityRef e) { seen.single_locks.emplace_back(id, Of(e)); });
    Listen(scope, EventDefine::TurretLock_Multi,
           [this](uint64_t, EventDefine::EntityList l) { seen.multi_locks.push_back(l); });
    Listen(scope, EventDefine::SigilSkill,
           [this](int32_t, int32_t, glm::vec3, float v) { seen.sigil_values.push_back(v); });
    Listen(scope, EventDefine::PickUpItem, [this](int32_t t, int32_t n) { seen.picked.emplace_back(t, n); });
  }

  template <class T>
  T& Post() {
    // The command is queued before the caller fills it in, which works because it is handled in a
    // later Step. Set the fields through the returned reference before stepping, and do not keep
    // it beyond that.
    T& c = queue.Acquire<T>();
    queue.CToECommand(c);
    return c;
  }
  void Step(float dt = 0.02f) { frame.Update(dt); }
  void Run(int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }

  // A still enemy with a collider.
  ecs::Entity Enemy(glm::vec3 at, EnemyComp data = EnemyComp{1, 0, 100.f, 0, 1.f}) {
    // The world pose is written by hand so that systems running before the transforms are updated
    // already find the enemy at its place.
    ecs::LocalToWorld pose;
    pose.position = at;
    ecs::Entity e = w.Create(ecs::LocalTransform{at}, pose, data);
    w.Add(e,
          physics::PhysicsCollider{physics::Collider::Sphere({}, 3.f, CollisionDef::CollisionFilterEnemy)});
    // Sigil marks need the buffer, and the tag starts switched off, as on a spawned enemy, until a
    // mark is set.
    w.AddBuffer<EnemySigilBuff>(e);
    w.Add(e, HasSigilTag{});
    w.SetEnabled<HasSigilTag>(e, false);
    return e;
  }
  // A hit record as the bullet systems make them.
  ecs::Entity Hit(ecs::Entity enemy, int attack, GemPropComp gems = {}) {
    EntityHurtComp h;
    h.LocationIndex = 3;
    h.hurtEntity = enemy;
    h.bulletType = int(eBulletType::Gun);
    h.Attack = attack;
    h.CriticalStrike = -1;  // never critical
    // The record is returned so that a test can still change it, for example its sigils or slot,
    // before the step that settles it.
    return w.Create(h, gems);
  }
  template <class C>
  size_t Count() {
    return w.Query<C>().Count();
  }
};

}  // namespace kestrune::battle::testing_support
