// The cultivation tab from the hub: practice and its refusals, the role's and a skill's
// breakthrough, the one-key insight, the daily taps, the slots, and what survives a reload.
#include "ui/loadout/evolve_win.h"

#include <fmt/format.h>

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "evolve_fixture.h"
#include "services/sdk/sdk_types.h"
#include "ui/loadout/role_panel.h"

namespace kestrune {
namespace {

using testing_support::Evolve;

// Drives the cultivation tab through its own buttons and checks three things against each other:
// the labels, the collected tips and the archive records behind them. A test writes raw archive
// fields, calls Rebind so the models take them in, then opens the tab; Row scrolls a skill into
// view and hands back the cell that shows it. Tests that run through several setups end each pass
// with CloseTab, so the next pass opens its windows on the new state. Where a change must last,
// the windows are closed before Reload, and the values are then read from the loaded archive.
TEST_F(Evolve, TheHubTabListsEverySkillInTableOrderWithItsCost) {
  Open();
  auto& rows = UIExtension::GetUI<EvolveWin>()->SkillList()->Items();
  ASSERT_EQ(rows.size(), 10u);
  // Not greater rather than strictly less, so two skills may share a sort index.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1]->SortIndex(), rows[i]->SortIndex());
  scene::Node* row = Row(302);
  EXPECT_EQ(RowText(row, "TextSkillname"), models->skills.GetSkillItem(302)->GetName());
  EXPECT_EQ(RowText(row, "TextEnergy"), "5000");
  EXPECT_TRUE(RowShown(row, "Btn_Practice"));
  EXPECT_FALSE(RowShown(row, "TextCountDown"));
  // The checks on 302 are finished before this call scrolls the list, because a recycling grid may
  // give the cell behind `row` to another skill.
  scene::Node* locked = Row(310);
  EXPECT_FALSE(RowShown(locked, "AvailableRoot"));
  EXPECT_TRUE(RowShown(locked, "ImgLock"));
  EXPECT_NE(RowText(locked, "UnlockText").find("关解锁"), std::string::npos);
}

// The role is level 20, so a skill at level 10 is still allowed to practise. The balance is set to
// exactly the price at that level, which is why it ends at 0.
TEST_F(Evolve, PractisingPaysEnergyStartsTheCountdownAndSurvivesAReload) {
  Skill(302).set_level(10);
  Res().set_menergy(20'000);
  Rebind();
  Open();
  scene::Node* row = Row(302);
  // Ten thousand and up is shown in units of 万: 20,000 / 10,000 gives 2万, while the 5,000 of a
  // level 5 skill is written out.
  EXPECT_EQ(RowText(row, "TextEnergy"), "2万");
  Press(row, "Btn_Practice");
  EXPECT_EQ(Res().menergy(), 0);
  // An idle skill holds -1 here, a running one the seconds left. The 0.2 s that Press steps
  // afterwards has taken nothing off the 600 yet.
  EXPECT_FLOAT_EQ(Skill(302).practicetime(), 600);
  EXPECT_EQ(models->skills.CurPracticeNum, 1);
  EXPECT_FALSE(RowShown(row, "Btn_Practice"));
  EXPECT_TRUE(RowShown(row, "TextCountDown"));
  // 600 seconds are ten minutes; the separators are full-width colons, so an ASCII colon would not
  // match.
  EXPECT_EQ(RowText(row, "TextCountDown"), "00：10：00");

  UIExtension::CloseUI<EvolveWin>();
  Steps(0.2f);
  Reload();
  EXPECT_EQ(doc().mbag().basicres().menergy(), 0);
  EXPECT_FLOAT_EQ(Skill(302).practicetime(), 600);
  EXPECT_EQ(models->skills.CurPracticeNum, 1);
}

TEST_F(Evolve, ARefusedPracticeShowsItsTipAndChangesNothing) {
  // Each row breaks one condition and meets the others: skill level equal to the role's, three
  // practices already running, or 4,999 energy against a price of 5,000 at level 5.
  struct Case {
    const char* what;
    int skillLevel, roleLevel, running;
    int64_t energy;
    std::string tip;
  } cases[] = {
      {"at the role's level", 20, 20, 0, 1'000'000, "请先提升人物等级！"},
      {"three already running", 5, 20, 3, 1'000'000, "最多只能同时修炼3个技能"},
      {"one energy short", 5, 20, 0, 4'999, "升级所需资源不足！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Skill(302).set_level(c.skillLevel);
    Role().set_level(c.roleLevel);
    Res().set_menergy(c.energy);
    // Marks the first `running` of the three as practising: id - 302 gives 1, 2, 3, so 3 starts
    // them all and 0 starts none. Writing -1 to the rest also clears what an earlier case left.
    for (int id : {303, 304, 305}) Skill(id).set_practicetime(id - 302 <= c.running ? 100 : -1);
    Rebind();
    Open();
    // Cleared after the tab is open, so the comparison below holds only what the press produced:
    // exactly one tip.
    tips.clear();
    Press(Row(302), "Btn_Practice");
    EXPECT_EQ(tips, std::vector<std::string>{c.tip});
    EXPECT_EQ(Res().menergy(), c.energy);
    EXPECT_FLOAT_EQ(Skill(302).practicetime(), -1);
    // The count of running practices is the models' own figure, so this also shows that Rebind
    // worked it out from the three records.
    EXPECT_EQ(models->skills.CurPracticeNum, c.running);
    CloseTab();
  }
}

TEST_F(Evolve, ACostOneAboveTheEnergyShowsRedAndExactlyEnoughShowsWhite) {
  // The price at level 5 is 5,000, so 4,999 is one short and 5,000 is the lowest balance that
  // counts as enough.
  Res().set_menergy(4'999);
  Rebind();
  Open();
  auto* cost = Row(302)->FindDeep("TextEnergy")->Get<widgets::Label>();
  EXPECT_EQ(cost->color, glm::vec4(1, 0, 0, 1));
  Res().set_menergy(5'000);
  // The balance was written straight into the record, so the list is made to redraw; the label is
  // then looked up again, since its row may be a different cell by now.
  UIExtension::GetUI<EvolveWin>()->SkillList()->SetData({});
  Step();
  cost = Row(302)->FindDeep("TextEnergy")->Get<widgets::Label>();
  EXPECT_EQ(cost->color, glm::vec4(1));
}

TEST_F(Evolve, OneKeyInsightFinishesEveryRunningPracticeOnceRowOrNot) {
  Open();
  // 309 sits at the end of the list, far out of view of the first rows.
  for (int id : {302, 309}) Skill(id).set_practicetime(120);
  // The practice times were written behind the models' back with the tab already open, so the
  // models are bound again and the list refreshed before the reward arrives.
  Rebind();
  UIExtension::GetUI<EvolveWin>()->SkillList()->SetData({});
  // Back at the top, 302 can have a row on screen while 309 has none; both must still finish.
  List().ScrollTo(0);
  Step();
  tips.clear();
  // Sends the result event that a watched advert ends with, so the test needs no advert.
  EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, eAdIndex::SkillInsight, eAdResultType::RewardVerify,
                     0, 0);
  Step();
  for (int id : {302, 309}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Skill(id).level(), 6);
    EXPECT_FLOAT_EQ(Skill(id).practicetime(), -1);
  }
  // 303 was not practising, so the reward must leave it at its level.
  EXPECT_EQ(Skill(303).level(), 5);
  EXPECT_EQ(models->skills.CurPracticeNum, 0);
  // Only a verified reward of this advert counts.
  Skill(303).set_practicetime(50);
  Rebind();
  EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, eAdIndex::SkillInsight, eAdResultType::SkippedVideo,
                     0, 0);
  EXPECT_FLOAT_EQ(Skill(303).practicetime(), 50);
}

TEST_F(Evolve, OneKeyInsightWithNothingRunningOnlyTells) {
  Open();
  Tap("EvolveWin", "Btn_OneKeyInsight");
  Steps(0.2f);
  // The fixture gives every skill a practice time of -1, so there is nothing to finish. The tips
  // are not cleared first, so opening the tab must not show one either.
  EXPECT_EQ(tips, std::vector<std::string>{"没有技能正在修炼！"});
}

TEST_F(Evolve, SkillButtonsLetGoOfTheBattleWhenRowsAndDialogsAreRebuilt) {
  Open();
  int before = -1;
  for (int i = 0; i < 5; ++i) {
    // The baseline is taken on the second pass, once the first has made whatever subscriptions
    // come with first use. Four rebuilds follow it, so one handler left behind by each would put
    // the count at least four higher.
    if (i == 1) before = EventMgr::Table().Count(EventDefine::UI_PlayWorld.id);
    UIExtension::GetUI<EvolveWin>()->SkillList()->SetData({});
    Step();
    Press(Row(302), "SkillItem");
    ASSERT_NE(UIExtension::GetUI<SkillInfoDlg>(), nullptr);
    Tap("SkillInfoDlg", "Button_Close");
    Steps(0.5f);
  }
  EXPECT_EQ(EventMgr::Table().Count(EventDefine::UI_PlayWorld.id), before);
  CloseTab();
  // With the dialog, the tab and the main window closed, no listener at all may remain; on failure
  // the message lists the event table.
  EXPECT_EQ(EventMgr::Table().Count(EventDefine::UI_PlayWorld.id), 0) << EventMgr::Table().Describe();
}

TEST_F(Evolve, ASkillBreaksThroughWithSpiritStonesUpToTheRolesRealm) {
  struct Case {
    const char* what;
    int level, realm, roleRealm, stones;
    std::string tip;
  } cases[] = {
      {"below the level", 9, 0, 5, 100, "技能等级需要大于10级！"},
      {"at the role's realm", 30, 2, 2, 100, "技能的境界不能超过人物的境界！"},
      {"short of stones", 30, 2, 5, 29, "突破所需的灵石不足！"},
      {"enough of all", 30, 2, 5, 30, "恭喜你，技能突破到练气第3层！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Skill(302).set_level(c.level);
    Skill(302).set_realm(c.realm);
    // Puts the role in the middle of the wanted realm, ten levels to a realm: realm 5 gives level
    // 55, realm 2 gives level 25.
    Role().set_level(c.roleRealm * 10 + 5);
    Res().set_mlingshi(c.stones);
    Rebind();
    Open();
    Press(Row(302), "SkillItem");
    tips.clear();
    Tap("SkillInfoDlg", "BtnBreakthrough");
    Steps(0.2f);
    EXPECT_EQ(tips, std::vector<std::string>{c.tip});
    // Works out the expected outcome from the same row. For the last case 30 stones reach 30,
    // realm 2 is below 5, and level 30 reaches 2 * 10 + 10 = 30. The other rows each fail one of
    // the three parts. The 30 is the price at realm 2 only.
    const bool done = c.stones >= 30 && c.realm < c.roleRealm && c.level >= c.realm * 10 + 10;
    EXPECT_EQ(Skill(302).realm(), c.realm + (done ? 1 : 0));
    EXPECT_EQ(Res().mlingshi(), done ? 0 : c.stones);
    if (done) {
      EXPECT_EQ(Text("SkillInfoDlg", "TextRealm"), "3层");
      EXPECT_EQ(RowText(Row(302), "TextRealm"), "3层");
      // The windows go before the archive is loaded afresh, and the realm is then read from the
      // loaded record.
      CloseTab();
      Reload();
      EXPECT_EQ(Skill(302).realm(), 3);
    }
    CloseTab();
  }
}

TEST_F(Evolve, TheBreakthroughCostShowsTheStonesInTenThousands) {
  Skill(302).set_realm(0);
  Res().set_mlingshi(12'345);
  Rebind();
  Open();
  Press(Row(302), "SkillItem");
  // At realm 0 the price is 10. The stones keep one decimal: 12,345 / 10,000 = 1.2345 becomes
  // 1.2万.
  EXPECT_EQ(Text("SkillInfoDlg", "TextBreakNum"), "10/1.2万");
}

TEST_F(Evolve, TheRoleBreaksThroughWithExactlyItsLingqi) {
  // A role that has just reached level 100 waits for its breakthrough.
  Role().set_level(99);
  Rebind();
  // The last level is gained through the model with exactly the table's amount for level 99, so
  // the role reaches 100 while its realm's x is still 0.
  models->role.AddLingqi(config->Tables().TbRoleData().Get(99).Lingqi);
  ASSERT_EQ(Role().level(), 100);
  // One short of the million that the breakthrough costs.
  Role().set_lingqi(999'999);
  Open();
  EXPECT_TRUE(Shown("EvolveWin", "BreakRoot"));
  EXPECT_EQ(Node("EvolveWin", "TextBreakNum")->Get<widgets::Label>()->color, glm::vec4(1, 0, 0, 1));
  Tap("EvolveWin", "BtnBreakthrough");
  Steps(0.2f);
  EXPECT_EQ(tips, std::vector<std::string>{"当前灵气不足，无法突破！"});
  EXPECT_EQ(models->role.m_realm().x, 0);

  // Changed with the window still open: the next tap must go by the current balance, not by the
  // one shown when the tab opened.
  Role().set_lingqi(1'000'000);
  Steps(3);  // the first tip has gone
  tips.clear();
  Tap("EvolveWin", "BtnBreakthrough");
  Steps(0.2f);
  EXPECT_EQ(tips, std::vector<std::string>{"恭喜你突破到筑基境界！"});
  EXPECT_EQ(Role().lingqi(), 0);
  EXPECT_FALSE(Shown("EvolveWin", "BreakRoot"));
  CloseTab();
  Reload();
  EXPECT_EQ(models->role.m_realm().x, 1);
}

TEST_F(Evolve, TheSwordTakesEnergyAndADayCountOnlyWhenItGrants) {
  Open();
  // The price follows the role's growth figure, so it is worked out from the model instead of
  // being written as a number.
  const int64_t cost = 100 * models->role.GetGrowLingqi();
  auto& hang = models->hangUp.ArchHangup();
  // A balance equal to the price is refused here; the tap goes through from one energy more, which
  // leaves cost + 1 - cost = 1.
  Res().set_menergy(cost);
  const int32_t lingqi = Role().lingqi(), clicks = hang.clicksword();
  Tap("EvolveWin", "BtnSword");
  Steps(0.2f);
  EXPECT_EQ(tips, std::vector<std::string>{"灵能不足"});
  EXPECT_EQ(Res().menergy(), cost);
  EXPECT_EQ(hang.clicksword(), clicks);
  EXPECT_EQ(Role().lingqi(), lingqi);

  Res().set_menergy(cost + 1);
  Tap("EvolveWin", "BtnSword");
  Steps(0.2f);
  EXPECT_EQ(Res().menergy(), 1);
  EXPECT_EQ(hang.clicksword(), clicks - 1);
  // 20 is the role's starting level, so the sum covers a grant that turned into a level. From 0
  // lingqi, exactly one level gained gives 0 + 21 against 0 + 20.
  EXPECT_GT(Role().lingqi() + Role().level(), lingqi + 20);

  // The field counts the taps left today. Only 1 energy remains as well, yet the tip is the one
  // about the count, so that check comes first.
  hang.set_clicksword(0);
  tips.clear();
  Tap("EvolveWin", "BtnSword");
  Steps(0.2f);
  EXPECT_EQ(tips, std::vector<std::string>{"今日点击次数已经用完！"});
}

TEST_F(Evolve, AnEmptiedMagicSlotShowsItsNameAndNoGradeAndALockedOneTellsItsLevel) {
  Role().set_level(50);
  // A slot holds 1 when it is open and empty, and a weapon's ID when one is worn.
  Role().set_m_magics(0, 1);
  Rebind();
  Open();
  scene::Node* slot = Node("EvolveWin", "MagicItem0");
  // A weapon with a grade in the slot, then taken out again.
  models->bag.CreateItem(401, 1, 1, 3, false, false, 0);
  ASSERT_FALSE(models->bag.DicMagicWeaponItem().empty());
  auto weapon = models->bag.DicMagicWeaponItem().begin()->second;
  weapon->SetStartnum(11);
  Role().set_m_magics(0, weapon->ID());
  // The cell is built by hand over the window's own node, so Refresh can be called on it directly
  // after the slot's record changes.
  UI_MagicItem cell(slot, 0, 0);
  EXPECT_TRUE(slot->FindDeep("ImgRealm")->active_self());
  EXPECT_TRUE(slot->FindDeep("ItemIcon")->active_self());
  EXPECT_FALSE(slot->FindDeep("TextName")->active_self());
  Role().set_m_magics(0, 1);
  cell.Refresh();
  EXPECT_FALSE(slot->FindDeep("ImgRealm")->active_self());
  // The open slot names itself like an equipment slot, in place of the weapon's picture.
  EXPECT_FALSE(slot->FindDeep("ItemIcon")->active_self());
  EXPECT_TRUE(slot->FindDeep("TextName")->active_self());

  tips.clear();
  // Level 50 has opened the slots up to the third.
  Tap("EvolveWin", "MagicItem3");
  Steps(0.2f);
  // Slots count from 0, so MagicItem3 is the fourth, and it opens at 60.
  EXPECT_EQ(tips, std::vector<std::string>{"人物升级到60级解锁"});
}

TEST_F(Evolve, FourWeaponsOfTheSetShowTheFormationAndItsDetails) {
  // Four weapons need the fourth slot, which opens at level 60.
  Role().set_level(60);
  Rebind();
  Open();
  EXPECT_TRUE(Node("EvolveWin", "ZhenfaRoot")->children().empty());
  CloseTab();
  int slot = 0;
  for (int id : {402, 403, 406, 410}) {
    models->bag.CreateItem(id, 1, 1, 3, false, false, 0);
    // CreateItem's result is not used, so the new weapon is found by its table ID. Wearing it
    // takes both records: the item's state and its ID in the role's slot.
    for (auto& [uid, w] : models->bag.DicMagicWeaponItem())
      if (w->DataId() == id) {
        w->m_ArchItem().set_itemstate(static_cast<int32_t>(eItemState::Using));
        Role().set_m_magics(slot, uid);
      }
    ++slot;
  }
  Rebind();
  Open();
  scene::Node* root = Node("EvolveWin", "ZhenfaRoot");
  ASSERT_EQ(root->children().size(), 1u);
  root->children()[0]->Get<widgets::Button>()->Click();
  Steps(0.5f);
  auto* dlg = UIExtension::GetUI<ZhenFaInfoDlg>();
  ASSERT_NE(dlg, nullptr);
  ASSERT_NE(dlg->itemInfo, nullptr);
  EXPECT_EQ(Text("ZhenFaInfoDlg", "LineText"), dlg->itemInfo->GetName());
  EXPECT_EQ(Text("ZhenFaInfoDlg", "Attack"), "攻击力：");
  // Whole figures, the times in seconds (an attack of 3621.2, a cool-down of 12 and 5 s of life).
  EXPECT_EQ(Text("ZhenFaInfoDlg", "TextAttack"), "3621");
  EXPECT_EQ(Text("ZhenFaInfoDlg", "TextCoolTime"), "12秒");
  EXPECT_EQ(Text("ZhenFaInfoDlg", "TextLifeTime"), "5秒");
  // The picture inside the dialog must not react to taps of its own.
  EXPECT_FALSE(Node("ZhenFaInfoDlg", "ZhenFaItemRoot")->Get<widgets::Button>()->enabled());
  Tap("ZhenFaInfoDlg", "Button_Dimed");
  Steps(0.5f);
  EXPECT_EQ(UIExtension::GetUI<ZhenFaInfoDlg>(), nullptr);
}

TEST_F(Evolve, MagicSlotsHideBelowLevelThirtyAndTheSignWaitsForLevel301) {
  // Four passes, one on each side of both limits. The trace number joins the two levels: 29 and
  // 300 give 29300.
  for (int level : {29, 30}) {
    for (int curLevel : {300, 301}) {
      SCOPED_TRACE(level * 1000 + curLevel);
      Role().set_level(level);
      doc().mutable_mplayer()->set_curlevelid(curLevel);
      Rebind();
      Open();
      EXPECT_EQ(Shown("EvolveWin", "MagicRoot"), level >= 30);
      EXPECT_EQ(Shown("EvolveWin", "Btn_Sign"), curLevel > 300);
      CloseTab();
    }
  }
}

}  // namespace
}  // namespace kestrune
