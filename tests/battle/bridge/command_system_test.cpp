/*
 * Drives the path from a posted command to its effect in the ECS world. A test acquires a command
 * from the pooled queue, posts it and calls SimulationFrame::Update, which runs the handlers
 * registered by command name and then the battle systems, and returns the commands to the pool.
 * Nothing runs until the templates are baked, so tests call Bake before they expect results. The
 * remaining tests cover the template indices, the cleanup on exit and events raised while a query
 * is being walked.
 */
#include "battle/bridge/command_system.h"

#include <gtest/gtest.h>

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/simulation_frame.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

// Collects log lines for as long as it lives, then puts the previous sink back. The sink holds a
// pointer to this object, so it must not be copied or moved while installed.
struct Logged {
  std::vector<std::string> lines;
  log::Sink previous;
  Logged() {
    // The text arrives as a view, so it is copied into a string that outlasts the call.
    previous = log::SetSink([this](log::Level, std::string_view m) { lines.emplace_back(m); });
  }
  ~Logged() { log::SetSink(previous); }
  // Matches a whole line, not a part of one.
  bool Has(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
};

// The world and the queue are declared before the frame because the frame is constructed from
// both, and members are initialised in order of declaration.
struct Bridge : testing::Test {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  std::vector<Entity> baked;

  // Each template carries its index as ConfigId, so an instance shows which template it came from.
  // Call it once per test: `baked` keeps growing, and a second call would pass the earlier
  // templates again.
  void Bake(int templates = 3) {
    for (int i = 0; i < templates; ++i)
      baked.push_back(
          w.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{}, EnemyComp{i, 0, 30.f}));
    BakeSpawnAuthoring(w, baked, {}, 4242);
  }
  // Queues the command before its fields are filled in. That works because commands run only in
  // frame.Update, so the caller can still set them through the returned reference.
  template <class T>
  T& Post() {
    T& c = queue.Acquire<T>();
    queue.CToECommand(c);
    return c;
  }
  bool Playing() { return w.Has<TagWorldStartComp>(frame.commands().TagEntity); }
};

// The first Update finds no template holder and must leave the four commands queued, not drop
// them. After Bake one Update runs the lot, and the order of `ran` shows that posting order was
// kept.
TEST_F(Bridge, CommandsWaitForTheTemplateHolderThenRunInPostingOrder) {
  std::vector<std::string> ran;
  frame.commands().RegisterCommand("ctoe_DestroyBullet", [&](ecs::World&, CommandBase& c) {
    ran.push_back("destroy " + std::to_string(static_cast<ctoe_DestroyBullet&>(c).AttackerId));
  });
  Post<ctoe_DestroyBullet>().AttackerId = 1;
  Post<ctoe_TagWorldPlayComp>().IsOn = true;
  Post<ctoe_Seaching>();  // nobody handles it: released unexecuted
  Post<ctoe_DestroyBullet>().AttackerId = 2;
  frame.Update(0.02f);
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.Pending().size(), 4u);
  Bake();
  frame.Update(0.02f);
  EXPECT_EQ(ran, (std::vector<std::string>{"destroy 1", "destroy 2"}));
  EXPECT_TRUE(Playing());
  EXPECT_TRUE(queue.Pending().empty());
  EXPECT_EQ(queue.PooledCount(), 4u);
  auto& again = queue.Acquire<ctoe_DestroyBullet>();  // back from the pool, cleared
  EXPECT_EQ(again.AttackerId, 0u);
  // The count stays at 4 while one command is handed out again, so it covers commands in use too,
  // and a fifth would mean a new object had been made.
  EXPECT_EQ(queue.PooledCount(), 4u);
}

TEST_F(Bridge, ASecondRegistrationIsLoggedAndTheFirstKept) {
  Logged log;
  int first = 0, second = 0;
  frame.commands().RegisterCommand("ctoe_CardPickUpChange", [&](ecs::World&, CommandBase&) { ++first; });
  frame.commands().RegisterCommand("ctoe_CardPickUpChange", [&](ecs::World&, CommandBase&) { ++second; });
  EXPECT_TRUE(log.Has("ctoe_CardPickUpChange already exists!"));
  Bake();
  Post<ctoe_CardPickUpChange>();
  frame.Update(0.02f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

// Release clears a command only in part, so whoever reuses one must set the remaining fields. For
// ctoe_Fire, BulletId and TargetEntity are reset, while MaxHurtNum, SigilByte and LocationIndex
// keep the values of the previous use.
TEST_F(Bridge, ReusedCommandsKeepWhatClearLeaves) {
  auto& fire = queue.Acquire<ctoe_Fire>();
  fire.BulletId = 3;
  fire.MaxHurtNum = 4;
  fire.SigilByte = 16;
  fire.LocationIndex = 2;
  fire.TargetEntity = Entity{5, 1};
  queue.Release(fire);
  auto& reused = queue.Acquire<ctoe_Fire>();
  EXPECT_EQ(&reused, &fire);
  EXPECT_EQ(reused.BulletId, 0);
  EXPECT_FALSE(reused.TargetEntity);
  EXPECT_EQ(reused.MaxHurtNum, 4);
  EXPECT_EQ(reused.SigilByte, 16);
  EXPECT_EQ(reused.LocationIndex, 2);
  auto& shield = queue.Acquire<ctoe_ChangeForceFiled>();
  shield.busing = true;
  shield.Radius = 40;
  shield.Shield = 99;
  queue.Release(shield);
  // Read straight after Release, without acquiring again: clearing happens on release, and the
  // pool keeps the object alive.
  EXPECT_TRUE(shield.busing);
  EXPECT_EQ(shield.Radius, 40);
  EXPECT_EQ(shield.Shield, 0);
  EXPECT_EQ(queue.Acquire<ctoe_UseSkill>().SkillId, 0);  // a new object: Clear has not run
}

// Stands in for a battle system: it counts its updates and asks for the same tag that Playing
// looks up, so it stops when the battle is paused.
struct Mover : ecs::System {
  int* runs;
  Mover(int* r) : ecs::System("Mover"), runs(r) { RequireForUpdate<TagWorldStartComp>(); }
  void OnUpdate(ecs::World&) override { ++*runs; }
};

TEST_F(Bridge, PlayAndPauseSwitchTheBattleSystemsButNotTheCommands) {
  Bake();
  int runs = 0;
  frame.Bullets().Add<Mover>(w, &runs);
  Post<ctoe_TagWorldPlayComp>().IsOn = true;
  Post<ctoe_TagWorldPlayComp>().IsOn = true;
  frame.Update(0.02f);
  EXPECT_TRUE(Playing());
  // One run, although play was posted twice. The tag was already set when the systems' turn came,
  // so commands take effect in the same frame.
  EXPECT_EQ(runs, 1);
  Post<ctoe_TagWorldPlayComp>().IsOn = false;
  Post<ctoe_TagWorldPlayComp>().IsOn = false;  // already paused: nothing happens
  frame.Update(0.02f);
  EXPECT_FALSE(Playing());
  EXPECT_EQ(runs, 1);
  // While paused, commands still run and recorded changes still land.
  Post<ctoe_CheckVictory>();
  frame.EndSimulation().Create();
  // Counted after Create was recorded but before it is applied. The two new entities are that one
  // and the one made by ctoe_CheckVictory.
  size_t before = w.EntityCount();
  frame.Update(0.02f);
  EXPECT_EQ(w.EntityCount(), before + 2);
  EXPECT_EQ(runs, 1);
}

// The entities below stand for the kinds a battle leaves behind, some with CToEComponent and some
// without, and each must go. Templates stay, even those that carry EnemyComp.
TEST_F(Bridge, ExitClearsEveryBattleEntityAndKeepsTheLastingOnes) {
  Bake();
  w.Singleton<GlobalValueComponent>() = {12, 0.5f, glm::vec3(3, 0, 7)};
  Post<ctoe_TagWorldPlayComp>().IsOn = true;
  frame.Update(0.02f);
  Entity enemy = InstantiatePrefab(w, 0);
  w.Create(EnemyComp{});
  w.Create(Single_TurretLockComp{}, CToEComponent{});
  w.Create(Multi_TurretLockComp{});
  w.Create(SpawnWaveComp{}, CToEComponent{});
  w.Create(BulletExplosionComp{});
  w.Create(CheckVectotyComp{});
  w.Create(DestroyEntityComp{});
  w.Create(GravityFiledComp{});
  w.Create(ElectricFiledComp{});
  w.Create(EntityElectricFiledComp{});
  w.Create(ReticleComp{});
  w.Create(ForceFieldHurtComp{});
  w.Create(EntityHurtComp{});
  w.Create(BulletHitPositionComp{});
  w.Create(EnBulletExplosionComp{{}, glm::vec3(0, 0, -390), 40, 500});  // a blast from the last frame
  w.Create(SkillEffectComp{});
  w.Create(SeachResultComp{}, CToEComponent{});
  ConvertTemplates(w, {{"Shield", 9, glm::vec3(2, 1, 1), TemplateObject::Box{}, {}, {}, {}, false}});
  Post<ctoe_TagWorldExitComp>();
  frame.Update(0.02f);
  EXPECT_FALSE(w.Exists(enemy));
  EXPECT_FALSE(Playing());
  const auto& g = w.Singleton<GlobalValueComponent>();
  EXPECT_EQ(g.SpawnEnemyNum, 0);
  EXPECT_EQ(g.TimeScale, 1.f);
  // Exit resets the enemy count from 12 to 0 and the time scale from 0.5 to 1, but leaves the
  // position alone.
  EXPECT_EQ(g.MainPositon, glm::vec3(3, 0, 7));
  // Left: the global values, the tag entity, the holder, three baked and one converted template.
  EXPECT_EQ(w.EntityCount(), 3u + 3u + 1u);
  for (Entity b : baked) EXPECT_TRUE(w.Exists(b));
  // The buffer lists converted templates only; the three baked ones are not counted in it.
  EXPECT_EQ(w.GetBuffer<LoadEntityPrefab>(w.SingletonEntity<RandomSingleton>()).size(), 1u);
}

// Baked and converted templates share one index range: 0 to 999 are baked here, so the first
// converted one gets 1000. Until it exists, asking for 1000 throws.
TEST_F(Bridge, TemplateIndicesAndInstances) {
  Bake(1000);
  Entity last = InstantiatePrefab(w, 999);
  EXPECT_EQ(w.Get<EnemyComp>(last).ConfigId, 999);
  EXPECT_THROW(InstantiatePrefab(w, 1000), ecs::EcsError);
  {
    Logged log;
    ConvertTemplates(w, {{"Wide", 7, glm::vec3(2, 1, 1), {}, TemplateObject::Sphere{{}, 1.5f}, {}, {}, false},
                         {"Plain", 0, glm::vec3(1), TemplateObject::Box{}, {}, {}, {}, false},
                         {"Odd", 3, glm::vec3(1), {}, {}, TemplateObject::Capsule{{}, 0.5f, 4}, {}, false},
                         {"Bare", 10, glm::vec3(1), {}, {}, {}, {}, false}});
    EXPECT_TRUE(log.Has("Odd layer Eorror!=3"));
    EXPECT_TRUE(log.Has("Bare Collider LogWarning!"));
    EXPECT_TRUE(log.Has("Bare Collider Eorror!"));
  }
  // The uneven scale (2, 1, 1) goes into a PostTransformMatrix while the uniform scale stays 1.
  // The sphere's radius takes the factor 2, so 1.5 becomes 3.
  Entity wide = InstantiatePrefab(w, 1000);
  EXPECT_TRUE(w.Has<ecs::PostTransformMatrix>(wide));
  EXPECT_EQ(w.Get<ecs::LocalTransform>(wide).position, glm::vec3(1, 20000, 1));
  EXPECT_EQ(w.Get<ecs::LocalTransform>(wide).scale, 1.f);
  const auto& col = *w.Get<physics::PhysicsCollider>(wide).value;
  EXPECT_EQ(col.radius, 3.f);
  EXPECT_EQ(col.filter.belongs_to, CollisionDef::CollisionFilterEnemy.belongs_to);
  EXPECT_TRUE(col.raises_triggers);
  Entity plain = InstantiatePrefab(w, 1001);
  EXPECT_FALSE(w.Has<ecs::PostTransformMatrix>(plain));
  EXPECT_FALSE(w.Has<physics::PhysicsCollider>(plain));  // layer 0: no physics
  const auto& odd = *w.Get<physics::PhysicsCollider>(InstantiatePrefab(w, 1002)).value;
  // Layer 3 is logged but still gets a collider, one that belongs to every category. Its capsule
  // height of 4 puts vertex1 at 2 on the y axis.
  EXPECT_EQ(odd.filter.belongs_to, ~0u);
  EXPECT_EQ(odd.vertex1, glm::vec3(0, 2, 0));
  EXPECT_FALSE(w.Has<physics::PhysicsCollider>(InstantiatePrefab(w, 1003)));
  // A second conversion appends; the first indices still hold.
  ConvertTemplates(w, {{"Again", 7, glm::vec3(1), TemplateObject::Box{}, {}, {}, {}, false}});
  EXPECT_EQ(w.Get<physics::PhysicsCollider>(InstantiatePrefab(w, 1000)).value->radius, 3.f);
  EXPECT_EQ(w.Get<physics::PhysicsCollider>(InstantiatePrefab(w, 1004)).value->type, physics::ShapeType::Box);
  // Templates match no query.
  EXPECT_EQ(w.Query<EnemyComp>().Count(), 1u);
}

TEST_F(Bridge, TheHolderOutlivesSceneUnloadsAndSeedsTheGenerator) {
  Bake();
  Entity holder = w.SingletonEntity<RandomSingleton>();
  // The holder is made a member of scene 1 on purpose, so that unloading that scene would have
  // reason to take it along.
  w.Add(holder, ecs::SceneMember{1});
  w.UnloadScene(1);
  EXPECT_TRUE(w.Exists(holder));
  EXPECT_EQ(w.Singleton<RandomSingleton>().random.state, SeedFromEngineRandom(4242));
  EXPECT_NE(SeedFromEngineRandom(1), SeedFromEngineRandom(2));
  EXPECT_NE(SeedFromEngineRandom(0), 0u);
}

// A command posted by a listener during the pass is run in that same Update, which is why the
// queue is empty afterwards and the victory check already exists.
TEST_F(Bridge, TemplateConversionRaisesTheStartConditionAndMayPostMore) {
  Bake();
  frame.commands().read_templates = [](scene::Node&) {
    return std::vector<TemplateObject>{{"Rift", 10, glm::vec3(1), TemplateObject::Box{}, {}, {}, {}, false}};
  };
  int conditions = 0;
  Scope scope;
  Listen(scope, EventDefine::BeginWorldCondition, [&](eBeginWorldCondition c) {
    EXPECT_EQ(c, eBeginWorldCondition::LoadEntity);
    // Only the first event posts, so the listener cannot keep feeding the queue if the condition
    // is raised again.
    if (++conditions == 1) Post<ctoe_CheckVictory>();  // posted while the pass runs
  });
  auto& init = Post<ctoe_InitEntityPrefab>();
  // The pointer does not lead to a real node. The reader set above ignores its argument, and one
  // that looked at it would break this test.
  init.gameObject = reinterpret_cast<scene::Node*>(&conditions);  // only passed to the reader
  frame.Update(0.02f);
  EXPECT_EQ(conditions, 1);
  EXPECT_EQ(w.Query<CheckVectotyComp>().Count(), 1u);
  EXPECT_TRUE(queue.Pending().empty());
  // The reference outlives the run because the pool owns the command, and its release has cleared
  // the pointer.
  EXPECT_EQ(init.gameObject, nullptr);
  EXPECT_EQ(w.GetBuffer<LoadEntityPrefab>(w.SingletonEntity<RandomSingleton>()).size(), 1u);
}

// Listeners of events raised inside a pass may read and write components.
TEST(BridgeEvents, ListenersWriteComponentsInsideAPass) {
  static constexpr Event<Entity, int> Hurt{"BridgeTestHurt"};
  ecs::World w;
  Entity counter = w.Create(GlobalValueComponent{});
  for (int i = 0; i < 5; ++i) w.Create(EnemyComp{i, 0, 10.f});
  Scope scope;
  Listen(scope, Hurt, [&](Entity e, int amount) {
    // This changes the component that the running ForEach has passed by reference. Only values are
    // written; no component is added or removed during the walk. Enemy 3 starts at 10, loses 3 and
    // ends at 7.
    w.Get<EnemyComp>(e).HP -= float(amount);
    w.Get<GlobalValueComponent>(counter).SpawnEnemyNum += 1;
  });
  w.Query<EnemyComp>().ForEach([&](Entity e, EnemyComp& c) { EventMgr::Dispatch(Hurt, e, c.ConfigId); });
  EXPECT_EQ(w.Get<GlobalValueComponent>(counter).SpawnEnemyNum, 5);
  w.Query<EnemyComp>().ForEach([](EnemyComp& c) { EXPECT_EQ(c.HP, 10.f - float(c.ConfigId)); });
}

}  // namespace
}  // namespace kestrune::battle
