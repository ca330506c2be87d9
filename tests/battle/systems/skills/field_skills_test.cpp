#include "battle/systems/skills/field_skills.h"

#include "battle/systems/skills/skill_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct FieldSkills : testing_support::SkillBattle {
  // Casts the time field with dt 0.25 for its first update.
  void TimeField(float probability, float max_hurt, float life, float slow_percent) {
    Skill(308, 45, 10, life, {probability, max_hurt, slow_percent});
    Post<ctoe_UseSkill>().SkillId = 308;
  }
  float TimeScale() { return w.Singleton<GlobalValueComponent>().TimeScale; }
};

TEST_F(FieldSkills, RiftStrikesOnlyOnceOpenThenAtItsBeat) {
  Entity e = Enemy({0, 0, 300});
  Skill(307, 50, 10, 9, {10, 5, 0}, 2);
  Cast<ctoe_UseSpaceRiftSkill>(307, {0, 0, 100});
  Step();
  auto& r = w.Get<SpaceRiftComp>(Only<SpaceRiftComp>());
  r.DelayAttack = 0.5f;
  r.AttackTime = 0.25f;
  r.CurTime = 0;

  std::vector<int> on;
  for (int i = 1; i <= 8; ++i) {
    if (i == 3) Move(e, {0, 3, 101});  // enters at 0.25 s, while the rift still opens
    auto hits = StepHits(0.125f);
    if (hits.empty()) continue;
    on.push_back(i);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].hurtEntity, e);
    EXPECT_EQ(hits[0].SkillSigil, 2);
    // Pointing from the enemy into the rift.
    EXPECT_NEAR(glm::distance(hits[0].surfaceNormal, glm::normalize(glm::vec3(0, -3, -1))), 0.f, 1e-5f);
  }
  // Its entry and the beat at 0.375 s fall in the opening; then every beat while it stays.
  EXPECT_EQ(on, (std::vector<int>{5, 7}));

  // Once open, an enemy is struck as it enters, beat or not.
  Entity late = Enemy({0, 0, 300});
  StepHits(0.125f);
  Move(late, {0, -2, 100});
  auto hits = StepHits(0.125f);  // no beat on this update
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].hurtEntity, late);
}

TEST_F(FieldSkills, RiftStrikesNoMoreThanItsLimit) {
  for (float x : {-2.f, -1.f, 0.f, 1.f, 2.f}) Enemy({x, 0, 100}, 0.5f);
  Skill(307, 50, 10, 9, {10, 3, 0});
  Cast<ctoe_UseSpaceRiftSkill>(307, {0, 0, 100});
  size_t total = 0;
  for (int i = 0; i < 20; ++i) {
    auto hits = StepHits(0.05f);
    EXPECT_LE(hits.size(), 3u);
    total += hits.size();
  }
  EXPECT_GT(total, 0u);
}

TEST_F(FieldSkills, TimeFieldSlowsWhileItLivesAndStrikesByChance) {
  std::vector<Entity> enemies;
  for (int i = 0; i < 5; ++i) enemies.push_back(Enemy({float(i) * 10, 0, 100}));
  Entity dying = Enemy({0, 0, 90});
  w.Add(dying, EnemyDeadComp{});
  TimeField(100, 3, 2, 50);
  std::vector<float> scales;
  std::vector<std::vector<EntityHurtComp>> strikes;
  for (int i = 1; i <= 9; ++i) {
    auto hits = StepHits(0.25f);
    scales.push_back(TimeScale());
    if (!hits.empty()) strikes.push_back(hits);
  }
  // 0.5 until the update on which its two seconds run out, then 1 again.
  EXPECT_EQ(scales, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1.f, 1.f}));
  EXPECT_EQ(Count<TimeFieldComp>(), 0u);
  // One strike, one second in: the first three living enemies, since every draw wins.
  ASSERT_EQ(strikes.size(), 1u);
  ASSERT_EQ(strikes[0].size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(strikes[0][size_t(k)].hurtEntity, enemies[size_t(k)]);
    EXPECT_EQ(strikes[0][size_t(k)].bulletType, 308);
    EXPECT_EQ(strikes[0][size_t(k)].LocationIndex, 72);
    EXPECT_EQ(strikes[0][size_t(k)].Attack, 45);
  }
}

TEST_F(FieldSkills, TimeFieldWithNoChanceStillStrikesOnADrawOfZero) {
  for (int i = 0; i < 3; ++i) Enemy({float(i) * 10, 0, 100});
  TimeField(0, 10, 3, 80);
  Step(0.5f);
  // The next draw reads this state's top bits: all zero, a draw of exactly 0.
  auto& random = w.Singleton<RandomSingleton>().random;
  random.state = 1;
  auto hits = StepHits(0.5f);
  ASSERT_EQ(hits.size(), 1u);
  // Every enemy was looked at: one draw each.
  ecs::Xorshift32 expected{1};
  for (int i = 0; i < 3; ++i) expected.Next();
  EXPECT_EQ(random.state, expected.state);
}

TEST_F(FieldSkills, TornadoCarriesItsSceneObjectAndStrikesAtItsBeat) {
  testing_support::SceneObject obj;
  Entity e = Enemy({0, 0, 120});
  Skill(309, 20, 10, 9, {10, 1, 0});
  auto& c = Cast<ctoe_UseTornadoSkill>(309, {0, 0, 100});
  c.EntityObj = &obj;
  c.MoveSpeed = {0, 0, 15};
  Step(0.25f);
  std::vector<int> on;
  for (int i = 1; i <= 7; ++i) {
    auto hits = StepHits(0.25f);
    for (const auto& h : hits) EXPECT_EQ(h.hurtEntity, e);
    if (!hits.empty()) on.push_back(i);
  }
  glm::vec3 at = w.Get<ecs::LocalTransform>(Only<TornadoComp>()).position;
  EXPECT_NEAR(at.z, 130.f, 1e-4f);  // two seconds at 15 a second
  EXPECT_EQ(obj.Position(), at);
  // A blow on every step (its beat is shorter than one), while the funnel reached the enemy.
  EXPECT_EQ(on, (std::vector<int>{4, 5, 6}));
}

}  // namespace
}  // namespace kestrune::battle
