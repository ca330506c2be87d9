/*
 * Runs the blade skills through a simulated battle and checks when they strike, whom, and with
 * which values. A test defines a skill row, posts a cast, steps the world so that the cast becomes
 * a skill entity, and then collects the hurt or explosion records of each further step. Several
 * tests overwrite the entity's timers after that first step, so the expected step numbers follow
 * from the chosen step length alone. Skills that blast leave a BulletExplosionComp, which becomes
 * hits one frame later.
 */
#include "battle/systems/skills/blade_skills.h"

#include <set>

#include "battle/systems/skills/skill_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

using BladeSkills = testing_support::SkillBattle;

TEST_F(BladeSkills, CrushingBladeSpinsAndStrikesAtItsBeat) {
  for (float x : {-1.f, 0.f, 1.f, 2.f}) Enemy({x, 0, 100}, 0.5f);
  Skill(303, 40, 10, 9, {10, 2, 0}, 4);
  Cast<ctoe_UseCrushingSkill>(303, {0, 0, 100});
  Step();
  Entity blade = Only<CrushingComp>();
  auto& c = w.Get<CrushingComp>(blade);
  // The timer starts full, so at 0.125 s a step the blows fall on steps 4 and 8. These values are
  // exact in binary, so no rounding shifts a beat.
  c.CurTime = c.AttackTime = 0.5f;
  // Clears the turn made during the casting step, leaving exactly one second of spin to measure.
  c.RotationY = glm::quat(1, 0, 0, 0);

  std::vector<int> on;
  for (int i = 1; i <= 8; ++i) {
    auto hits = StepHits(0.125f);
    if (hits.empty()) continue;
    on.push_back(i);
    // Four enemies inside, at most two hurt: the first two of the trigger's entries.
    const auto& contacts = w.GetBuffer<physics::TriggerEvent>(blade);
    ASSERT_EQ(contacts.size(), 4u);
    ASSERT_EQ(hits.size(), 2u);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(hits[k].hurtEntity, contacts[k].Other(blade));
      EXPECT_EQ(hits[k].position, w.Get<ecs::LocalTransform>(hits[k].hurtEntity).position);
    }
    EXPECT_EQ(hits[0].bulletType, 303);
    EXPECT_EQ(hits[0].LocationIndex, 67);
    EXPECT_EQ(hits[0].Attack, 40);
    EXPECT_EQ(hits[0].SkillSigil, 4);
  }
  EXPECT_EQ(on, (std::vector<int>{4, 8}));
  // One second at 60 degrees a second, about the vertical, on top of the fixed tilt.
  const auto& spin = w.Get<CrushingComp>(blade).RotationY;
  EXPECT_NEAR(glm::degrees(glm::angle(spin)), 60.f, 1e-3f);
  EXPECT_NEAR(glm::axis(spin).y, 1.f, 1e-5f);
  glm::quat pose = w.Get<ecs::LocalTransform>(blade).rotation;
  // The tilt is applied first and the spin after it, which keeps the spin axis vertical. A dot
  // product of 1 means the two unit quaternions are equal.
  EXPECT_NEAR(glm::dot(pose, spin * kCrushingTilt), 1.f, 1e-6f);
}

TEST_F(BladeSkills, SwordAreaStrikesWhatIsInsideNotWhatLeft) {
  Entity a = Enemy({0, 0, 0});
  Entity b = Enemy({2, 0, 0});
  Entity c = Enemy({0, 0, 300});
  Skill(310, 25, 10, 9, {10, 5, 0});
  Cast<ctoe_UseSwordAOESkill>(310, {0, 0, 0});
  Step();
  auto& s = w.Get<SwordAoeComp>(Only<SwordAoeComp>());
  s.CurTime = s.AttackTime = 0.02f;  // a blow every step
  // Each call advances the world one step. Victims are compared as a set, so the order of the hits
  // does not matter.
  auto struck = [&] {
    std::set<uint32_t> out;
    for (const auto& h : StepHits()) out.insert(h.hurtEntity.index);
    return out;
  };
  EXPECT_EQ(struck(), (std::set<uint32_t>{a.index, b.index}));
  Move(a, {0, 0, 500});  // leaves: its exit entry strikes nothing
  Move(c, {0, 0, 1});    // enters: struck at once
  EXPECT_EQ(struck(), (std::set<uint32_t>{b.index, c.index}));
}

TEST_F(BladeSkills, DivisionOpensWithBlastsThenCutsOnItsCountUp) {
  Entity e = Enemy({0, 0, 50});
  Skill(306, 60, 10, 9, {10, 12, 0}, 1);
  Cast<ctoe_UseDivisionSkill>(306, {0, 0, 50});
  Step(0.1f);
  auto& d = w.Get<DivisionComp>(Only<DivisionComp>());
  // The count climbs from -0.25 by 0.125 a step and reaches 0.25 on step 4; it then starts over
  // from 0 and gets there again on step 6.
  d.CurTime = -0.25f;
  d.AttackTime = 0.25f;

  std::vector<int> blasts, cuts;
  for (int i = 1; i <= 6; ++i) {
    Step(0.125f);
    // Taking the blasts out here keeps the explosion system from turning them into hits on the
    // next step, which would be counted as cuts below.
    for (const auto& x : Take<BulletExplosionComp>()) {
      blasts.push_back(i);
      EXPECT_EQ(x.BulletType, 306);
      EXPECT_EQ(x.LocationIndex, 70);
      EXPECT_EQ(x.Position, glm::vec3(0, 0, 50));
      EXPECT_FLOAT_EQ(x.Radius, 150.f);
      EXPECT_EQ(x.MaxHurtNum, 2);
      EXPECT_EQ(x.Attack, 60);
      EXPECT_EQ(x.SkillSigil, 1);
    }
    for (const auto& h : Take<EntityHurtComp>()) {
      cuts.push_back(i);
      EXPECT_EQ(h.hurtEntity, e);
    }
  }
  // The opening blasts every 0.2 s (the first 0.2 s after the cast), the cuts every 0.25 s.
  EXPECT_EQ(blasts, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(cuts, (std::vector<int>{4, 6}));
}

TEST_F(BladeSkills, ForceBurstIsOneBlastAtItsTruncatedValues) {
  for (float x : {-10.f, -5.f, 0.f, 5.f, 10.f}) Enemy({x, 0, 80});
  Enemy({0, 0, 200});  // out of reach
  // The fractions tell truncation from rounding: 99.9 must give 99, 12.7 must give 12 and 3.7 must
  // give 3.
  Skill(301, 99.9f, 12.7f, 1, {3, 3.7f, 0});
  Cast<ctoe_UseTheForceBurstSkill>(301, {0, 0, 80});
  Step();
  EXPECT_EQ(Count<TheForceBurstComp>(), 0u);
  auto x = w.Get<BulletExplosionComp>(Only<BulletExplosionComp>());
  EXPECT_EQ(x.Attack, 99);
  EXPECT_EQ(x.MaxHurtNum, 3);
  EXPECT_FLOAT_EQ(x.Radius, 30.f);
  EXPECT_FLOAT_EQ(x.CriticalStrike, 12.f);
  EXPECT_EQ(x.LocationIndex, 65);
  // The explosion system turns it into at most three hits in the next frame.
  auto hits = StepHits();
  ASSERT_EQ(hits.size(), 3u);
  for (const auto& h : hits) {
    EXPECT_EQ(h.bulletType, 301);
    EXPECT_EQ(h.Attack, 99);
    EXPECT_LE(std::abs(h.position.x), 10.f);
  }
  EXPECT_EQ(Count<BulletExplosionComp>(), 0u);
  EXPECT_TRUE(StepHits().empty());
}

TEST_F(BladeSkills, SwordSlashSweepsItsPathAndEndsAfterItsHittingSweeps) {
  Entity near = Enemy({0, 0, 20});
  Entity far = Enemy({0, 0, 60});
  Enemy({20, 0, 40});  // beside the path
  Skill(302, 35, 10, 9, {0.2f, 0, 2});
  Cast<ctoe_UseSwordslashSkill>(302, {0, 0, 0}).velocity = {0, 0, 100};
  std::vector<std::pair<int, EntityHurtComp>> hits;
  // The loop stops at a third hit, which the size check below would then report; otherwise all
  // eight steps run.
  for (int i = 1; i <= 8 && hits.size() < 3; ++i)
    for (const auto& h : StepHits(0.1f)) hits.push_back({i, h});
  // Sweeps every 0.2 s from the cast on: 0-10, 10-30, 30-50, 50-70.
  ASSERT_EQ(hits.size(), 2u);
  // Each step covers 10 units, so the sweep from 10 to 30 falls on step 3. The sweep on step 5
  // meets nothing and does not count towards the two that end the slash.
  EXPECT_EQ(hits[0].first, 3);
  EXPECT_EQ(hits[0].second.hurtEntity, near);
  EXPECT_NEAR(hits[0].second.position.z, 19.f, 1e-3f);  // where the sweep met it
  EXPECT_EQ(hits[0].second.bulletType, 302);
  EXPECT_EQ(hits[1].first, 7);
  EXPECT_EQ(hits[1].second.hurtEntity, far);
  // Its second hitting sweep ended it.
  EXPECT_EQ(Count<SwordslashComp>(), 0u);
}

// Only sweeps that hit are counted, so the slash is still flying after ten times 0.2 s: 20 steps
// of 10 units put it at 200, well within its life of 9 s.
TEST_F(BladeSkills, SwordSlashThatMeetsNothingFliesOn) {
  Skill(302, 35, 10, 9, {0.2f, 0, 2});
  Cast<ctoe_UseSwordslashSkill>(302, {0, 0, 0}).velocity = {0, 0, 100};
  for (int i = 0; i < 20; ++i) EXPECT_TRUE(StepHits(0.1f).empty());
  Entity slash = Only<SwordslashComp>();
  EXPECT_EQ(w.Get<SwordslashComp>(slash).CurAttacknum, 0);
  EXPECT_NEAR(w.Get<ecs::LocalTransform>(slash).position.z, 200.f, 1e-3f);
}

}  // namespace
}  // namespace kestrune::battle
