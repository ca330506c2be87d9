/*
 * Exercises what bullets leave behind when they go off: blast entities that turn into hurt records
 * or debuff requests, the debuff that wears off, and the gravity field that slows enemies and then
 * blows. Each test puts enemies and a blast or field into the fixture's world, advances it with
 * Step, and reads the records the systems created. The records stay in the world once they are
 * made, so a test that runs several cases clears them before each one.
 */
#include "battle/systems/bullets/fields.h"

#include "battle/systems/bullets/battle_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct Fields : testing_support::BattleFixture {
  Fields() { AddFieldSystems(frame); }
  Entity Blast(int type, int max_hurt, glm::vec3 param1 = glm::vec3(0.f)) {
    BulletExplosionComp x;
    x.BulletType = type;
    x.Radius = 10;
    x.Attack = 20;
    x.MaxHurtNum = max_hurt;
    x.Param1 = param1;
    x.TurretSigil = 2;
    return w.Create(x, GemPropComp{{26, 1}, {}, {}});
  }
};

TEST_F(Fields, BlastHurtsUpToItsLimitOnceAndIsGone) {
  for (float x : {-6.f, -3.f, 0.f, 3.f, 6.f}) Enemy({x, 0, 0}, 1);
  struct Case {
    int max_hurt;
    size_t records;
  };
  // All five enemies lie within the radius of 10. A limit of 3 gives 3 records, a limit of 0 still
  // gives one, and a limit of 9 gives only the 5 there are.
  for (Case c : {Case{3, 3}, Case{0, 1}, Case{9, 5}}) {
    SCOPED_TRACE(c.max_hurt);
    for (Entity r : w.Query<EntityHurtComp>().Entities()) w.Destroy(r);
    Entity blast = Blast(2, c.max_hurt);
    Step();
    EXPECT_FALSE(w.Exists(blast));
    auto hurts = All<EntityHurtComp>();
    ASSERT_EQ(hurts.size(), c.records);
    EXPECT_EQ(hurts[0].bulletType, 2);
    EXPECT_EQ(hurts[0].TurretSigil, 2);
    EXPECT_EQ(Count<EntityElectricFiledComp>(), 0u);
  }
  // With nobody left to hurt, the blast must still be removed.
  for (Entity e : w.Query<EnemyComp>().Entities()) w.Destroy(e);
  Entity empty = Blast(2, 3);
  Step();
  EXPECT_FALSE(w.Exists(empty));
}

TEST_F(Fields, ElectricBlastAsksForADebuffThatWearsOff) {
  Entity enemy = Enemy({0, 0, 0}, 1);
  Blast(7, 1, {3, 0.5f, 0});
  Step();
  auto asks = All<EntityElectricFiledComp>();
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].hurtEntity, enemy);
  EXPECT_FLOAT_EQ(asks[0].DefScale, 0.5f);
  EXPECT_FLOAT_EQ(asks[0].LifeTime, 3.f);

  w.Get<EnemyComp>(enemy).DefScale = 0.5f;
  w.Add(enemy, ElectricFiledComp{0.5f, 0.5f});
  // Four steps use 0.4 of the 0.5 life, so the debuff holds. The next 0.2 takes it past the end,
  // and the defence factor returns to 1.
  for (int i = 0; i < 4; ++i) Step(0.1f);
  EXPECT_TRUE(w.Has<ElectricFiledComp>(enemy));
  Step(0.2f);
  EXPECT_FALSE(w.Has<ElectricFiledComp>(enemy));
  EXPECT_EQ(w.Get<EnemyComp>(enemy).DefScale, 1.f);
}

TEST_F(Fields, GravityFieldSlowsStayersToTheLowestFactorThenBlowsOnce) {
  Entity relic = w.Create(RelicEnemyMoveComp{});
  Entity wave = w.Create(EnemyMoveComp{});
  Entity group = w.Create(EnemyMoveComp{});
  std::vector<Entity> members;
  for (int i = 0; i < 50; ++i) {
    members.push_back(w.Create());
    w.SetParent(members.back(), group);
  }
  GravityFiledComp g;
  g.TimeScale = 0.4f;
  g.LifeTime = 1.f;
  g.ExplosionRange = 30;
  g.MaxHurtNum = 3;
  Entity field = w.Create(g, GemPropComp{});
  auto& contacts = w.AddBuffer<physics::TriggerEvent>(field);
  w.Get<RelicEnemyMoveComp>(relic).TimeScale = 0.3f;  // slowed more by something else
  contacts.push_back({field, relic, physics::TriggerState::Stay});
  // This contact names the field second, so the system has to accept it on either side of the
  // pair.
  contacts.push_back({wave, field, physics::TriggerState::Stay});
  // The contact names a member, but the slowdown lands on its parent group.
  contacts.push_back({field, members[0], physics::TriggerState::Stay});
  // Running the system directly lets it read the handwritten contacts without a whole frame
  // passing first.
  GravityFiledSystem system(frame.physics(), frame.EndSimulation());
  system.OnUpdate(w);
  EXPECT_FLOAT_EQ(w.Get<RelicEnemyMoveComp>(relic).TimeScale, 0.3f);
  EXPECT_FLOAT_EQ(w.Get<EnemyMoveComp>(wave).TimeScale, 0.4f);
  EXPECT_FLOAT_EQ(w.Get<EnemyMoveComp>(group).TimeScale, 0.6f);  // 1 - 0.6 / 1.5

  // The remaining life is shorter than the next step of 0.02, so the field ends within it.
  w.Get<GravityFiledComp>(field).LifeTime = 0.01f;
  Step(0.02f);
  EXPECT_FALSE(w.Exists(field));
  auto blasts = All<BulletExplosionComp>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].Radius, 30.f);
  EXPECT_EQ(blasts[0].BulletType, 9);
}

}  // namespace
}  // namespace kestrune::battle
