/*
 * Drives enemies that attack force fields: ranged gunners, enemies pressing against a field,
 * groups that release members, and relic gunners that shoot at the flagship. Field and Shooter
 * build the two sides, and Gun supplies the same weapon values to both kinds of attack component.
 * Tests run whole frames and then read the attack state, the bullets or the hurt records. One test
 * plays a large crowd twice with different worker counts and demands identical results.
 */
#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/components/requests.h"
#include "battle/systems/bullets/enemy.h"
#include "battle/systems/enemies/enemy_fixture.h"
#include "platform/jobs/jobs.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle::enemies {
namespace {

struct Attacks : EnemyFrame {
  // The world pose is written by hand to match the local one, so the field is in its place from
  // the first frame, whichever system reads it first.
  ecs::Entity Field(glm::vec3 at, float radius) {
    ecs::LocalToWorld pose;
    pose.position = at;
    return w.Create(ecs::LocalTransform{at}, pose, ForceFieldComp{},
                    physics::PhysicsCollider{physics::Collider::Sphere(
                        {0, 0, 0}, radius, CollisionDef::CollisionFilterForceField)});
  }
  // Works for plain and relic attack components alike. IgnoreZ is set only where the component has
  // such a field, so the relic type compiles without it.
  template <class A = EnemyAttackComp>
  static A Gun() {
    A a;
    a.State = uint8_t(eEnemyState::Move);
    a.AttackType = 20;
    a.BulletType = uint8_t(eBulletType::EnGun);
    a.Attack = 7;
    a.Range = 300;
    a.SearchIntervalTime = 0.1f;
    a.CoolTime = 0.2f;
    a.BulletPrefabIndex = 3;
    a.BulletSpeed = 50;
    a.BulletlifeTime = 2;
    if constexpr (requires { a.IgnoreZ; }) a.IgnoreZ = 10000;
    return a;
  }
  // The movement and rotation types are None, so the flight rules neither carry the enemy along
  // nor turn it.
  ecs::Entity Shooter(glm::vec3 at, EnemyAttackComp a) {
    EnemyMoveComp m;
    m.MoveType = uint8_t(eMoveType::None);
    m.RotateType = uint8_t(eRotateType::None);
    m.OriginPosition = at;
    return w.Create(ecs::LocalTransform{at}, ecs::LocalToWorld{}, EnemyComp{}, m, a);
  }
};

TEST_F(Attacks, ARangedEnemyHoldsTurnsAndFiresAtTheNearestField) {
  Field({0, 0, 0}, 10);
  ecs::Entity enemy = Shooter({0, 0, 30}, Gun());  // below z 55: attacks at once
  Run(10);
  auto& a = w.Get<EnemyAttackComp>(enemy);
  EXPECT_NE(a.State, uint8_t(eEnemyState::Move));
  EXPECT_EQ(w.Get<EnemyMoveComp>(enemy).GroupType, 200);  // held in place
  // 60 more frames of 0.02 make 1.2 seconds, several times the cooldown of 0.2, which leaves time
  // to turn and fire.
  Run(60);
  size_t bullets = Count<EnemyBullet1Comp>();
  EXPECT_GT(bullets, 0u);
  w.Query<EnemyBullet1Comp, LifeTimeComp, ecs::LocalTransform>().ForEach(
      [](EnemyBullet1Comp& b, LifeTimeComp&, ecs::LocalTransform& t) {
        EXPECT_EQ(b.Attack, 7);
        EXPECT_EQ(b.Speed, 50.f);
        // The bullet's forward axis is +z, so a z near -1 means it flies from z 30 back towards
        // the field at the origin.
        EXPECT_LT((t.rotation * glm::vec3(0, 0, 1)).z, -0.99f);  // aimed down at the field
      });
}

// A crowd too big for one thread: which enemies pass a field or attack it, the shots they
// fire and the hits those shots land on the fields come out the same for any number of workers.
TEST(AttackCrowd, PlaysTheSameOnAnyWorkerCount) {
  // An empty TestBody makes the fixture a concrete class, so a lambda can build a fresh world for
  // each run instead of sharing the one a test gets.
  struct Crowd : Attacks {
    void TestBody() override {}
  };
  struct Outcome {
    std::vector<uint8_t> states;
    std::vector<float> ignore_z;
    std::vector<glm::vec3> shots;
    std::vector<std::pair<ecs::Entity, glm::vec3>> hits;
    // Compares floats exactly and in order, so the order in which entities were created has to
    // match as well as the values.
    bool operator==(const Outcome&) const = default;
  };
  auto play = [](int workers) {
    // Declared before the world, so the worker limit covers its construction, every frame and its
    // destruction.
    jobs::ScopedWorkers use(workers);
    Crowd c;
    AddEnemyBulletSystems(c.frame);
    // Seven fields of radius 30 stand 100 apart, which leaves gaps of 40 where enemies can slip
    // through.
    for (int x = -300; x <= 300; x += 100) c.Field({float(x), 0, 100}, 30);
    // The fixed seed gives both runs the same crowd. The braces below also fix the order of the
    // two draws, x before z.
    ecs::Xorshift32 r{5};
    for (int i = 0; i < 20000; ++i) c.Shooter({r.Uniform(-320, 320), 0, r.Uniform(140, 380)}, Attacks::Gun());
    c.Run(120);
    Outcome o;
    c.w.Query<EnemyAttackComp>().ForEach([&](EnemyAttackComp& a) {
      o.states.push_back(a.State);
      o.ignore_z.push_back(a.IgnoreZ);
    });
    c.w.Query<EnemyBullet1Comp, ecs::LocalTransform>().ForEach(
        [&](EnemyBullet1Comp&, ecs::LocalTransform& t) { o.shots.push_back(t.position); });
    c.w.Query<ForceFieldHurtComp>().ForEach(
        [&](ForceFieldHurtComp& h) { o.hits.emplace_back(h.hurtEntity, h.position); });
    return o;
  };
  Outcome one = play(1);
  // These minimums make sure the comparison below does not pass on empty or nearly empty lists.
  EXPECT_GT(one.shots.size(), 100u);
  EXPECT_GT(one.hits.size(), 100u);
  EXPECT_GT(std::count(one.ignore_z.begin(), one.ignore_z.end(), 100.f), 100);  // some passed a field
  EXPECT_TRUE(one == play(8));
}

TEST_F(Attacks, TheAttackEndsWhenTheFieldGoesAndFlightResumes) {
  ecs::Entity field = Field({0, 0, 0}, 40);
  ecs::Entity enemy = Shooter({0, 0, 30}, Gun());
  // 20 frames are 0.4 seconds, enough for several searches at 0.1 apart, so the attack is under
  // way when the field goes.
  Run(20);
  w.Destroy(field);
  Run(40);
  EXPECT_EQ(w.Get<EnemyAttackComp>(enemy).State, uint8_t(eEnemyState::Move));
  // The value was 200 while the enemy was held, so 0 shows that it is free to move again.
  EXPECT_EQ(w.Get<EnemyMoveComp>(enemy).GroupType, 0);
}

TEST_F(Attacks, FarFieldsAreNeverChosenAndPausedTimersStand) {
  // The surface is only 10 units away, well inside the range of 300, so the distance to the centre
  // must be what rules this field out.
  Field({0, 0, -3000}, 2990);  // its surface is in range, its centre 3000 away
  ecs::Entity enemy = Shooter({0, 0, 0}, Gun());
  Run(20);
  EXPECT_EQ(w.Get<EnemyAttackComp>(enemy).State, uint8_t(eEnemyState::Move));
  // With the battle stopped, the search timer must keep its value and neither run on nor reset.
  Play(false);
  float t = w.Get<EnemyAttackComp>(enemy).SearchCurTime;
  Run(5);
  EXPECT_EQ(w.Get<EnemyAttackComp>(enemy).SearchCurTime, t);
}

TEST_F(Attacks, PressingAFieldHurtsItEveryCoolDown) {
  ecs::Entity field = Field({0, 0, 0}, 40);
  ecs::Entity enemy =
      w.Create(ecs::LocalTransform{{1, 2, 3}}, EnemyAttackForceFiledComp{9, 0.1f, 0.f, field});
  std::vector<ForceFieldHurtComp> hits;
  // Only the initialization group runs here, so the time step is set by hand, and the first update
  // still uses the earlier one. At 0.05 a step and a cooldown of 0.1, a hit falls on about every
  // second update, or 5 in 10. The bounds of 4 and 6 allow for the start and for rounding.
  for (int i = 0; i < 10; ++i) {
    frame.Initialization().OnUpdate(w);
    w.Query<ForceFieldHurtComp>().ForEach([&](ecs::Entity e, ForceFieldHurtComp& h) { hits.push_back(h); });
    // Removing the records after reading them keeps each hit from being counted again in the next
    // round.
    for (ecs::Entity e : w.Query<ForceFieldHurtComp>().Entities()) w.Destroy(e);
    w.time.delta = 0.05f;
  }
  ASSERT_GE(hits.size(), 4u);
  EXPECT_LE(hits.size(), 6u);
  EXPECT_EQ(hits[0].hurtEntity, field);
  EXPECT_EQ(hits[0].Attack, 9);
  EXPECT_EQ(hits[0].bulletType, uint8_t(eBulletType::Crash));
  EXPECT_EQ(hits[0].position, glm::vec3(1, 2, 3));
  (void)enemy;
}

TEST_F(Attacks, GroupsReleaseTheirNextLivingMembers) {
  ecs::Entity root = w.Create(ecs::LocalTransform{}, ecs::LocalToWorld{}, EnemyGroupComp{},
                              EnemyGroupAttackComp{1, 0.05f, 0, 0, 3});
  std::vector<ecs::Entity> kids;
  for (int i = 0; i < 5; ++i) {
    ecs::Entity k = w.Create(ecs::LocalTransform{{float(i), 0, 0}}, ecs::LocalToWorld{}, EnemyComp{});
    w.SetParent(k, root);
    kids.push_back(k);
  }
  // The first member is gone before the first release, so the group must skip it and still let
  // three others go.
  w.Destroy(kids[0]);
  // Three frames of 0.02 pass the cooldown of 0.05 once, so exactly one release of 3 happens.
  Run(3);
  // A member counts as released once it is alive, moves by itself and no longer has a parent.
  auto released = [&] {
    std::vector<bool> out;
    for (ecs::Entity k : kids)
      out.push_back(w.Exists(k) && w.Has<EnemyMoveComp>(k) && !w.Has<ecs::Parent>(k));
    return out;
  };
  EXPECT_EQ(released(), (std::vector<bool>{false, true, true, true, false}));
  auto& m = w.Get<EnemyMoveComp>(kids[1]);
  EXPECT_EQ(m.DirNormalize, glm::vec3(0, 0, -1));
  EXPECT_EQ(m.Acce, 2.f);
  // The total is now 0.12 seconds, past the second cooldown. Only one member is left, so fewer
  // than three go.
  Run(3);
  EXPECT_EQ(released(), (std::vector<bool>{false, true, true, true, true}));
  Run(3);  // no members left: the root goes
  EXPECT_FALSE(w.Exists(root));
}

TEST_F(Attacks, AGroupWithoutACountStillReleasesOne) {
  ecs::Entity root = w.Create(ecs::LocalTransform{}, ecs::LocalToWorld{}, EnemyGroupComp{},
                              EnemyGroupAttackComp{1, 10.f, 0, 0, 0});
  for (int i = 0; i < 3; ++i) w.SetParent(w.Create(ecs::LocalTransform{}, ecs::LocalToWorld{}), root);
  // One frame as long as the cooldown brings one release. The count is 0, yet one of the three
  // children leaves.
  frame.Update(10.f);
  EXPECT_EQ(w.Children(root).size(), 2u);
}

TEST_F(Attacks, RelicGunnersStopTurnAndShootTheFlagship) {
  Field({0, 0, 0}, 10);
  Globals().MainPositon = {0, 0, 0};
  auto a = Gun<RelicEnemyAttackComp>();
  // The range drops from 300 to 100, so the gunner at 50 can reach the flagship at the origin and
  // the one at 500 cannot.
  a.Range = 100;
  RelicEnemyMoveComp m;
  m.RotateType = 255;
  ecs::Entity near = w.Create(ecs::LocalTransform{{50, 0, 0}}, ecs::LocalToWorld{}, EnemyComp{}, a, m);
  ecs::Entity far = w.Create(ecs::LocalTransform{{500, 0, 0}}, ecs::LocalToWorld{}, EnemyComp{}, a, m);
  Run(30);
  EXPECT_EQ(w.Get<RelicEnemyMoveComp>(near).MoveType, 1);
  EXPECT_EQ(w.Get<RelicEnemyAttackComp>(near).State, uint8_t(eEnemyState::Attack));
  EXPECT_EQ(w.Get<RelicEnemyAttackComp>(far).State, uint8_t(eEnemyState::Move));
  EXPECT_GT(Count<EnemyBullet1Comp>(), 0u);
}

}  // namespace
}  // namespace kestrune::battle::enemies
