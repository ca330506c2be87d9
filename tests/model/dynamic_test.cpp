/*
 * Exercises the in-battle buff choice of the game model against a small hand-built table. The
 * fixture turns rows into tables, prepares an archive document with ten skills, and loads a
 * GameModel from it once a test has named its unlocked lines. Tests then alternate between drawing
 * cards with RandomBuff and taking one with OnSelBuff, and read the result in the dynamic parts of
 * skills, sigils, role and station. Drawing is random, so checks either repeat a draw many times
 * or compare sets. Battle state is dropped through scene events or Reset, while the unlocked lines
 * stay in the document.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "model/hub/game_model.h"
#include "model_fixture.h"

namespace kestrune::testing {
namespace {

// Builds one buff row. x and y become the first two entries of Param1 and the third is 0; for a
// row that opens a skill line, x is the skill id.
cfg::DynamicPropertyData Buff(int id, int type, float x, float y = 0) {
  cfg::DynamicPropertyData r;
  r.Id = id;
  r.Type = type;
  r.Param1 = {x, y, 0};
  return r;
}

// Skill lines 100 .. 800 for skills 302, 301, 303 .. 308 (line 400 is the impregnable shield);
// sigil lines 5000 and 5100 for the sigils of skills 302 and 304; assist lines 8100 .. 8300.
FixtureRows BuffRows() {
  FixtureRows rows = DefaultRows();
  for (auto& skill : rows.skills) {
    if (skill.Id == 302) skill.Sigil = 1;
    if (skill.Id == 304) skill.Sigil = 2;
  }
  const int lineSkill[] = {302, 301, 303, 304, 305, 306, 307, 308};
  for (int i = 0; i < 8; ++i)
    rows.dynamics.push_back(Buff(100 * (i + 1), 2, static_cast<float>(lineSkill[i])));
  // Goes in right behind row 100, so the levels of that line stand before row 200. Rows 101 and
  // 102 are two strengths of the same type, which lets a test tell replacing from adding.
  rows.dynamics.insert(rows.dynamics.begin() + 1,
                       {Buff(101, 2, 20), Buff(102, 2, 40), Buff(103, 6, 3, 10), Buff(104, 9, 5)});
  rows.dynamics.push_back(Buff(401, 8, 50, 1));
  rows.dynamics.push_back(Buff(411, 9, 10));
  rows.dynamics.push_back(Buff(5000, 20, 10));
  rows.dynamics.push_back(Buff(5001, 21, 0));
  rows.dynamics.push_back(Buff(5002, 22, 50));
  rows.dynamics.push_back(Buff(5100, 30, 20));
  rows.dynamics.push_back(Buff(8100, 17, 20));
  rows.dynamics.push_back(Buff(8101, 17, 40));
  rows.dynamics.push_back(Buff(8200, 18, 10));
  rows.dynamics.push_back(Buff(8300, 19, 15));
  // Each sigil k triggers sigil skill 350 + k, and an item row with the same id goes with it.
  // Sigil 1 therefore leads to sigil skill 351, whose 80 percent attack is the base for row 5002.
  for (int k = 1; k <= 2; ++k) {
    cfg::SigilData s;
    s.Id = k;
    s.Attackpercent = 100;
    s.TriggerNum = 5;
    s.TriggerSkill = 350 + k;
    rows.sigils.push_back(s);
    cfg::SigilSkillData ss;
    ss.Id = 350 + k;
    ss.Attackpercent = 80;
    rows.sigilSkills.push_back(ss);
    cfg::ItemData item;
    item.Id = ss.Id;
    item.Type = 350;
    rows.items.push_back(item);
  }
  return rows;
}

// Holds the tables, hooks, document and model for one test. The constructor only fills the
// document; the model is not loaded until Unlock, so a test can still change the document before
// that.
class DynamicTest : public ::testing::Test {
 protected:
  explicit DynamicTest(const FixtureRows& rows = BuffRows())
      : tables(BuildTables(rows)), doc(NewDocument()), game(*tables, host, 11) {
    doc.mutable_mstation()->set_m_stationforcefieldlv(1);
    doc.mutable_mrole()->set_level(10);
    // One above the limit for sigil lines; SigilLinesWaitForTheThirdChapter sets 300 to see them
    // withheld.
    doc.mutable_mplayer()->set_curlevelid(301);
    for (int id = 301; id <= 310; ++id) {
      auto* s = doc.mutable_mskill()->add_m_architems();
      s->set_skillid(id);
      s->set_level(1);
      s->set_battleindex(-1);
    }
  }
  // Writes the lines into the document first and loads the model afterwards, so the model meets
  // them as saved unlocks. Document changes a test needs at load time belong before this call.
  void Unlock(std::initializer_list<int> lines) {
    for (int id : lines) doc.mutable_mdynamicbuff()->add_m_listbuff(id);
    game.Init(doc);
  }
  DynamicModel& dyn() { return game.dynamic; }
  // The lines offered over many draws.
  std::set<int> Offered(int draws = 200) {
    std::set<int> seen;
    for (int i = 0; i < draws; ++i) {
      for (const auto& card : dyn().RandomBuff()) seen.insert(card.BaseBuffId);
    }
    return seen;
  }
  // Dereferences the lookup without a check, so id must be a skill the document holds: 301 to 310.
  SkillItemInfo& Skill(int id) { return *game.skills.GetSkillItem(id); }

  // Declaration order matters: game is constructed from the tables and host, so both must come
  // before it and are destroyed after it.
  std::unique_ptr<cfg::Tables> tables;
  FakeHooks host;
  GArch::ArchivesData doc;
  GameModel game;
};

TEST_F(DynamicTest, TwoNewLinesMakeAPickOfTwoCardsNeverARepeat) {
  Unlock({100, 8100});
  // With only two candidates the pick shrinks to two cards instead of filling a third by
  // repetition. The ids are compared as a set because their order may vary, and a new line's card
  // is the line's own row, hence equal BuffId and BaseBuffId.
  for (int i = 0; i < 20; ++i) {
    auto cards = dyn().RandomBuff();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ((std::set<int>{cards[0].BaseBuffId, cards[1].BaseBuffId}), (std::set<int>{100, 8100}));
    for (const auto& c : cards) {
      EXPECT_TRUE(c.IsNew);
      EXPECT_EQ(c.BuffId, c.BaseBuffId);
    }
  }
}

TEST_F(DynamicTest, NoPickShowsTheSameCardTwice) {
  Unlock({100, 8100});
  dyn().OnSelBuff(100);
  for (int taken = 0; taken < 6; ++taken) {
    for (int i = 0; i < 50; ++i) {
      auto cards = dyn().RandomBuff();
      std::set<int> ids;
      // Uniqueness is judged by BuffId, so two different levels of one line may share a pick.
      for (const auto& c : cards) EXPECT_TRUE(ids.insert(c.BuffId).second) << "offered twice: " << c.BuffId;
    }
    auto cards = dyn().RandomBuff();
    if (cards.empty()) break;
    dyn().OnSelBuff(cards[0].BuffId);
  }
}

TEST_F(DynamicTest, ASkillLineLevelsThroughItsQueuesUntilSpent) {
  Unlock({100});
  std::vector<int> preloaded;
  Scope scope;
  Listen(scope, EventDefine::PreloadSkill, [&preloaded](int32_t id) { preloaded.push_back(id); });
  dyn().OnSelBuff(100);
  ASSERT_EQ(dyn().ListBuffSkill.size(), 1u);
  EXPECT_EQ(dyn().ListBuffSkill[0].Lv, 1);
  EXPECT_EQ(preloaded, std::vector<int>{302});
  // Past level 300 the skill's sigil joins the candidates; the level cards are 101 (attack
  // queue) or 103 (attack-number queue); the shield-recover row 104 never enters a queue.
  std::set<int> levels;
  for (int i = 0; i < 100; ++i) {
    for (const auto& c : dyn().RandomBuff()) {
      if (c.BaseBuffId == 100) levels.insert(c.BuffId);
      EXPECT_TRUE(c.BaseBuffId == 100 || c.BaseBuffId == 5000) << c.BaseBuffId;
      EXPECT_EQ(c.IsNew, c.BaseBuffId == 5000);
    }
  }
  EXPECT_EQ(levels, (std::set<int>{101, 103}));

  // Attack rows are percentages of the prime part: row 101 gives 20 % of 105 = 21. Row 103 sets
  // parameter 1 to 3 and attack to -10 % of 105 = -10.5, dropping the 21. Row 102 then sets 40 % =
  // 42.
  auto& attack = Skill(302).m_Attack;  // prime 105
  dyn().OnSelBuff(101);
  EXPECT_FLOAT_EQ(attack.DynamicVal(), 21);
  dyn().OnSelBuff(103);
  EXPECT_FLOAT_EQ(Skill(302).m_Param1[1].DynamicVal(), 3);
  EXPECT_FLOAT_EQ(attack.DynamicVal(), -10.5f);  // a level replaces, never adds
  dyn().OnSelBuff(102);
  EXPECT_FLOAT_EQ(attack.DynamicVal(), 42);
  // The line opened at level 1 and took three more rows, so it stands at 4.
  EXPECT_EQ(dyn().ListBuffSkill[0].Lv, 4);
  EXPECT_EQ(Offered(), std::set<int>{5000});  // line 100 has no level left
}

TEST_F(DynamicTest, SigilLinesWaitForTheThirdChapter) {
  doc.mutable_mplayer()->set_curlevelid(300);
  Unlock({100});
  dyn().OnSelBuff(100);
  EXPECT_EQ(Offered(), std::set<int>{100});
}

TEST_F(DynamicTest, ShieldChargeIsOfferedOncePerBattleWhenTheShieldIsLow) {
  Unlock({400, 8100});
  dyn().OnSelBuff(400);
  // A quarter of the full shield counts as low and brings up card 411; the half shield used
  // further down does not.
  game.station.CurForceShield = 0.25f * static_cast<float>(game.station.GetShield());
  std::vector<float> flicker;
  Scope scope;
  // Stores -1 when the flag is set, so the amount check below also fails if the event arrives with
  // the wrong flag.
  Listen(scope, EventDefine::Ecs_ForceFieldFlicker,
         [&flicker](uint64_t, float v, bool on) { flicker.push_back(on ? -1 : v); });
  auto cards = dyn().RandomBuff();
  EXPECT_EQ(cards[0].BaseBuffId, 400);
  EXPECT_EQ(cards[0].BuffId, 411);
  EXPECT_FALSE(cards[0].IsNew);
  EXPECT_NE(dyn().RandomBuff()[0].BuffId, 411);  // once a battle

  dyn().OnSelBuff(411);
  EXPECT_EQ(dyn().ListBuffSkill[0].Lv, 2);
  ASSERT_EQ(flicker.size(), 1u);
  EXPECT_FLOAT_EQ(flicker[0], 0.1f * static_cast<float>(game.station.GetShield()));

  game.station.CurForceShield = 0.5f * static_cast<float>(game.station.GetShield());
  dyn().Reset();
  dyn().OnSelBuff(400);
  for (int i = 0; i < 50; ++i) EXPECT_NE(dyn().RandomBuff()[0].BuffId, 411);
}

TEST_F(DynamicTest, FromTheEleventhPickTheThirdCardIsASigil) {
  Unlock({100, 200, 300, 500, 600, 5000});
  // SelectNum is set directly to stand on either side of the limit: 11 forces a sigil, 10 does
  // not. Both loops rely on RandomBuff leaving this count alone.
  dyn().SelectNum = 11;
  int forced = 0;
  for (int i = 0; i < 300; ++i) {
    auto cards = dyn().RandomBuff();
    // Only picks whose first two cards miss the sigil can show the forcing, so they are counted to
    // prove the check really ran. If the six lines were equally likely, that would be 5/6 × 4/5 =
    // 2/3 of the picks, about 200 of 300, well above the 100 required.
    if (cards[0].BaseBuffId != 5000 && cards[1].BaseBuffId != 5000) {
      EXPECT_EQ(cards[2].BaseBuffId, 5000);
      ++forced;
    }
  }
  EXPECT_GT(forced, 100);
  dyn().SelectNum = 10;
  int plain = 0;
  for (int i = 0; i < 300; ++i) {
    auto cards = dyn().RandomBuff();
    // Without forcing, equally likely lines would leave the sigil out of half the picks, about 150
    // of 300.
    if (cards[0].BaseBuffId != 5000 && cards[1].BaseBuffId != 5000 && cards[2].BaseBuffId != 5000) ++plain;
  }
  EXPECT_GT(plain, 100);
}

TEST_F(DynamicTest, SixSkillsNarrowTheCandidates) {
  Unlock({100, 200, 300, 400, 500, 600, 700, 800, 8100});
  for (int line : {100, 200, 300, 400, 500, 600}) dyn().OnSelBuff(line);
  EXPECT_EQ(dyn().ListBuffSkill.size(), 6u);
  // Skills 302 and 304 carry sigils 1 and 2; lines 200, 300, 500 and 600 have no levels left.
  EXPECT_EQ(Offered(600), (std::set<int>{100, 400, 5000, 5100, 8100, 8200, 8300}));
  // A seventh skill forced in by hand is ignored; the list keeps its six.
  dyn().OnSelBuff(700);
  EXPECT_EQ(dyn().ListBuffSkill.size(), 6u);
}

TEST_F(DynamicTest, SigilAndAssistEffectsLastUntilTheNextBattle) {
  Unlock({5000, 8100, 8200, 8300});
  dyn().OnSelBuff(5000);
  // The value 10 is added as it is to the sigil's prime 100, not as a share of it; row 5002 by
  // contrast gives 50 % of the sigil skill's 80, which is 40.
  EXPECT_FLOAT_EQ(dyn().sigilDatas[1].attackpercent.DynamicVal(), 10);
  dyn().OnSelBuff(5001);
  EXPECT_TRUE(dyn().sigilDatas[1].bSkill);
  dyn().OnSelBuff(5002);
  EXPECT_FLOAT_EQ(game.skills.GetSigilSkillItemInfo(351)->m_AttackPercent.DynamicVal(), 40);
  EXPECT_EQ(dyn().ListBuffSigil[0].Lv, 3);
  for (int line : {8100, 8200, 8300}) dyn().OnSelBuff(line);
  // Level 8101 replaces the 0.2 from 8100 with 0.4; adding would give 0.6.
  dyn().OnSelBuff(8101);
  EXPECT_FLOAT_EQ(game.role.fLingqiRecover.DynamicVal(), 0.4f);
  EXPECT_FLOAT_EQ(game.station.m_PercentEnergy.DynamicVal(), 0.1f);
  EXPECT_FLOAT_EQ(game.station.m_PercentMetal.DynamicVal(), 0.15f);
  EXPECT_TRUE(Offered().empty());  // every chosen line is spent

  // Sent as an event rather than by calling Reset, so the model's own subscription is tested too.
  // The dynamic parts fall to zero, but the prime 100 and trigger skill 352 from the table must
  // survive.
  EventMgr::Dispatch(EventDefine::SceneChange, 2, 1);
  EXPECT_FALSE(dyn().sigilDatas[1].bSkill);
  EXPECT_FLOAT_EQ(dyn().sigilDatas[1].attackpercent.DynamicVal(), 0);
  EXPECT_FLOAT_EQ(dyn().sigilDatas[1].attackpercent.PrimeVal(), 100);
  EXPECT_EQ(dyn().sigilDatas[2].triggerSkill, 352);
  EXPECT_EQ(dyn().sigilDatas[3].id, 0);
  EXPECT_TRUE(dyn().ListBuffSigil.empty());
}

TEST_F(DynamicTest, UnlockingChangesNothingTwiceAndSpentOffersAreEmpty) {
  Unlock({});
  EXPECT_TRUE(dyn().RandomBuff().empty());
  dyn().AddDynamicBuff(8300);
  dyn().OnSelBuff(8300);
  // A line already unlocked is neither stored again nor treated as new, so the assist taken just
  // before stays in the list.
  dyn().AddDynamicBuff(8300);
  EXPECT_EQ(dyn().ListBuffAssist.size(), 1u);
  EXPECT_EQ(doc.mdynamicbuff().m_listbuff_size(), 1);
  EXPECT_TRUE(dyn().RandomBuff().empty());  // its only row is taken

  // All three cards can repeat the last line; taking it again changes nothing.
  dyn().OnSelBuff(8300);
  EXPECT_EQ(dyn().ListBuffAssist.size(), 1u);
  EXPECT_EQ(dyn().ListBuffAssist[0].Lv, 1);

  dyn().AddDynamicBuff(8200);  // a new line starts the battle state afresh
  EXPECT_TRUE(dyn().ListBuffAssist.empty());
  EXPECT_EQ(Offered(), (std::set<int>{8300, 8200}));

  // So does a restarted battle.
  dyn().OnSelBuff(8200);
  dyn().SelectNum = 4;
  // The restart clears what was taken and the pick count but keeps both unlocked lines in the
  // document.
  EventMgr::Dispatch(EventDefine::UI_RestartWorld);
  EXPECT_TRUE(dyn().ListBuffAssist.empty());
  EXPECT_EQ(dyn().SelectNum, 0);
  EXPECT_EQ(doc.mdynamicbuff().m_listbuff_size(), 2);
}

// Each row type sets one dynamic part of its skill; a type meant for another skill does nothing.
TEST_F(DynamicTest, BuffTypesByTable) {
  // One row under test: x and y are its parameters, and dynamic holds the expected dynamic parts
  // of the skill, with zeros proving that nothing else moved.
  struct Case {
    int skill, type;
    float x, y;
    // attack, critical, cool time, life time, param 0, 1, 2
    std::array<float, 7> dynamic;
  };
  // Percentages work on the prime part. For skill 301, type 2 with 20 gives 21 on an attack of
  // 105, and type 4 with 25 takes 2.5 off a cool time of 10. Type 2 depends on the skill: for 304
  // the 7 lands in parameter 0 and attack stays untouched. Type 10 adds its 12 flat.
  const Case cases[] = {
      {301, 2, 20, 0, {21, 0, 0, 0, 0, 0, 0}},      {304, 2, 7, 0, {0, 0, 0, 0, 7, 0, 0}},
      {301, 3, 50, 0, {0, 0, 0, 0, 0.5f, 0, 0}},    {301, 4, 25, 0, {0, 0, -2.5f, 0, 0, 0, 0}},
      {301, 5, 40, 0, {0, 0, 0, 1, 0, 0, 0}},       {302, 6, 3, 10, {-10.5f, 0, 0, 0, 0, 3, 0}},
      {301, 6, 3, 10, {0, 0, 0, 0, 0, 0, 0}},       {302, 7, 4, 0, {0, 0, 0, 0, 0, 0, 4}},
      {304, 8, 50, 1, {52.5f, 0, 0, 0, 0, 0, 0}},   {303, 8, 50, 1, {0, 0, 0, 0, 0, 0, 0}},
      {305, 10, 12, 0, {12, 0, 0, 0, 0, 0, 0}},     {305, 11, 0.5f, 0, {0, 0, 0, 0, 0.5f, 0, 0}},
      {305, 12, 9, 0, {0, 0, 0, 0, 0, 9, 0}},       {308, 13, 50, 0, {0, 0, 0, 0, 0.5f, 1, 0}},
      {308, 14, 2, 20, {0, 0, 0, -0.5f, 0, 0, -2}}, {301, 14, 2, 20, {0, 0, 0, 0, 0, 0, 0}},
      {309, 15, 2, 30, {-31.5f, 0, 0, 0, 0, 0, 2}}, {301, 16, 15, 0, {0, 15, 0, 0, 0, 0, 0}},
  };
  FixtureRows rows = BuffRows();
  rows.dynamics.clear();
  int line = 100;
  for (const auto& c : cases) {
    // Each case gets a line of its own: the opening row names the skill and the next row carries
    // the type under test.
    rows.dynamics.push_back(Buff(line, 2, static_cast<float>(c.skill)));
    rows.dynamics.push_back(Buff(line + 1, c.type, c.x, c.y));
    line += 100;
  }
  // The fixture's game is bound to the usual rows, so this test builds its own tables and model
  // and borrows only the hooks and document.
  auto t = BuildTables(rows);
  GameModel g(*t, host, 3);
  g.Init(doc);
  line = 100;
  for (const auto& c : cases) {
    // Skills recur across cases, so each case starts from a scene change and ends with Reset. The
    // shield flag shows why: skill 304 sets it, and the type 8 case for 303 right after expects it
    // off.
    g.skills.OnChangeScene();
    // Applies the row directly, without a draw or OnSelBuff, so offering rules cannot interfere.
    g.dynamic.AddBuff(line, line + 1);
    auto& s = *g.skills.GetSkillItem(c.skill);
    std::array<float, 7> got{s.m_Attack.DynamicVal(),    s.m_CriticalStrike.DynamicVal(),
                             s.m_CoolTime.DynamicVal(),  s.m_LifeTime.DynamicVal(),
                             s.m_Param1[0].DynamicVal(), s.m_Param1[1].DynamicVal(),
                             s.m_Param1[2].DynamicVal()};
    // Array comparison is exact, with no float tolerance, so expected values must match the
    // model's result to the bit.
    EXPECT_EQ(got, c.dynamic) << "skill " << c.skill << " type " << c.type;
    EXPECT_EQ(g.dynamic.IsAllShield(), c.type == 8 && c.skill == 304) << c.type;
    g.dynamic.Reset();
    line += 100;
  }
}

}  // namespace
}  // namespace kestrune::testing
