/*
 * Follows homing missiles from launch through target search and steering to the blast. Launch
 * fires one and returns its entity, AskNow makes it search in the next frame, and the tests then
 * read the target it chose or the explosion it left. Two tests write the target straight into the
 * missile, so steering and losing a target are checked apart from the search.
 */
#include "battle/systems/bullets/homing.h"

#include "battle/systems/bullets/battle_fixture.h"
#include "battle/systems/locks/bullet_lock.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct Missile : testing_support::BattleFixture {
  Missile() {
    AddBulletLockSystem(frame);
    AddRow(2, 1, 50, 3.f);
  }
  // The fire command must be filled in before Step, because that frame turns it into the missile
  // whose entity is returned.
  Entity Launch(glm::vec3 from, int sigil = 16) {
    auto& c = Fire(2, from);
    c.SigilByte = sigil;
    c.ExplosionRange = 12;
    Step();
    return w.Query<Bullet2Comp>().Entities().back();
  }
  // A search switches the lock component off again, so this is needed before each one.
  void AskNow(Entity m) {
    auto& b = w.Get<Bullet2Comp>(m);
    b.offsetPos = glm::vec3(0.f);
    b.LockCoolTime = b.LockTime = 1.f;
    w.SetEnabled<BulletLockComp>(m, true);
  }
};

TEST_F(Missile, LockTakesTheFirstOfEquallyNearEnemiesWithinRange) {
  Entity m = Launch({0, 0, 0});  // flies along +z, 1 unit a frame
  Entity far = Enemy({0, 0, 302});
  AskNow(m);
  Step();  // searched from z = 1: 301 away
  EXPECT_EQ(w.Get<Bullet2Comp>(m).TargetEntity, Entity{});
  EXPECT_FALSE(w.IsEnabled<BulletLockComp>(m));

  // Both side enemies are equally far from the missile, so the tie goes to the one created first.
  Entity left = Enemy({-100, 0, 1});
  Enemy({100, 0, 1});
  AskNow(m);
  Step();  // searched from z = 2: the far one is 300 away, just out
  EXPECT_EQ(w.Get<Bullet2Comp>(m).TargetEntity, left);
  EXPECT_NE(w.Get<Bullet2Comp>(m).TargetEntity, far);
}

TEST_F(Missile, SteersToItsTargetAndExplodesOnTheFuse) {
  Entity target = Enemy({40, 0, 40});
  Entity m = Launch({0, 0, 0});
  w.Get<Bullet2Comp>(m).TargetEntity = target;
  // The limit of 200 frames ends the loop even if the missile never explodes.
  for (int i = 0; i < 200 && Count<BulletExplosionComp>() == 0; ++i) Step();
  auto blasts = All<BulletExplosionComp>();
  ASSERT_EQ(blasts.size(), 1u);
  EXPECT_EQ(blasts[0].BulletType, 2);
  EXPECT_EQ(blasts[0].TurretSigil, 16);
  EXPECT_EQ(blasts[0].Radius, 12.f);
  EXPECT_LT(glm::distance(blasts[0].Position, glm::vec3(40, 0, 40)), 2.f + kMissileFuseLength);
  EXPECT_EQ(w.Get<LifeTimeComp>(m).LifeTime, 0.f);
}

TEST_F(Missile, LostTargetFliesStraightAndExplodesWithoutSigilWhenLifeRunsOut) {
  Entity target = Enemy({0, 0, 200});
  Entity m = Launch({0, 0, 0});
  w.Get<Bullet2Comp>(m).TargetEntity = target;
  // The target entity still exists here. The dead mark alone must make the missile give it up.
  w.Add(target, EnemyDeadComp{});
  w.Get<LifeTimeComp>(m).LifeTime = 0.05f;
  glm::quat heading = w.Get<ecs::LocalTransform>(m).rotation;
  Step();
  auto blasts = All<BulletExplosionComp>();
  ASSERT_EQ(blasts.size(), 1u);
  // Launch fired it with sigil 16, but a blast caused by life running out carries 0.
  EXPECT_EQ(blasts[0].TurretSigil, 0);
  EXPECT_EQ(w.Get<ecs::LocalTransform>(m).rotation, heading);
}

}  // namespace
}  // namespace kestrune::battle
