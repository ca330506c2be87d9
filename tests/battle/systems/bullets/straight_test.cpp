#include "battle/systems/bullets/straight.h"

#include "battle/systems/bullets/battle_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;
using Gun = testing_support::BattleFixture;

TEST_F(Gun, FirstCheckStartsAtTheMuzzleNotTheWorldOrigin) {
  // An enemy near the world origin, off the bullet's path, and one just ahead of the muzzle.
  Entity off_path = Enemy({50, 0, 8.5f});  // on a ray from the origin
  Entity ahead = Enemy({100, 0, 6});
  Fire(1, {100, 0, 0});
  Step();  // fired: the first frame moves it without a test
  ASSERT_EQ(Count<Bullet1Comp>(), 1u);
  EXPECT_EQ(All<Bullet1Comp>()[0].CheckPoint, glm::vec3(100, 0, 0));
  EXPECT_EQ(Count<EntityHurtComp>(), 0u);
  Entity bullet = w.Query<Bullet1Comp>().Entities()[0];
  glm::vec3 before = w.Get<ecs::LocalTransform>(bullet).position;

  Step();  // the check frame finds the enemy ahead and the bullet stops
  auto hits = All<EntityHurtComp>();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].hurtEntity, ahead);
  EXPECT_NE(hits[0].hurtEntity, off_path);
  EXPECT_EQ(hits[0].bulletType, 1);
  EXPECT_EQ(hits[0].Attack, 50);
  EXPECT_EQ(hits[0].LocationIndex, 3);
  EXPECT_EQ(hits[0].TurretSigil, 16);
  EXPECT_NEAR(hits[0].position.z, 4.f, 1e-3f);
  EXPECT_EQ(w.Get<LifeTimeComp>(bullet).LifeTime, 0.f);
  EXPECT_EQ(w.Get<ecs::LocalTransform>(bullet).position, before);
  EXPECT_EQ(Count<GemPropComp>(), 2u);  // the bullet's and the record's copy
}

TEST_F(Gun, FliesStraightAndChecksEverySecondFrame) {
  Fire(1, {0, 0, 0}, glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));  // along +x
  std::vector<int> flags;
  for (int i = 0; i < 5; ++i) {
    Step(0.1f);
    flags.push_back(All<Bullet1Comp>()[0].CheckFlag);
  }
  EXPECT_EQ(flags, (std::vector<int>{1, 0, 1, 0, 1}));  // checked on its second and fourth frame
  auto b = All<Bullet1Comp>()[0];
  Entity e = w.Query<Bullet1Comp>().Entities()[0];
  glm::vec3 p = w.Get<ecs::LocalTransform>(e).position;
  EXPECT_NEAR(p.x, 50.f, 1e-3f);  // five frames of 0.1 s at 100 units per second
  EXPECT_NEAR(b.CheckPoint.x, 40.f, 1e-3f);
  EXPECT_EQ(Count<EntityHurtComp>(), 0u);
}

TEST_F(Gun, PiercingRayHurtsUpToItsLimitAndReportsTheFarthestPoint) {
  for (float z : {10.f, 30.f, 50.f, 70.f}) Enemy({0, 0, z});
  struct Case {
    int max_hurt;
    size_t records;
    float end_z;
  };
  for (Case c : {Case{2, 2, 28.f}, Case{0, 1, 8.f}, Case{9, 4, 68.f}}) {
    SCOPED_TRACE(c.max_hurt);
    for (Entity r : w.Query<EntityHurtComp>().Entities()) w.Destroy(r);
    for (Entity r : w.Query<BulletHitPositionComp>().Entities()) w.Destroy(r);
    auto& c3 = Fire(3, {0, 0, 0});
    c3.MaxHurtNum = c.max_hurt;
    c3.AttackerId = 9;
    Step();
    EXPECT_EQ(Count<Bullet3Comp>(), 0u);  // gone in the frame it was made
    EXPECT_EQ(Count<EntityHurtComp>(), c.records);
    auto ends = All<BulletHitPositionComp>();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].attackerId, 9u);
    EXPECT_NEAR(ends[0].Position.z, c.end_z, 1e-3f);
    EXPECT_EQ(ends[0].Destroy, 0);
  }
  // Aimed away from every enemy: no record at all.
  for (Entity r : w.Query<BulletHitPositionComp>().Entities()) w.Destroy(r);
  Fire(3, {0, 0, 0}, glm::angleAxis(glm::radians(180.f), glm::vec3(0, 1, 0)));
  Step();
  EXPECT_EQ(Count<BulletHitPositionComp>(), 0u);
}

}  // namespace
}  // namespace kestrune::battle
