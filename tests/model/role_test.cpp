/*
 * Checks skill stats, the battle bar and practice, and the role's levels, breakthroughs, lingli
 * and magic slots. RoleTest adds a skill model and a role model to the shared fixture, and the
 * three models work on one document. A test usually edits the document first and then calls
 * InitAll, which loads the bag, the skills and the role in that order. Later changes arrive
 * through model calls or through dispatched events.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/role/role_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

FixtureRows RoleRows() {
  FixtureRows rows = DefaultRows();
  rows.equipProps[0].Param0 = 302;  // row 1, type 0: skill 302's attack
  for (int id : {402, 403, 406, 410}) {
    rows.items.push_back(cfg::ItemData{});
    // Taken anew on each pass, because push_back may move the vector's elements and leave an older
    // reference dangling.
    auto& item = rows.items.back();
    item.Id = id;
    item.Type = 400;
    item.Name = "法宝";
    auto mw = rows.magics[0];
    mw.Id = id;
    rows.magics.push_back(mw);
  }
  return rows;
}

// Adds a skill record that is neither in practice nor on the battle bar, both written as -1. The
// document owns the returned record; callers use the pointer to adjust it before InitAll.
GArch::ArchSkillItem* AddSkill(GArch::ArchivesData& doc, int id, int level, int realm = 0) {
  auto* rec = doc.mutable_mskill()->add_m_architems();
  rec->set_skillid(id);
  rec->set_level(level);
  rec->set_realm(realm);
  rec->set_practicetime(-1);
  rec->set_battleindex(-1);
  return rec;
}

class RoleTest : public ::testing::Test, public ModelFixture {
 protected:
  RoleTest() : ModelFixture(RoleRows()), skills(*tables, hooks), role(*tables, hooks, bag, skills) {
    doc.mutable_mrole()->set_level(1);
  }
  void InitAll() {
    bag.Init(doc);
    skills.Init(doc);
    role.Init(doc);
  }
  uint64_t Weapon(int dataid, int quality) {
    bag.CreateItem(dataid, 1, 1, quality, false, false, 0);
    return std::prev(bag.DicMagicWeaponItem().end())->first;
  }

  // Members are built in declaration order, and role's constructor takes skills, so skills has to
  // stand first.
  SkillModel skills;
  RoleModel role;
};

TEST(SkillItem, StatsByLevelAndRealm) {
  auto tables = BuildTables(DefaultRows());
  struct Case {
    int id, level, realm;
    float attack, lingli, life;
  };
  // Where lingli grows with the level, the percentage is 99 plus the level and the result is cut
  // to a whole number: at level 50, 30 × 149 / 100 = 44.7 gives 44.
  const Case cases[] = {
      {302, 10, 2, 450, 30, 2.5f},     // 100 + 5 × 10 + 5 × 30 × 2
      {304, 10, 2, 180, 32, 2.5f},     // realm counts 3 a layer; lingli 30 × 109 / 100
      {305, 1, 0, 105, 30, 2.5f},      //
      {305, 21, 0, 205, 36, 2.5f},     // 30 × 120 / 100
      {308, 50, 12, 2150, 44, 2.72f},  // 2.5 + (0.1 + 0.12)
  };
  for (const Case& c : cases) {
    GArch::ArchSkillItem rec;
    rec.set_skillid(c.id);
    rec.set_level(c.level);
    rec.set_realm(c.realm);
    SkillItemInfo s(*tables, &rec);
    EXPECT_FLOAT_EQ(s.m_Attack.FinalVal(), c.attack) << c.id;
    EXPECT_FLOAT_EQ(s.m_LingLi.FinalVal(), c.lingli) << c.id;
    EXPECT_FLOAT_EQ(s.m_LifeTime.FinalVal(), c.life) << c.id;
  }
  GArch::ArchSkillItem rec;
  rec.set_skillid(308);
  rec.set_level(9);
  SkillItemInfo field(*tables, &rec);
  EXPECT_EQ(field.LevelUPTime, 540);
  EXPECT_EQ(field.LevelUPResNum, 9000);
  // Additions cannot push a stat past its limit: a life time of 2.5 + 10 stops at 4, and the
  // cooldown goes no lower than 4 when 9 is taken off.
  field.m_LifeTime.SetAddVal(10);
  EXPECT_FLOAT_EQ(field.m_LifeTime.FinalVal(), 4);
  field.m_CoolTime.SetAddVal(-9);
  EXPECT_FLOAT_EQ(field.m_CoolTime.FinalVal(), 4);
  rec.set_level(10);
  // The upgrade time and price are stored values, so a changed level shows up only after Refresh.
  // The time is 60 a level; the price goes from 1,000 a level at level 9 to 2,000 a level at level
  // 10.
  field.Refresh();
  EXPECT_EQ(field.LevelUPTime, 600);
  EXPECT_EQ(field.LevelUPResNum, 20000);
  EXPECT_EQ(field.GetRealmStr(), "练气第0层");
  // No Refresh follows, so the realm text has to come straight from the record. Ten layers make a
  // stage: 13 is the second stage, layer 3.
  rec.set_realm(13);
  EXPECT_EQ(field.GetRealmStr(), "筑基第3层");
}

TEST(SkillItem, PracticeAndLevelCap) {
  auto tables = BuildTables(DefaultRows());
  GArch::ArchSkillItem rec;
  rec.set_skillid(303);
  rec.set_level(5);
  rec.set_practicetime(3);
  SkillItemInfo s(*tables, &rec);
  // Five seconds at speed 1 cover the 3 left, so the level rises and the practice time returns to
  // -1. With nothing in practice, the next call reports false.
  EXPECT_TRUE(s.HangeUP(5, 1));
  EXPECT_EQ(rec.level(), 6);
  EXPECT_EQ(rec.practicetime(), -1);
  EXPECT_FALSE(s.HangeUP(5, 1));
  // Level 200 is the cap: another level-up leaves it there.
  rec.set_level(200);
  s.SkillLevelUp();
  EXPECT_EQ(rec.level(), 200);
}

TEST_F(RoleTest, BattleSlotsAndPractice) {
  doc.mutable_mskill()->set_battleskillnum(3);
  AddSkill(doc, 303, 1)->set_battleindex(4);
  AddSkill(doc, 302, 1);
  InitAll();
  // With three open slots, an empty open slot reads 1 and a closed one 0. A stored battle index
  // shows its skill even past the open slots.
  EXPECT_EQ(skills.GetBattleSkills(false), (std::array<int32_t, 6>{1, 1, 1, 0, 303, 0}));
  EXPECT_EQ(skills.GetIndex(302), -1);
  EXPECT_TRUE(skills.IsCoolTime(302)) << "a skill off the bar is never ready";
  EXPECT_TRUE(skills.IsCoolTime(303));
  // SetCoolTime takes the slot, not the skill id: 303 sits in slot 4.
  skills.SetCoolTime(4, false);
  EXPECT_FALSE(skills.IsCoolTime(303));
  skills.ChangeBattleSkill(302, 4);
  EXPECT_EQ(skills.GetBattleSkills(false), (std::array<int32_t, 6>{1, 1, 1, 0, 302, 0}));
  EXPECT_EQ(skills.GetIndex(303), -1) << "the slot's former skill leaves the bar";
  skills.ChangeBattleSkill(302, 0);
  // Moving 302 to slot 0 leaves slot 4 at 0 rather than 1, because it lies beyond the three open
  // slots.
  EXPECT_EQ(skills.GetBattleSkills(false), (std::array<int32_t, 6>{302, 1, 1, 0, 0, 0}));

  skills.Practice(302);  // 60 s at level 1
  // Starting a skill that is already in practice must not take a second practice place.
  skills.Practice(302);
  EXPECT_EQ(skills.CurPracticeNum, 1);
  // Each call counts 1 s at double speed, so 29 calls make 58 of the 60 seconds and the thirtieth
  // finishes the level.
  for (int s = 0; s < 29; ++s) skills.HangUP(1, 2);
  EXPECT_EQ(skills.GetSkillItem(302)->m_ArchSkillItem().level(), 1);
  skills.HangUP(1, 2);
  EXPECT_EQ(skills.GetSkillItem(302)->m_ArchSkillItem().level(), 2);
  EXPECT_EQ(skills.CurPracticeNum, 0);

  // Offline time finishes at most one level.
  skills.Practice(302);
  skills.HangUP(100000, 1);
  EXPECT_EQ(skills.GetSkillItem(302)->m_ArchSkillItem().level(), 3);
}

TEST_F(RoleTest, ReplayedSkillGrantKeepsOneRecordEach) {
  AddSkill(doc, 303, 4);
  InitAll();
  // Skill 303 already has a record at level 4. The grant must leave it alone and add just the
  // missing ones, and a second run must add nothing.
  skills.AddSkill_706();
  skills.AddSkill_706();
  EXPECT_EQ(doc.mskill().m_architems_size(), 9);  // 302 to 310
  EXPECT_EQ(skills.m_ListSkill().size(), 9u);
  EXPECT_EQ(skills.GetSkillItem(303)->m_ArchSkillItem().level(), 4);
}

TEST_F(RoleTest, AcquireKeepsTheWornItemsAdditions) {
  AddSkill(doc, 302, 10);
  doc.mutable_mrole()->set_level(40);
  InitAll();
  uint64_t w = Weapon(401, 2);  // adds 3.5 % to row 1: skill 302's attack
  doc.mutable_mrole()->set_m_magics(0, w);
  role.Refresh();
  EXPECT_FLOAT_EQ(skills.GetSkillItem(302)->m_Attack.AddVal(), 5);  // 150 × 0.035, cut
  // SkillModel is built from the tables and hooks alone and cannot reach worn items, so the caller
  // hands it the role's Refresh. The weapon's addition of 5 must still be there afterwards.
  skills.Acquire(302, true, [this] { role.Refresh(); });
  EXPECT_EQ(skills.GetSkillItem(302)->m_ArchSkillItem().maxlevel(), 100);
  EXPECT_FLOAT_EQ(skills.GetSkillItem(302)->m_Attack.AddVal(), 5);
}

// Lingqi at the top of its range stays there: adding more neither wraps it negative nor
// overflows on the way (the sanitized build aborts on that).
TEST_F(RoleTest, LingqiSaturatesAtTheTopOfItsRange) {
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  // At the top level lingqi can no longer turn into levels, so the second addition really has to
  // stop at the limit.
  doc.mutable_mrole()->set_level(GameDef::m_MaxRoleLevel);
  InitAll();
  role.AddLingqi(kTop);
  role.AddLingqi(kTop);
  EXPECT_EQ(role.ArchRole().lingqi(), kTop);
  // From level 1 part of the lingqi is spent on levels, so the exact rest is not checked, just
  // that it stays non-negative.
  doc.mutable_mrole()->set_level(1);
  doc.mutable_mrole()->set_lingqi(0);
  InitAll();
  role.AddLingqi(kTop);
  role.AddLingqi(kTop);
  EXPECT_GE(role.ArchRole().lingqi(), 0);
  EXPECT_GT(role.ArchRole().level(), 1);
}

TEST_F(RoleTest, LevelsStopAtRealmCapsAndTheTopLevel) {
  doc.mutable_mrole()->set_level(99);
  InitAll();
  int rises = 0;
  Scope scope;
  Listen(scope, EventDefine::RoleLevelUpgrade, [&rises] { ++rises; });
  role.AddLingqi(0);
  role.AddLingqi(-5);
  EXPECT_EQ(rises, 0);
  role.AddLingqi(5'000'000);
  EXPECT_EQ(role.ArchRole().level(), 100);
  EXPECT_EQ(rises, 1);
  EXPECT_TRUE(role.NeedBreakThrough());
  role.BreakThrough();
  // Level 99 takes 990, ten times the level, and the breakthrough takes 1,000,000. Level 100 is
  // the realm's cap, so the remaining 3,999,010 could not be spent before.
  EXPECT_EQ(role.ArchRole().lingqi(), 5'000'000 - 990 - 1'000'000);
  EXPECT_EQ(role.m_realm().x, 1);
  role.AddLingqi(10'000'000);
  EXPECT_EQ(role.ArchRole().level(), GameDef::m_MaxRoleLevel);
  EXPECT_EQ(rises, 2);  // many levels, one event
  EXPECT_FALSE(role.NeedBreakThrough());
  EXPECT_EQ(role.GetRealmStr(), "筑基(9层)");
  // The level-up refilled lingli to the new level's maximum at once.
  EXPECT_FLOAT_EQ(role.GetMaxLingLi().FinalVal(), 100 + 199);
  EXPECT_FLOAT_EQ(role.CurLingLi(), 299);
}

TEST_F(RoleTest, AReloadDoesNotSkipABreakThrough) {
  doc.mutable_mrole()->set_level(99);
  InitAll();
  role.AddLingqi(5'000'000);
  ASSERT_TRUE(role.NeedBreakThrough());
  role.Init(doc);  // as a reload does
  // Level 100 on its own would load as realm 1, as the end of this test shows, so the pending
  // breakthrough has to come from the saved realm.
  EXPECT_EQ(role.m_realm().x, 0);
  EXPECT_TRUE(role.NeedBreakThrough());
  role.BreakThrough();
  role.Init(doc);
  EXPECT_EQ(role.m_realm().x, 1);
  EXPECT_FALSE(role.NeedBreakThrough());
  // A save that gives only the level (an old one) is read by its level, as before.
  doc.mutable_mrole()->set_realm(0);
  role.Init(doc);
  EXPECT_EQ(role.m_realm().x, 1);
}

TEST_F(RoleTest, LoadingKeepsProgressTowardTheNextLevel) {
  // Level 5 needs 50; levels 1 to 4 needed 100 in all. Progress 30 stays 30 on every load.
  doc.mutable_mrole()->set_level(5);
  doc.mutable_mrole()->set_lingqi(30);
  InitAll();
  role.Init(doc);
  EXPECT_EQ(role.ArchRole().lingqi(), 30);
  // An old running total (past the levels below and this level's need) loses the levels below.
  doc.mutable_mrole()->set_lingqi(120);
  // 120 is more than the 50 that level 5 needs and the 100 spent on levels 1 to 4 (10 + 20 + 30 +
  // 40), so 100 comes off and 20 stays.
  role.Init(doc);
  EXPECT_EQ(role.ArchRole().lingqi(), 20);
}

TEST_F(RoleTest, LingliSpendingAndRecovery) {
  AddSkill(doc, 303, 1);
  doc.mutable_mrole()->set_level(10);
  InitAll();
  // The maximum is 100 plus the level, and loading starts the role with a full bar.
  EXPECT_FLOAT_EQ(role.CurLingLi(), 110);
  role.ChangeLingLi(-80);  // 30 left: exactly the cost
  EXPECT_TRUE(role.UseSkill(303));
  EXPECT_EQ(role.CurLingLi(), 0);
  EXPECT_FALSE(role.UseSkill(303));
  EXPECT_EQ(hooks.tips.back(), "灵力不足！");
  // Far more recovery ticks than needed, to show that lingli stops at the maximum.
  for (int i = 0; i < 500; ++i) role.RecoverLingqi(1);
  EXPECT_FLOAT_EQ(role.CurLingLi(), 110);

  // A battle's recovery buff survives a level-up and ends with the scene.
  role.fLingqiRecover.SetDynamicVal(0.5f);
  role.AddLingqi(1000);
  EXPECT_FLOAT_EQ(role.fLingqiRecover.DynamicVal(), 0.5f);
  role.OnChangeScene();
  EXPECT_EQ(role.fLingqiRecover.DynamicVal(), 0);
}

TEST_F(RoleTest, MagicSlotsAndTheFormation) {
  doc.mutable_mrole()->set_level(59);
  InitAll();
  EXPECT_EQ(doc.mrole().m_magics(3), 0u);
  // Level 59 needs 590, so this is exactly one level, the one that turns slot 3 from closed (0) to
  // open and empty (1).
  role.AddLingqi(590);
  EXPECT_EQ(role.ArchRole().level(), 60);
  EXPECT_EQ(doc.mrole().m_magics(3), 1u);

  role.AddLingqi(10000);  // up to 80: all six slots
  std::vector<uint64_t> ids = {Weapon(402, 4), Weapon(403, 2), Weapon(406, 5), Weapon(402, 1)};
  for (size_t i = 0; i < ids.size(); ++i)
    EventMgr::Dispatch(EventDefine::UI_AddMagicItem, static_cast<int32_t>(i), ids[i]);
  EventMgr::Dispatch(EventDefine::UI_ChangeMagicItem);
  // The formation needs 402, 403, 406 and 410 together, and 410 is still missing. It may go into
  // slot 5 later, leaving slot 4 empty.
  EXPECT_FALSE(role.ZhenFa());
  EventMgr::Dispatch(EventDefine::UI_AddMagicItem, 5, Weapon(410, 3));
  EventMgr::Dispatch(EventDefine::UI_ChangeMagicItem);
  ASSERT_TRUE(role.ZhenFa());
  // The first value matches the lowest quality among the four members: 4, 2, 5 and 3 give 2.
  EXPECT_EQ(role.ZhenFa()->first, 2);  // the second 402 (quality 1) claims nothing
  EventMgr::Dispatch(EventDefine::UI_UnloadMagicItem, ids[2]);
  EXPECT_EQ(doc.mrole().m_magics(2), 1u);
}

TEST_F(RoleTest, ListenersOnceHoweverOftenInitialised) {
  InitAll();
  int before = EventMgr::Table().Count(EventDefine::UI_ChangeEquip.id);
  role.Init(doc);
  role.Init(doc);
  EXPECT_EQ(EventMgr::Table().Count(EventDefine::UI_ChangeEquip.id), before);
}

}  // namespace
}  // namespace kestrune::testing
