/*
 * Exercises the delayed sigil blasts and the timed sigil marks that enemies carry, one frame at a
 * time. The fixture runs without the result system, so blast, hit and refresh records stay in the
 * world until a test takes them. Marked() builds an enemy whose buffer, bit mask and enabled tag
 * agree. Each step then ages that state, and the tests read back both the records made and the
 * marks left.
 */
#include "battle/systems/skills/sigil_skills.h"

#include "battle/systems/skills/skill_fixture.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

struct SigilSkills : testing_support::SkillBattle {
  // A marked enemy with the given buffs, of the given type.
  Entity Marked(std::vector<EnemySigilBuff> buffs, eEnemyType type = eEnemyType::Normal) {
    Entity e = Enemy({0, 0, 100});
    auto& enemy = w.Get<EnemyComp>(e);
    enemy.EnemyType = uint8_t(type);
    // SigilType counts from one, so type 1 sets bit 0 and type 3 sets bit 2. The mask has to match
    // the buffer filled below, because the expiry test compares it with what remains.
    for (const auto& b : buffs) enemy.Sigils |= 1 << (b.SigilType - 1);
    w.AddBuffer<EnemySigilBuff>(e).assign(buffs.begin(), buffs.end());
    w.SetEnabled<HasSigilTag>(e, true);
    return e;
  }
  // The arguments are not in the order of the struct: tick comes before value here but after it in
  // the initializer, and the third field is fixed at 1.
  static EnemySigilBuff Buff(eSigil kind, float left, float tick = 0, float value = 0, float cool = 0) {
    return {uint8_t(kind), left, 1, value, tick, cool};
  }
};

TEST_F(SigilSkills, SigilSkillsBlastOnceTheirDelayRunsOut) {
  struct Case {
    int id;
    int skill_sigil, turret_sigil;
  };
  for (Case k : {Case{380, 0, 0}, Case{381, 2, 10000}, Case{383, 8, 10000}}) {
    SCOPED_TRACE(k.id);
    SigilSkillComp s{k.id, 0.25f, {1, 2, 3}, 150.7f, 20.9f, 40};
    if (k.id == 380) w.Create(SigilSkill_380_Comp{s}, CToEComponent{});
    if (k.id == 381) w.Create(SigilSkill_381_Comp{s}, CToEComponent{});
    if (k.id == 383) w.Create(SigilSkill_383_Comp{s}, CToEComponent{});
    // Two steps of 0.125 add up to exactly 0.25 in binary floating point, so the delay is half
    // spent after the first and reaches zero on the second.
    Step(0.125f);
    EXPECT_EQ(Count<BulletExplosionComp>(), 0u);
    Step(0.125f);
    // Take also destroys the record, which lets the next case start again from a count of zero.
    auto blasts = Take<BulletExplosionComp>();
    ASSERT_EQ(blasts.size(), 1u);
    const auto& x = blasts[0];
    EXPECT_EQ(x.BulletType, k.id);
    EXPECT_EQ(x.LocationIndex, 65);
    EXPECT_EQ(x.Position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(x.Radius, 40.f);
    // The fraction is dropped, not rounded: 150.7 gives 150 and, below, 20.9 gives 20.
    EXPECT_EQ(x.Attack, 150);
    EXPECT_FLOAT_EQ(x.CriticalStrike, 5.f);
    EXPECT_EQ(x.MaxHurtNum, 20);
    EXPECT_EQ(x.SkillSigil, k.skill_sigil);
    EXPECT_EQ(x.TurretSigil, k.turret_sigil);
    EXPECT_EQ(Count<CToEComponent>(), 0u);
  }
}

TEST_F(SigilSkills, CastSigilSkillHurtsTheEnemiesAroundItsPoint) {
  for (float x : {0.f, 10.f, 20.f}) Enemy({x, 0, 50});
  Enemy({100, 0, 50});
  auto& c = Post<ctoe_UseSigilSkill>();
  c.sigilSkillItemInfo = sigil_skills.at(380).get();
  c.pos = {10, 0, 50};
  c.value = 88.8f;
  std::vector<EntityHurtComp> hits;
  // The blast comes after a delay, so this steps for up to half a second and stops at the first
  // frame with hits. Enemies at x 0, 10 and 20 lie within 10 of the point, while the fourth is 90
  // away.
  for (int i = 0; i < 10 && hits.empty(); ++i) hits = StepHits(0.05f);
  ASSERT_EQ(hits.size(), 3u);
  for (const auto& h : hits) {
    EXPECT_EQ(h.bulletType, 380);
    EXPECT_EQ(h.Attack, 88);
  }
}

TEST_F(SigilSkills, IgniteBurnsFiveTimesASecondKeepingTheRemainder) {
  Entity e = Marked({Buff(eSigil::Ignite, 5, 0, 12.5f)});
  auto burns = StepHits(0.25f);
  ASSERT_EQ(burns.size(), 1u);  // one tick per update at most
  EXPECT_EQ(burns[0].hurtEntity, e);
  EXPECT_EQ(burns[0].bulletType, 300);
  EXPECT_EQ(burns[0].TurretSigil, 10101);
  EXPECT_FLOAT_EQ(burns[0].PureDamage, 12.5f);
  EXPECT_EQ(burns[0].Attack, 0);
  EXPECT_EQ(burns[0].LocationIndex, 65);
  EXPECT_EQ(burns[0].position, glm::vec3(0, 0, 100));
  const auto& b = w.GetBuffer<EnemySigilBuff>(e)[0];
  // The timer goes from 0 to 0.25 and pays 0.2 for the burn, leaving 0.05. The next update makes
  // 0.30 and leaves 0.10; a timer reset to zero would lose that remainder.
  EXPECT_NEAR(b.TickTimer, 0.05f, 1e-6f);
  EXPECT_FLOAT_EQ(b.TimeLeft, 4.75f);
  StepHits(0.25f);
  EXPECT_NEAR(w.GetBuffer<EnemySigilBuff>(e)[0].TickTimer, 0.1f, 1e-6f);
}

TEST_F(SigilSkills, ExpiringSigilsClearTheirBitsAndAreReportedForBosses) {
  // An Ignite entry in its last update still burns.
  Entity burning = Marked({Buff(eSigil::Ignite, 0.1f, 0.19f, 3)});
  EXPECT_EQ(StepHits(0.1f).size(), 1u);
  EXPECT_TRUE(w.GetBuffer<EnemySigilBuff>(burning).empty());
  EXPECT_EQ(w.Get<EnemyComp>(burning).Sigils, 0);

  // Two ending together go together; the one that lasts stays, its cool time running down.
  Entity normal =
      Marked({Buff(eSigil::Blade, 0.05f), Buff(eSigil::Nexus, 2, 0, 0, 1), Buff(eSigil::Chrono, 0.1f)});
  Entity boss = Marked({Buff(eSigil::Burst, 0.1f)}, eEnemyType::Boss);
  // The entries that end stand on either side of the one that stays, so removing them must neither
  // skip nor drop a neighbour.
  Step(0.1f);
  const auto& left = w.GetBuffer<EnemySigilBuff>(normal);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].SigilType, uint8_t(eSigil::Nexus));
  EXPECT_FLOAT_EQ(left[0].CoolTime, 0.9f);
  EXPECT_EQ(w.Get<EnemyComp>(normal).Sigils, int(eSigilByte::Nexus));
  // Only the boss's change is reported.
  auto refresh = Take<RefreshSigil>();
  ASSERT_EQ(refresh.size(), 1u);
  EXPECT_EQ(refresh[0].Entity, boss);
  EXPECT_EQ(refresh[0].Sigils, 0);
  EXPECT_EQ(Count<CToEComponent>(), 0u);  // went with the record

  // Nothing ages while the battle is paused.
  Post<ctoe_TagWorldPlayComp>().IsOn = false;
  // Had time run on, the 1.9 seconds left would have fallen to 1.4.
  Step(0.5f);
  EXPECT_FLOAT_EQ(w.GetBuffer<EnemySigilBuff>(normal)[0].TimeLeft, 1.9f);
}

}  // namespace
}  // namespace kestrune::battle
