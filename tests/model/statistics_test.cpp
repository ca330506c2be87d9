#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/progress/statistics_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

class StatisticsTest : public ::testing::Test {
 protected:
  StatisticsTest() : stats(hooks) { stats.Init(); }
  void Hit(int slot, float damage, float effective) {
    EventMgr::Dispatch(EventDefine::Ecs_Statistics, slot, damage, effective);
  }

  FakeHooks hooks;
  StatisticsModel stats;
};

TEST_F(StatisticsTest, SlotsCountWhatTheirWeaponDid) {
  stats.Fire(3, "A3", 101, 2);
  stats.Fire(3, "B9", 105, 4);  // the first shot named the slot
  for (int i = 0; i < 10; ++i) stats.Bullet(3);
  for (int i = 0; i < 4; ++i) Hit(3, 25, 10);
  Hit(-1, 1000, 1000);
  stats.Bullet(-1);
  stats.Fire(-1, "", 1, 1);
  Hit(GameDef::m_StatisticsSlotCount, 1000, 1000);  // past the table: not counted
  const auto& s = stats.m_StatisticsNum[3];
  EXPECT_EQ(std::tuple(s.m_CongigId, s.m_Quality, s.m_LocalIndex, s.m_AttackNum),
            std::tuple(101, 2, "A3", 2));
  EXPECT_FLOAT_EQ(s.m_HitRate(), 0.4f);
  EXPECT_FLOAT_EQ(s.m_EffectiveDamageRate(), 0.4f);
  EXPECT_EQ(s.DicID(), 1012);
  EXPECT_EQ(s.Str(),
            "m_LocalIndex=A3, m_CongigId=101,m_Quality=2，m_AttackNum=2,m_BulletNum=10，"
            "m_TargetNum=4，m_HitRate=40.0%,m_Damage=100，m_EffectiveDamage=40,m_EffectiveDamageRate=40.0%");
  EXPECT_EQ(stats.m_StatisticsNum[4].m_HitRate(), 0);
  EXPECT_EQ(stats.m_StatisticsNum[4].m_EffectiveDamageRate(), 0);

  // Hits on a slot that never fired stay out of the totals.
  Hit(7, 500, 500);
  stats.SaveStatistics();
  EXPECT_EQ(stats.m_AllDamage, 100);
  EXPECT_EQ(stats.m_AllEffectDamage, 40);
  EXPECT_TRUE(hooks.prefs.empty());  // kept only in the editor
  stats.ClearStatistics();
  EXPECT_EQ(stats.m_StatisticsNum[3].m_AttackNum, 0);
}

// Weapons without a slot of their own are credited beside the slots: a formation's hit in the
// first skill's slot is carved out of it, a buff's part of a boosted slot's hits goes to the
// skill that boosted it, and a new battle starts all of it afresh.
TEST_F(StatisticsTest, CreditsWeaponsBesideTheirSlots) {
  const int skillSlot = GameDef::m_StatisticsSkillOffset, fieldSlot = GameDef::m_MaxTurreNum;
  EventMgr::Dispatch(EventDefine::Ecs_StatisticsCredit, 1000, 40.f, skillSlot);
  EventMgr::Dispatch(EventDefine::Ecs_StatisticsCredit, 383, 5.f, -1);
  EventMgr::Dispatch(EventDefine::Ecs_StatisticsCredit, 383, 0.f, -1);  // nothing to credit
  stats.OnCredit(304, 120, -1);
  stats.SetBoost(3, 0.25f, 305);
  stats.SetBoost(fieldSlot, 0.5f, 304);
  Hit(3, 100, 80);
  Hit(fieldSlot, 10, 10);
  stats.SetBoost(3, 0, 305);
  Hit(3, 100, 80);
  stats.SetBoost(GameDef::m_StatisticsSlotCount, 1, 305);  // past the table: ignored
  EXPECT_EQ(stats.m_Credits, (std::map<int32_t, double>{{304, 125}, {305, 20}, {383, 5}, {1000, 40}}));
  EXPECT_EQ(stats.m_Carved[size_t(skillSlot)], 40);
  EXPECT_EQ(stats.m_StatisticsNum[3].m_EffectiveDamageCount, 160);

  stats.SetBoost(3, 0.5f, 305);
  stats.ClearStatistics();
  Hit(3, 100, 80);
  EXPECT_TRUE(stats.m_Credits.empty());
  EXPECT_EQ(stats.m_Carved[size_t(skillSlot)], 0);
}

TEST_F(StatisticsTest, TheEditorMergesBattlesIntoTheHistory) {
  hooks.editor = true;
  for (int battle = 0; battle < 2; ++battle) {
    stats.ClearStatistics();
    stats.Fire(5, "A5", 101, 2);
    stats.Bullet(5);
    Hit(5, 30, 20);
    stats.Fire(60, "60", 60, 0);
    Hit(60, 100, 90);
    stats.Fire(9, "A9", 23, 1);
    stats.SaveStatistics();
  }
  ASSERT_EQ(stats.m_WeaponStatisticsInfo.size(), 3u);
  const auto& merged = stats.m_WeaponStatisticsInfo.at(1012);
  EXPECT_EQ(std::tuple(merged.m_AttackNum, merged.m_BulletNum, merged.m_TargetNum), std::tuple(2, 2, 2));
  EXPECT_EQ(merged.m_DamageCount, 60);
  EXPECT_EQ(stats.m_StatisticsNum[5].m_CongigId, 101);  // slots keep their places

  // Keys in ascending number order, read back at the next start.
  auto json = nlohmann::ordered_json::parse(hooks.prefs.at("Statistics"));
  std::vector<std::string> keys;
  for (const auto& [k, v] : json.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"231", "600", "1012"}));
  EXPECT_EQ(json["1012"]["DicID"], 1012);
  StatisticsModel again(hooks);
  again.Init();
  EXPECT_EQ(again.m_WeaponStatisticsInfo.at(600).m_EffectiveDamageCount, 180);
  EXPECT_EQ(again.m_WeaponStatisticsInfo.at(1012).m_LocalIndex, "A5");

  hooks.prefs["Statistics"] = "{not json";
  again.Init();
  EXPECT_TRUE(again.m_WeaponStatisticsInfo.empty());
}

TEST(StatisticsInfoTest, MergeAndOrder) {
  StatisticsInfo a, b;
  a.m_CongigId = 101;
  b.m_CongigId = 102;
  a.m_EffectiveDamageCount = 5;
  b.m_EffectiveDamageCount = 9;
  a.Add(b);  // another weapon: unchanged
  EXPECT_EQ(a.m_EffectiveDamageCount, 5);
  EXPECT_EQ(a.CompareTo(b), 1);
  EXPECT_EQ(b.CompareTo(a), -1);
  EXPECT_EQ(a.CompareTo(a), 0);
}

}  // namespace
}  // namespace kestrune::testing
