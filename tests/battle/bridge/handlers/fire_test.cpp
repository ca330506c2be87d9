/*
 * Posts fire commands into a queue, runs one SimulationFrame update and checks the bullet entities
 * that come out. The fixture bakes templates and registers the fire handlers with hooks that read
 * its own members, so a test steers them by changing rows, muzzles or gems before the update.
 * Nothing is created at posting time: each world test posts, updates, then queries. The destroy
 * command takes the same path and is matched by attacker and bullet type. The last test calls the
 * gem helpers directly, without a world.
 */
#include "battle/bridge/handlers/fire.h"

#include <map>

#include <gtest/gtest.h>

#include "battle/bridge/components/enemies.h"
#include "battle/bridge/simulation_frame.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/async/scope.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct Fire : testing::Test {
  ecs::World w;
  CommandHelp queue;
  // Must stay declared after w and queue: members are initialised in declaration order, and the
  // frame is built from both.
  SimulationFrame frame{w, queue};
  std::map<int, cfg::BulletData> rows;
  bool muzzles = true;
  GemPropComp gems;
  int item_view = 0;  // stands for a turret's item view; the gem hook reads `gems`

  Fire() {
    std::vector<Entity> baked;
    // Four templates, so that the rows' InstantiateIndex of 3 names a baked one. Their scale of 2
    // shows up in bullets that keep the template's size.
    for (int i = 0; i < 4; ++i)
      baked.push_back(w.Create(ecs::Prefab{}, ecs::LocalTransform{{}, 2.f}, ecs::LocalToWorld{}));
    BakeSpawnAuthoring(w, baked, {}, 99);
    // Kinds 4, 201 and 253 have no row here, yet the tests below expect them to create their
    // entities.
    for (int id : {1, 2, 5, 6, 7, 8, 9, 150, 151, 202}) {
      cfg::BulletData row;
      row.Id = id;
      row.InstantiateIndex = 3;
      row.Speed = 40;
      row.LeftTime = 1.5f;
      rows[id] = row;
    }
    // The row hook returns a pointer into the map, or null for an id without a row. Map nodes do
    // not move when others are added, so the pointer holds until that row is erased.
    RegisterFireHandlers(frame.commands(), {[this](int id) { return rows.count(id) ? &rows[id] : nullptr; },
                                            [this] { return muzzles; }, nullptr,
                                            [this](const TurretItemInfo&) { return gems; }});
  }
  // Returns the command after queueing it, so a test can still change fields as long as it does so
  // before the next frame.Update.
  ctoe_Fire& Post(int id) {
    auto& c = queue.Acquire<ctoe_Fire>();
    c.BulletId = id;
    c.Position = {1, 2, 3};
    c.Rotation = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    c.Attack = 70;
    c.ExplosionRange = 40;
    queue.CToECommand(c);
    return c;
  }
  template <class C>
  C Only() {
    // A fatal assertion needs a void function, so a wrong count is only recorded here, and an
    // empty result falls back to a default C instead of indexing an empty list.
    auto es = w.Query<C>().Entities();
    EXPECT_EQ(es.size(), 1u);
    return es.empty() ? C{} : w.Get<C>(es[0]);
  }
  size_t Muzzles() {
    size_t n = 0;
    // A flash is recognised by its lifetime of exactly 0.05; the rows give bullets 1.5, so the two
    // cannot be confused. The comparison adds 0 or 1.
    w.Query<LifeTimeComp>().ForEach([&](LifeTimeComp& l) { n += l.LifeTime == 0.05f; });
    return n;
  }
};

TEST_F(Fire, UnknownKindsAndMissingRowsCreateNothing) {
  size_t before = w.EntityCount();
  // 0 and 10 are kinds without a handler result, while 1 is a known kind whose row has just been
  // removed.
  Post(0);
  Post(10);
  rows.erase(1);
  Post(1);
  frame.Update(0.02f);
  EXPECT_EQ(w.EntityCount(), before);
}

TEST_F(Fire, GunBulletStartsAtTheMuzzleWithItsRowAndAFlash) {
  auto& c = Post(1);
  c.SigilByte = 8;
  c.CriticalStrike = 12;
  frame.Update(0.02f);
  Entity e = w.Query<Bullet1Comp>().Entities().at(0);
  auto b = w.Get<Bullet1Comp>(e);
  EXPECT_EQ(b.Speed, 40);
  EXPECT_EQ(b.Attack, 70);
  EXPECT_EQ(b.SigilByte, 8);
  EXPECT_EQ(b.CheckPoint, glm::vec3(1, 2, 3));
  EXPECT_EQ(w.Get<LifeTimeComp>(e).LifeTime, 1.5f);
  auto t = w.Get<ecs::LocalTransform>(e);
  EXPECT_EQ(t.position, glm::vec3(1, 2, 3));
  EXPECT_EQ(t.scale, 2.f);  // the template's
  EXPECT_TRUE(w.Has<GemPropComp>(e));
  EXPECT_EQ(Muzzles(), 1u);
}

TEST_F(Fire, OnlyGunAndSoloShowAFlashAndOnlyWithTheSettingOn) {
  for (int id : {2, 3, 4, 5, 7, 8, 9, 150, 151, 201, 202, 253}) Post(id);
  frame.Update(0.02f);
  EXPECT_EQ(Muzzles(), 0u);
  Post(6);
  frame.Update(0.02f);
  EXPECT_EQ(Muzzles(), 1u);
  // With the setting off, neither new shot adds a flash; the one still counted belongs to the
  // earlier kind 6 shot.
  muzzles = false;
  Post(1);
  Post(6);
  frame.Update(0.02f);
  EXPECT_EQ(Muzzles(), 1u);
}

TEST_F(Fire, KindsGetTheirDerivedValues) {
  Post(5).IsControlled = true;
  Post(7);
  Post(9).ExplosionRange = 60;
  Post(8).LockRadius = 300;
  Post(201);
  frame.Update(0.02f);

  auto rocket = Only<Bullet5Comp>();
  EXPECT_EQ(rocket.alignSpeed, 15.f);
  EXPECT_EQ(rocket.Speed, 0.f);
  auto shell = Only<Bullet7Comp>();
  // Ten less than the command's range: Post's 40 becomes 30 here, and the 60 given to kind 9
  // becomes 50 below.
  EXPECT_EQ(shell.ExplosionRange, 30);
  EXPECT_FLOAT_EQ(shell.DefenceScale, 0.4f);
  EXPECT_FLOAT_EQ(shell.DefLife, 2.f);
  // The turning rate is drawn at random, so only its range of 8 up to 12 can be checked.
  EXPECT_GE(shell.alignSpeed, 8.f);
  EXPECT_LT(shell.alignSpeed, 12.f);
  auto gravity = Only<Bullet9Comp>();
  EXPECT_EQ(gravity.ExplosionRange, 50);
  EXPECT_FLOAT_EQ(gravity.TimeScale, 0.6f);
  EXPECT_FLOAT_EQ(gravity.LifeTime, 3.f);
  Entity phalanx = w.Query<Bullet8Comp>().Entities().at(0);
  // The lock radius sets the size: 300 / 100 = 3, replacing the template's scale of 2.
  EXPECT_FLOAT_EQ(w.Get<ecs::LocalTransform>(phalanx).scale, 3.f);
  EXPECT_TRUE(w.Has<physics::TriggerEvents>(phalanx));
  EXPECT_EQ(Only<BulletBoss201Comp>().TargetPosition, glm::vec3(0, 5, -100));
  EXPECT_FLOAT_EQ(Only<BulletBoss201Comp>().DamageInterval, 0.2f);

  Post(5).IsControlled = false;
  frame.Update(0.02f);
  auto rockets = w.Query<Bullet5Comp>().Entities();
  // Two rockets now exist; this relies on the query listing the newer one last. Uncontrolled, it
  // turns at 5 instead of 15.
  EXPECT_EQ(w.Get<Bullet5Comp>(rockets.back()).alignSpeed, 5.f);
}

TEST_F(Fire, GemsOfTheTurretReachTheBulletAndLengthenTheDebuffs) {
  gems = {{10, 3}, {26, 25}, {22, 5}};
  // Only the address counts: the gem hook ignores its argument and returns gems. The pointer must
  // not be read as a real TurretItemInfo.
  for (int id : {1, 7, 9}) Post(id).tItemInfo = reinterpret_cast<TurretItemInfo*>(&item_view);
  Post(6);  // no item view: empty slots
  frame.Update(0.02f);
  Entity gun = w.Query<Bullet1Comp>().Entities().at(0);
  EXPECT_EQ(w.Get<GemPropComp>(gun).Gem3, glm::vec2(22, 5));
  // The gem {26, 25} adds 25 percent: 2 * 1.25 = 2.5 here, and 3 * 1.25 = 3.75 for kind 9.
  EXPECT_FLOAT_EQ(Only<Bullet7Comp>().DefLife, 2.5f);
  EXPECT_FLOAT_EQ(Only<Bullet9Comp>().LifeTime, 3.75f);
  Entity solo = w.Query<Bullet6Comp>().Entities().at(0);
  EXPECT_EQ(w.Get<GemPropComp>(solo).Gem2, glm::vec2(0.f));
}

TEST_F(Fire, MissilesDrawTheirLockTimeAndWaitWithTheLockOff) {
  // The values are random, so twenty missiles test the bounds rather than one lucky draw.
  for (int i = 0; i < 20; ++i) Post(2);
  frame.Update(0.02f);
  auto es = w.Query<Bullet2Comp>().IncludeDisabled().Entities();
  ASSERT_EQ(es.size(), 20u);
  for (Entity e : es) {
    auto m = w.Get<Bullet2Comp>(e);
    EXPECT_EQ(m.LockCoolTime, m.LockTime);
    EXPECT_GE(m.LockTime, 0.f);
    EXPECT_LE(m.LockTime, 0.4f);
    EXPECT_GE(m.alignSpeed, 25.f);
    EXPECT_LT(m.alignSpeed, 40.f);
    EXPECT_LE(glm::length(m.offsetPos), 20.f);
    EXPECT_TRUE(w.Has<BulletLockComp>(e));
    EXPECT_FALSE(w.IsEnabled<BulletLockComp>(e));
  }
}

TEST_F(Fire, BeamsAreBoundToTheirWeapon) {
  Scope scope;
  std::vector<std::pair<uint64_t, EntityRef>> bound;
  Listen(scope, EventDefine::BindingEntity, [&](uint64_t id, EntityRef e) { bound.emplace_back(id, e); });
  Post(4).AttackerId = 11;
  Post(253).AttackerId = 12;
  Post(3).AttackerId = 13;
  frame.Update(0.02f);
  // Kind 3 announces no binding, so three shots give two events, in the order in which they were
  // posted.
  ASSERT_EQ(bound.size(), 2u);
  EXPECT_EQ(bound[0].first, 11u);
  EXPECT_EQ(bound[1].first, 12u);
  Entity laser = w.Query<Bullet4Comp>().Entities().at(0);
  EXPECT_EQ(bound[0].second, (EntityRef{int32_t(laser.index), int32_t(laser.version)}));
  auto controlled = Only<Bullet253Comp>();
  EXPECT_EQ(controlled.StartPos, glm::vec3(1, 2, 3));
}

TEST_F(Fire, DestroyBulletEndsTheBeamsOfOneAttacker) {
  // The counts are what remains of attacker 5's entities; attacker 6 adds one to each. Types 4 and
  // 253 each remove both beam kinds, so either leaves 0 + 1 of both. Type 1 removes nothing and
  // leaves 1 + 1 everywhere.
  struct Case {
    int type;
    size_t lasers, controlled, phalanxes, boss;
  };
  for (Case c : {Case{4, 0, 0, 1, 1}, Case{253, 0, 0, 1, 1}, Case{8, 1, 1, 0, 1}, Case{201, 1, 1, 1, 0},
                 Case{1, 1, 1, 1, 1}}) {
    SCOPED_TRACE(c.type);
    ClearWorld(w);
    for (int id : {4, 253, 8, 201}) {
      Post(id).AttackerId = 5;
      Post(id).AttackerId = 6;  // another weapon's beam stays
    }
    // Queued behind the shots in the same update, so the destroy must already find the entities
    // those commands created.
    auto& d = queue.Acquire<ctoe_DestroyBullet>();
    d.AttackerId = 5;
    d.BulletType = c.type;
    queue.CToECommand(d);
    frame.Update(0.02f);
    EXPECT_EQ(w.Query<Bullet4Comp>().Count(), c.lasers + 1);
    EXPECT_EQ(w.Query<Bullet253Comp>().Count(), c.controlled + 1);
    EXPECT_EQ(w.Query<Bullet8Comp>().Count(), c.phalanxes + 1);
    EXPECT_EQ(w.Query<BulletBoss201Comp>().Count(), c.boss + 1);
  }
}

TEST(GemSlots, FirstGemOfTheLifeFunctionLengthensTime) {
  // 2 * (1 + 10 / 100) = 2.2: the first slot with function 26 counts, and the later one with 50 is
  // ignored.
  EXPECT_FLOAT_EQ(GetLeftTime({{0, 0}, {26, 10}, {26, 50}}, 2.f), 2.2f);
  EXPECT_FLOAT_EQ(GetLeftTime({{10, 3}, {0, 0}, {22, 5}}, 2.f), 2.f);
  EXPECT_FLOAT_EQ(GetLeftTime({{0, 0}, {26, 25}, {0, 0}}, 2.f), 2.5f);
  ctoe_Fire none;
  auto gems = CreateGemPropComp(FireServices{}, none);
  EXPECT_EQ(gems.Gem1, glm::vec2(0.f));
  EXPECT_EQ(gems.Gem3, glm::vec2(0.f));
}

}  // namespace
}  // namespace kestrune::battle
