#include "battle/systems/bullets/beams.h"

#include "battle/systems/bullets/battle_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;
using Beams = testing_support::BattleFixture;

TEST_F(Beams, ControlledLaserHurtsAfterItsFirstIntervalThenEveryFifthOfASecond) {
  Enemy({0, 0, 50});
  auto& c = Fire(253, {0, 0, 0});
  c.TargetPosition = {0, 0, 100};
  c.MaxHurtNum = 3;
  Step(0.05f);  // made with no wait: hurts in its first frame
  EXPECT_EQ(Count<EntityHurtComp>(), 1u);
  for (int i = 0; i < 3; ++i) Step(0.05f);
  EXPECT_EQ(Count<EntityHurtComp>(), 1u);
  Step(0.05f);
  Step(0.05f);  // 0.2 s gone, give or take a rounding
  EXPECT_EQ(Count<EntityHurtComp>(), 2u);
  auto hurt = All<EntityHurtComp>()[0];
  EXPECT_EQ(hurt.bulletType, 253);
  EXPECT_EQ(hurt.bulletEntity, w.Query<Bullet253Comp>().Entities()[0]);
}

TEST_F(Beams, LockedLaserReportsItsEndAndEndsWhenTheTargetDies) {
  Entity blocker = Enemy({0, 0, 20});
  Entity target = Enemy({0, 0, 60});
  auto& c = Fire(4, {0, 0, 0});
  c.TargetEntity = target;
  c.MaxHurtNum = 1;
  c.AttackerId = 8;
  Step(0.02f);  // the transform system places the beam after it is made
  Step(0.1f);   // 0.1 s after firing: the first hurt
  auto hurts = All<EntityHurtComp>();
  ASSERT_EQ(hurts.size(), 1u);
  EXPECT_EQ(hurts[0].hurtEntity, blocker);  // the nearer one is on the ray
  EXPECT_EQ(hurts[0].targetEntity, target);
  auto ends = All<BulletHitPositionComp>();
  ASSERT_FALSE(ends.empty());
  EXPECT_NEAR(ends.back().Position.z, 58.f, 1e-3f);  // where the ray meets the target
  EXPECT_EQ(ends.back().Destroy, 0);

  w.Add(target, EnemyDeadComp{});
  Step(0.02f);
  ends = All<BulletHitPositionComp>();
  EXPECT_EQ(ends.back().Destroy, 1);
  EXPECT_EQ(ends.back().Position, glm::vec3(0.f));
  EXPECT_EQ(Count<Bullet4Comp>(), 0u);
}

TEST_F(Beams, PhalanxHurtsTheFirstContactsUpToItsLimitSkippingExits) {
  AddRow(8, 1, 0, 0.f);
  auto& c = Fire(8, {0, 0, 0});
  c.MaxHurtNum = 2;
  c.LockRadius = 100;
  Step(0.02f);
  Entity beam = w.Query<Bullet8Comp>().Entities()[0];
  Entity a = Enemy({0, 0, 5}), b = Enemy({0, 0, 10}), d = Enemy({0, 0, 15});
  w.Get<Bullet8Comp>(beam).DamageInterval = 0;
  auto fill = [&](physics::TriggerState second) {
    auto& buf = w.GetBuffer<physics::TriggerEvent>(beam);
    buf.clear();
    buf.push_back({beam, a, physics::TriggerState::Stay});
    buf.push_back({b, beam, second});
    buf.push_back({beam, d, physics::TriggerState::Stay});
  };
  // The physics step refills the buffer; this beam's template has no collider, so fill it after.
  frame.Bullets().OnUpdate(w);
  fill(physics::TriggerState::Stay);
  w.Get<Bullet8Comp>(beam).DamageInterval = 0;
  frame.Bullets().OnUpdate(w);
  frame.EndSimulation().Playback(w);
  auto hurts = All<EntityHurtComp>();
  ASSERT_EQ(hurts.size(), 2u);
  EXPECT_EQ(hurts[0].hurtEntity, a);
  EXPECT_EQ(hurts[1].hurtEntity, b);
  EXPECT_EQ(hurts[1].position, glm::vec3(0, 0, 10));

  fill(physics::TriggerState::Exit);
  w.Get<Bullet8Comp>(beam).DamageInterval = 0;
  frame.Bullets().OnUpdate(w);
  frame.EndSimulation().Playback(w);
  EXPECT_EQ(Count<EntityHurtComp>(), 3u);
}

}  // namespace
}  // namespace kestrune::battle
