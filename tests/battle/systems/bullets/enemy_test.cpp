#include "battle/systems/bullets/enemy.h"

#include "battle/systems/bullets/battle_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct EnemyFire : testing_support::BattleFixture {
  EnemyFire() {
    AddEnemyBulletSystems(frame);
    AddRow(150, 1, 100, 3.f);
    AddRow(151, 1, 20, 3.f);
  }
  Entity Field(glm::vec3 at, float radius) {
    ecs::LocalToWorld pose;
    pose.position = at;
    Entity e = w.Create(ecs::LocalTransform{at}, pose);
    w.Add(e, physics::PhysicsCollider{
                 physics::Collider::Sphere({}, radius, CollisionDef::CollisionFilterForceField)});
    return e;
  }
};

TEST_F(EnemyFire, GunBulletReachesOnlyAsFarAsItFliesInAShortMoment) {
  Entity field = Field({0, 0, 10}, 2);
  Enemy({0, 0, 3});  // enemies are not in the way of enemy bullets
  auto& c = Fire(150, {0, 0, 0});
  c.Attack = 7;
  Step(0.02f);  // made and tested from the muzzle: reaches 5 units, the field is at 8
  EXPECT_EQ(Count<ForceFieldHurtComp>(), 0u);
  Step(0.02f);
  Step(0.02f);  // at 4 now: the ray reaches 9
  auto hurts = All<ForceFieldHurtComp>();
  ASSERT_EQ(hurts.size(), 1u);
  EXPECT_EQ(hurts[0].hurtEntity, field);
  EXPECT_EQ(hurts[0].bulletType, 150);
  EXPECT_EQ(hurts[0].Attack, 7);
  EXPECT_NEAR(hurts[0].position.z, 8.f, 1e-3f);
}

TEST_F(EnemyFire, MissileBlastHurtsUpToItsLimitTheFrameAfter) {
  for (float x : {-4.f, 0.f, 4.f}) Field({x, 0, -6}, 1);  // behind the missile, inside its blast
  struct Case {
    int max_hurt;
    size_t records;
  };
  for (Case c : {Case{2, 2}, Case{0, 1}, Case{5, 3}}) {
    SCOPED_TRACE(c.max_hurt);
    for (Entity r : w.Query<ForceFieldHurtComp>().Entities()) w.Destroy(r);
    auto& f = Fire(151, {0, 0, 0});
    f.ExplosionRange = 10;
    f.TargetPosition = {0, 0, 100};
    f.MaxHurtNum = c.max_hurt;
    Step(0.02f);
    Entity m = w.Query<Bullet151Comp>().Entities().back();
    w.Get<LifeTimeComp>(m).LifeTime = 0.05f;
    Step(0.02f);  // explodes in place
    EXPECT_EQ(Count<EnBulletExplosionComp>(), 1u);
    EXPECT_EQ(Count<ForceFieldHurtComp>(), 0u);
    w.Destroy(m);
    Step(0.02f);
    EXPECT_EQ(Count<EnBulletExplosionComp>(), 0u);
    EXPECT_EQ(Count<ForceFieldHurtComp>(), c.records);
  }
}

TEST_F(EnemyFire, BossLaserHurtsOnItsTickAndReportsItsEndEveryFrame) {
  Field({0, 0, -50}, 5);
  auto& c = Fire(201, {0, 5, 0});
  c.AttackerId = 4;
  Step(0.08f);  // made and run this frame: the first tick comes 0.2 s on
  Step(0.08f);
  EXPECT_EQ(Count<ForceFieldHurtComp>(), 0u);
  Step(0.08f);
  EXPECT_EQ(Count<ForceFieldHurtComp>(), 1u);
  EXPECT_EQ(Count<BulletHitPositionComp>(), 3u);
  EXPECT_EQ(All<BulletHitPositionComp>()[0].attackerId, 4u);
}

}  // namespace
}  // namespace kestrune::battle
