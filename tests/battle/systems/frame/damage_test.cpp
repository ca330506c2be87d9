#include <tuple>

#include "battle/systems/frame/battle_frame_fixture.h"
#include "battle/systems/skills/sigil_skills.h"
#include "core/def/game_def.h"

namespace kestrune::battle::testing_support {
namespace {

struct DamageCase {
  const char* what;
  int attack;
  EnemyComp enemy;
  GemPropComp gems;
  int role_level;
  float expected;
};

class DamageRules : public BattleFrameFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageRules, OneHit) {
  const DamageCase& c = GetParam();
  role_level = c.role_level;
  Hit(Enemy({0, 0, 100}, c.enemy), c.attack, c.gems);
  Step();
  ASSERT_EQ(seen.damage.size(), 1u);
  EXPECT_FLOAT_EQ(seen.damage[0], c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Battle, DamageRules,
    ::testing::Values(
        // 1000 - 1000 x 800 / (800 + 800)
        DamageCase{"defence", 1000, {1, 0, 5000.f, 800.f, 1.f}, {}, 100, 500.f},
        // a wall of defence still lets 0.002 of the attack through, cut to whole points
        DamageCase{"floor", 400, {1, 0, 5000.f, 1e9f, 1.f}, {}, 0, 0.f},
        DamageCase{"floor rounds down", 1000, {1, 0, 5000.f, 1e9f, 1.f}, {}, 0, 2.f},
        // percent damage of the hit points left: 10 % of 2000, plus the hit
        DamageCase{"percent on a treasure", 100, {1, 4, 2000.f, 0, 1.f}, {{25, 10}, {}, {}}, 0, 300.f},
        DamageCase{"no percent on a boss", 100, {1, 3, 2000.f, 0, 1.f}, {{25, 10}, {}, {}}, 0, 100.f},
        // +20 % on all, +30 % on normal enemies only
        DamageCase{"added hurt", 100, {1, 0, 2000.f, 0, 1.f}, {{22, 20}, {23, 30}, {24, 90}}, 0, 150.f},
        DamageCase{"pure damage gem", 100, {1, 0, 2000.f, 0, 1.f}, {{20, 7}, {}, {}}, 0, 107.f}));

TEST_F(BattleFrameFixture, HitsOfOneFrameShareTheHitPointsAndKillOnce) {
  ecs::Entity e = Enemy({0, 0, 100}, {1, 0, 1000.f, 0, 1.f});
  for (int i = 0; i < 3; ++i) Hit(e, 400);
  Step();
  Step();  // the result system's changes land at the start of the next frame
  EXPECT_EQ(seen.effective, (std::vector<float>{400, 400, 200}));
  ASSERT_EQ(seen.deaths.size(), 1u);
  EXPECT_TRUE(seen.deaths[0].killed);
  EXPECT_TRUE(w.Has<EnemyDeadComp>(e));
  EXPECT_FALSE(w.Has<physics::PhysicsCollider>(e));
  EXPECT_FLOAT_EQ(w.Get<EnemyComp>(e).HP, -200.f);

  // Hit again while dying: counted, worth nothing, no second death.
  Hit(e, 400);
  Step();
  EXPECT_FLOAT_EQ(seen.effective.back(), 0.f);
  EXPECT_EQ(seen.deaths.size(), 1u);
}

TEST_F(BattleFrameFixture, BossesGoAtOnceWithoutADyingPhase) {
  ecs::Entity boss = Enemy({0, 0, 100}, {1, 3, 50.f, 0, 1.f});
  Hit(boss, 100);
  Run(2);
  EXPECT_FALSE(w.Exists(boss));
  EXPECT_EQ(seen.deaths.size(), 1u);
}

TEST_F(BattleFrameFixture, ASkillMarksTheLowestSigilAndKeepsAllItsBits) {
  sigils[1] = SigilRule{0, 0, 3, 5.f, 1.f, 380, false};
  ecs::Entity e = Enemy({0, 0, 100});
  ecs::Entity r = Hit(e, 1);
  w.Get<EntityHurtComp>(r).SkillSigil = 3;  // Blade and Burst
  Run(2);
  const auto& marks = w.GetBuffer<EnemySigilBuff>(e);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].SigilType, uint8_t(eSigil::Blade));
  // Made with its full life; the sigil system counts it down from the next frame on.
  EXPECT_NEAR(marks[0].TimeLeft, 5.f, 0.021f);
  EXPECT_EQ(w.Get<EnemyComp>(e).Sigils, 3);
  EXPECT_TRUE(w.IsEnabled<HasSigilTag>(e));
}

// The shield-healing Nexus skill hands on what it drains from the enemy; an enemy already
// below zero has nothing to give, so the skill never gets a negative value.
TEST_F(BattleFrameFixture, NexusOnAnOverkilledEnemyGivesNothingBelowZero) {
  sigils[5] = SigilRule{100.f, 0, 1, 5.f, 0.f, 384, true};
  Run(31);  // the shared Nexus cool-down of the battle's start runs out
  ecs::Entity e = Enemy({0, 0, 100}, {1, 0, -50.f, 0, 1.f, 0, 16});
  w.GetBuffer<EnemySigilBuff>(e).push_back({uint8_t(eSigil::Nexus), 5.f, 1.f, 0, 0, 0});
  ecs::Entity r = Hit(e, 100);
  w.Get<EntityHurtComp>(r).TurretSigil = 16;
  Step();
  ASSERT_EQ(seen.sigil_values.size(), 1u);
  EXPECT_GE(seen.sigil_values[0], 0.f);

  // Alive, it gives the smaller of the drain and its hit points.
  seen.sigil_values.clear();
  ecs::Entity alive = Enemy({20, 0, 100}, {1, 0, 60.f, 0, 1.f, 0, 16});
  w.GetBuffer<EnemySigilBuff>(alive).push_back({uint8_t(eSigil::Nexus), 5.f, 1.f, 0, 0, 0});
  w.Get<EntityHurtComp>(Hit(alive, 100)).TurretSigil = 16;
  Step();
  ASSERT_EQ(seen.sigil_values.size(), 1u);
  EXPECT_FLOAT_EQ(seen.sigil_values[0], 60.f);
}

// The statistics credit what has no slot of its own: a formation's or burn's hit in the first
// skill's slot goes whole to the formation or to the sigil that burns, a sigil's extra on a
// turret's hit to that sigil, in effective damage. A burn on a nexus-marked enemy gives the
// nexus its extra and the burning sigil the rest.
TEST_F(BattleFrameFixture, SigilsAndFormationsAreCreditedTheirDamage) {
  std::vector<std::tuple<int, float, int>> credits;
  Listen(scope, EventDefine::Ecs_StatisticsCredit,
         [&](int32_t id, float amount, int32_t slot) { credits.emplace_back(id, amount, slot); });
  sigils[1] = SigilRule{50.f, 0, 3, 5.f, 1.f, 380, false};
  sigils[4] = SigilRule{0, 0, 3, 5.f, 1.f, 383, false};
  ecs::Entity marked = Enemy({0, 0, 100}, {1, 0, 120.f, 0, 1.f, 0, 1});
  w.GetBuffer<EnemySigilBuff>(marked).push_back({uint8_t(eSigil::Blade), 5.f, 3.f, 0, 0, 0});
  w.Get<EntityHurtComp>(Hit(marked, 100)).TurretSigil = 1;  // 100 and Blade's half again
  ecs::Entity other = Enemy({20, 0, 100}, {1, 0, 5000.f, 0, 1.f});
  for (int type : {1000, 300, 301}) {
    EntityHurtComp& h = w.Get<EntityHurtComp>(Hit(other, 40));
    h.LocationIndex = GameDef::m_StatisticsSkillOffset;
    h.bulletType = type;
  }
  sigils[5] = SigilRule{300.f, 0, 3, 5.f, 1.f, 384, false};
  ecs::Entity nexus = Enemy({40, 0, 100}, {1, 0, 5000.f, 0, 1.f, 0, 16});
  EntityHurtComp& burn = w.Get<EntityHurtComp>(Hit(nexus, 0));
  burn.LocationIndex = GameDef::m_StatisticsSkillOffset;
  burn.bulletType = kBurnHitType;
  burn.TurretSigil = kBurnTurretSigil;
  burn.PureDamage = 10;  // and three times that from the nexus
  Step();
  const int skillSlot = GameDef::m_StatisticsSkillOffset;
  // 120 hit points took 120 of the 150: Blade's third of it.
  EXPECT_EQ(credits, (std::vector<std::tuple<int, float, int>>{{380, 40.f, -1},
                                                               {1000, 40.f, skillSlot},
                                                               {383, 40.f, skillSlot},
                                                               {384, 30.f, skillSlot},
                                                               {383, 10.f, skillSlot}}));
}

}  // namespace
}  // namespace kestrune::battle::testing_support
