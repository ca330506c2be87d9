/*
 * Checks when rockets and shells of types 5, 6, 7 and 9 end and what they leave: a blast, a blast
 * carrying debuff values, or a gravity field. Shoot queues a shell and returns its fire command,
 * which a test may still change until the next Step turns it into a bullet. Several tests then
 * overwrite the remaining life to reach the end of a flight without waiting for it.
 */
#include "battle/systems/bullets/shells.h"

#include "battle/systems/bullets/battle_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct Shells : testing_support::BattleFixture {
  Shells() {
    for (int id : {5, 6, 7, 9}) AddRow(id, 0, 100, 3.f);
  }
  // A shell flying along +z, aimed far ahead.
  ctoe_Fire& Shoot(int id, int range = 5) {
    auto& c = Fire(id, {0, 0, 0});
    c.ExplosionRange = range;
    c.TargetPosition = {0, 0, 1000};
    return c;
  }
};

// In whole units 5 / 4 gives 1, which falls short of the gap of 1.5, and 5 / 2 gives 2, which
// bridges it.
TEST_F(Shells, FuseRadiusIsAQuarterOrHalfOfTheBlastInWholeUnits) {
  // Range 5: a rocket's fuse reaches 1 unit, a shell's 2 units; the enemy's surface is 1.5 away.
  struct Case {
    int id;
    bool blows;
  };
  for (Case c : {Case{5, false}, Case{6, true}, Case{9, true}}) {
    SCOPED_TRACE(c.id);
    ClearWorld(w);
    for (Entity r : w.Query<BulletExplosionComp>().Entities()) w.Destroy(r);
    // The centre is 3.5 above the path and the radius is 2, which leaves the gap of 1.5.
    Enemy({0, 1.5f + 2.f, 0}, 2.f);
    Shoot(c.id);
    // The tiny step keeps the shell beside the enemy, so the sideways gap decides.
    Step(0.001f);
    float life = All<LifeTimeComp>().at(0).LifeTime;
    EXPECT_EQ(life == 0.f, c.blows);
    // Type 9 ends too, but leaves no blast.
    EXPECT_EQ(Count<BulletExplosionComp>(), c.blows && c.id != 9 ? 1u : 0u);
  }
}

TEST_F(Shells, LowLifeEndsAnElectricShellAtOneTenthButNotASoloShell) {
  Shoot(6);
  Shoot(7).ExplosionRange = 40;  // becomes the debuff's defence factor; the blast is always 30
  Step(0.001f);
  // The life can only be overwritten after the first Step, which creates the bullets. Both shells
  // get the same 0.1, yet only type 7 may blow.
  w.Query<LifeTimeComp>().ForEach([](LifeTimeComp& l) { l.LifeTime = 0.1f; });
  Step(0.001f);
  auto blasts = All<BulletExplosionComp>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].BulletType, 7);
  EXPECT_EQ(blasts[0].Radius, 30.f);
  EXPECT_FLOAT_EQ(blasts[0].Param1.x, 2.f);   // the debuff's life
  EXPECT_FLOAT_EQ(blasts[0].Param1.y, 0.4f);  // and its defence factor
}

TEST_F(Shells, UncontrolledRocketBlowsNearItsAimAndAControlledOnePassesOn) {
  for (bool controlled : {false, true}) {
    SCOPED_TRACE(controlled);
    ClearWorld(w);
    for (Entity r : w.Query<BulletExplosionComp>().Entities()) w.Destroy(r);
    auto& c = Shoot(5);
    c.IsControlled = controlled;
    c.TargetPosition = {0, 0, 30};
    // Runs for at most 5 seconds of play and stops at the first blast.
    for (int i = 0; i < 100 && Count<BulletExplosionComp>() == 0; ++i) Step(0.05f);
    Entity rocket = w.Query<Bullet5Comp>().Entities().at(0);
    auto b = w.Get<Bullet5Comp>(rocket);
    EXPECT_LE(b.Speed, 200.f);
    if (controlled) {
      EXPECT_EQ(Count<BulletExplosionComp>(), 0u);
      // Beyond 60 the rocket is more than twice as far out as its aim at 30.
      EXPECT_GT(w.Get<ecs::LocalTransform>(rocket).position.z, 60.f);
      EXPECT_NE(b.LastDir, glm::vec3(0.f));
    } else {
      auto blasts = All<BulletExplosionComp>();
      ASSERT_EQ(blasts.size(), 1u);
      EXPECT_LT(glm::distance(blasts[0].Position, glm::vec3(0, 0, 30)), 10.f);
    }
  }
}

TEST_F(Shells, GravityShellLeavesOneFieldAndNoBlast) {
  ConvertTemplates(w, std::vector<TemplateObject>(10));
  auto& c = Shoot(9, 60);
  c.Attack = 33;
  Step(0.02f);
  // The step of 0.02 cannot use up a life of 0.05, so the shell ends with some life left.
  w.Query<LifeTimeComp>().ForEach([](LifeTimeComp& l) { l.LifeTime = 0.05f; });
  Step(0.02f);
  EXPECT_EQ(Count<BulletExplosionComp>(), 0u);
  auto fields = All<GravityFiledComp>();
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].BulletType, 9);
  EXPECT_EQ(fields[0].Attack, 33);
  // The range of 60 returns as a time factor of 0.6, while the field's own blast range is 50.
  EXPECT_FLOAT_EQ(fields[0].TimeScale, 0.6f);
  EXPECT_FLOAT_EQ(fields[0].LifeTime, 3.f);
  EXPECT_EQ(fields[0].ExplosionRange, 50);
  Entity f = w.Query<GravityFiledComp>().Entities()[0];
  EXPECT_TRUE(w.Has<physics::TriggerEvents>(f));
  EXPECT_TRUE(w.Has<GemPropComp>(f));
}

}  // namespace
}  // namespace kestrune::battle
