/*
 * Checks the turret window, the gem dialog and the merge results against a bag and document filled
 * for each test. Plain tests pin down the price and layout arithmetic; the others put turrets,
 * gems, sand or resources in place, open the window, act through taps, direct calls or dispatched
 * events, and then read the bag, the shown nodes and the tips. Time moves when a test steps it, so
 * delayed effects are read after some steps.
 */
#include "ui/loadout/turret_win.h"

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "loadout_fixture.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/text/label.h"
#include "ui/loadout/gem_dialogs.h"
#include "ui/loadout/upgrade_steps.h"

namespace kestrune {
namespace {

struct Turrets : testing_support::LoadoutWorld {
  Turrets() {
    // A turret may not rise above the station, so level 20 is the ceiling for upgrades in these
    // tests unless one sets another.
    doc().mutable_mstation()->set_m_stationforcefieldlv(20);
    models->Init(doc());
  }
  void Resources(int64_t energy, int64_t metal) {
    auto* res = doc().mutable_mbag()->mutable_basicres();
    res->set_menergy(energy);
    res->set_mmetal(metal);
  }
  SetTurretWin& OpenTurrets() { return Open<SetTurretWin>("SetTurretWin"); }
  int Level(uint64_t id) { return bag().GetTurret(id)->m_ArchItem().level(); }
  std::string LastTip() {
    // Tips may appear with a delay, so a second and a half is played before the newest is read.
    // With no tip at all the result is an empty string, which fails a comparison instead of
    // reading an empty list.
    Steps(1.5f);
    return tips.empty() ? std::string() : tips.back();
  }
  uint64_t NewGem(int32_t dataid, int32_t quality) {
    // The id is taken before the models are initialised again, and callers use it to look the gem
    // up afresh.
    const uint64_t id = bag().CreateGem(dataid, 1, quality).marchitem().id();
    models->Init(doc());
    return id;
  }
};

TEST(TurretPrices, EachLevelBandHasItsFactor) {
  // The price of a step is the level being left times its band's factor: 69 costs 69,000 while 70
  // jumps to 140,000. The pairs sit on both sides of the edges at 70, 80 and 101, where an off by
  // one would show.
  for (auto [level, price] : std::vector<std::pair<int, int>>{{69, 69 * 1000},
                                                              {70, 70 * 2000},
                                                              {79, 79 * 2000},
                                                              {80, 80 * 3000},
                                                              {90, 90 * 5000},
                                                              {100, 100 * 5000},
                                                              {101, 101 * 6000}})
    EXPECT_EQ(GetLvUpgradeNum(level), price) << level;
}

TEST(TurretPrices, OneClickStopsAtTheCapOrTheMoney) {
  auto price = [](int32_t l) { return static_cast<int64_t>(GetLvUpgradeNum(l)); };
  // Two steps, from 10 and from 11, reach the cap of 12 although the money would last much longer.
  EXPECT_EQ(CountUpgrades(10, 12, 1'000'000'000, 1'000'000'000, price).levels, 2);
  // The steps from 68, 69 and 70 cost 68,000 + 69,000 + 140,000 = 277,000, so spending down to
  // exactly zero must still count as affordable.
  const int64_t exact = 68 * 1000 + 69 * 1000 + 70 * 2000;
  UpgradeSteps s = CountUpgrades(68, 100, exact, exact, price);
  EXPECT_EQ(s.levels, 3);
  EXPECT_EQ(s.total, exact);
  EXPECT_EQ(CountUpgrades(70, 100, 100000, 100000, price).levels, 0);
  EXPECT_EQ(CountUpgrades(70, 100, 140000, 140000, price).levels, 1);
}

TEST(MergeResults, CellsComeFourToARowQuickerWhenThereAreMany) {
  // Ten results come a tenth of a second apart and twelve a fiftieth, so a long list does not take
  // long to fill.
  EXPECT_FLOAT_EQ(CompoundWin::Step(10), 0.1f);
  EXPECT_FLOAT_EQ(CompoundWin::Step(12), 0.02f);
  // Cells are 240 apart across; index 4 starts the second row, back at x = 80 and 280 lower, from
  // -40 to -320.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(CompoundWin::CellPosition(i), glm::vec2(80 + 240 * i, -40)) << i;
  EXPECT_EQ(CompoundWin::CellPosition(4), glm::vec2(80, -320));
  // Rows beyond what a full panel shows: the hint counts the results and says they scroll.
  EXPECT_EQ(CompoundWin::Hint(12), "点击任意处关闭");
  EXPECT_EQ(CompoundWin::Hint(13), "共13件，上下滑动查看 · 点击任意处关闭");
}

TEST_F(Turrets, AGemReplacesTheOneInItsOwnSocketEvenOfTheSameKind) {
  const uint64_t gun = NewTurret(100, 1, 6);
  const uint64_t first = NewGem(450, 2), second = NewGem(450, 5);
  bag().GetTurret(gun)->SetStartnum(1);
  bag().GetTurret(gun)->Refresh();
  auto& win = OpenTurrets();
  win.TurretInfo()->OnGemPropertyClick(1);
  // The first gem goes straight into socket 1, which is also the selected one. The dialog for the
  // second then finds its own kind in that very socket and offers a replacement instead of
  // refusing.
  bag().UseGem(bag().GetGem(first), *bag().GetTurret(gun), 1);
  UIExtension::OpenUI("GemlInfoDlg", std::any(std::shared_ptr<ItemInfoBase>(bag().GetGem(second))));
  Steps(0.3f);
  EXPECT_TRUE(Shown("GemlInfoDlg", "Btn_Replace"));
  HubWorld::Tap("GemlInfoDlg", "Btn_Replace");
  Steps(0.3f);
  EXPECT_EQ(bag().GetTurret(gun)->m_GemInfos()[1]->ID(), second);
  // The displaced gem must go back to the Normal state, or it would stay marked as in use while no
  // socket holds it.
  EXPECT_EQ(bag().GetGem(first)->State(), static_cast<int32_t>(eItemState::Normal));
}

TEST_F(Turrets, ASocketWithoutGemsSaysWhereToGetThemAndHasNothingToMerge) {
  const uint64_t gun = NewTurret(100, 1, 6);
  bag().GetTurret(gun)->SetStartnum(1);
  bag().GetTurret(gun)->Refresh();
  auto& win = OpenTurrets();
  auto merge = [this] {
    return Node("SetTurretWin", "Btn_GemOneCompound")->Get<widgets::Button>()->interactable();
  };
  win.TurretInfo()->OnGemPropertyClick(0);
  Steps(0.3f);
  EXPECT_TRUE(Shown("SetTurretWin", "GemEmpty"));
  EXPECT_FALSE(merge());
  NewGem(450, 1);
  // The gem was added while the window was open, and this event is what makes the list and the
  // merge button catch up.
  EventMgr::Dispatch(EventDefine::UI_GemChange);
  Steps(0.3f);
  EXPECT_EQ(win.GemItemGridView.GetListNum(), 1);
  EXPECT_FALSE(Shown("SetTurretWin", "GemEmpty"));
  EXPECT_TRUE(merge());
}

TEST_F(Turrets, TheHubLeadsToTheTurretsAndAnUpgradeSurvivesARestart) {
  const uint64_t gun = NewTurret(100, 5, 2);
  Resources(100000, 100000);
  hub::SetEnabled(eEnableUI::Turret, 1);
  Open<UIBase>("StationWin");
  HubWorld::Tap("StationWin", "Btn_Turret");
  Steps(0.3f);
  // The lookup by name needs a cast to reach the turret window's own methods; a missing or
  // different window gives null, and the ASSERT ends the test before it is used.
  auto* win = dynamic_cast<SetTurretWin*>(UIExtension::GetUI("SetTurretWin"));
  ASSERT_NE(win, nullptr);
  ASSERT_NE(win->TurretInfo()->Turret(), nullptr);
  EXPECT_EQ(win->TurretInfo()->Turret()->ID(), gun);
  HubWorld::Tap("SetTurretWin", "Btn_Upgrade");
  EXPECT_EQ(Level(gun), 6);
  EXPECT_EQ(bag().BasicRes().menergy(), 100000 - 5000);
  // The steps from 6 to 14 are affordable. The one from 15 would need 15,000 with 5,000 left, so
  // money stops the run before the station's level of 20 does.
  HubWorld::Tap("SetTurretWin", "Btn_OneClick");
  EXPECT_EQ(Level(gun), 15);  // 95,000 buys the steps from 6 to 15 (90,000)
  Restart();
  EXPECT_EQ(Level(gun), 15);
  EXPECT_EQ(bag().BasicRes().menergy(), 5000);
}

TEST_F(Turrets, RefusedUpgradesShowTheirTipAndChangeNothing) {
  struct Case {
    int level, quality, station;
    int64_t money;
    const char* tip;
  };
  // Each case leaves a single reason to refuse. Level 10 is the end for quality 0 although station
  // and money allow more; level 20 meets the station's 20; and 4999 is one short of the 5000 that
  // level 5 costs.
  for (const Case& c : std::vector<Case>{{10, 0, 20, 1'000'000, "已经升到最高等级！"},
                                         {20, 2, 20, 1'000'000, "武器的等级不能大于基地的等级！"},
                                         {5, 2, 20, 4999, "升级所需资源不足！"}}) {
    SCOPED_TRACE(c.tip);
    doc().mutable_mstation()->set_m_stationforcefieldlv(c.station);
    const uint64_t id = NewTurret(100, c.level, c.quality);
    Resources(c.money, c.money);
    OpenTurrets();
    for (const char* button : {"Btn_Upgrade", "Btn_OneClick"}) {
      HubWorld::Tap("SetTurretWin", button);
      EXPECT_EQ(LastTip(), c.tip);
      EXPECT_EQ(Level(id), c.level);
      EXPECT_EQ(bag().BasicRes().menergy(), c.money);
    }
    // The turret is removed with the window closed, so the next case opens on its own turret and
    // not on this one.
    CloseLoadout();
    bag().DeleteTurret(id);
  }
}

// The development panel shows only in debug mode; it creates the weapons typed in, reads a
// quality of 100 or more as the top grade of quality - 100, and refuses an id no table knows.
TEST_F(Turrets, TheDebugPanelCreatesTheWeaponsTypedIn) {
  OpenTurrets();
  EXPECT_FALSE(Shown("SetTurretWin", "AddTurret"));
  CloseLoadout();
  // Debug mode is a static flag shared by the whole test program. The destructor switches it off
  // again even when an ASSERT leaves the test early, so later tests do not inherit it.
  struct DebugMode {
    DebugMode() { GameDef::IsDebug = true; }
    ~DebugMode() { GameDef::IsDebug = false; }
  } debug;
  OpenTurrets();
  EXPECT_TRUE(Shown("SetTurretWin", "AddTurret"));
  auto input = [this](const char* name) { return Node("SetTurretWin", name)->Get<widgets::TextInput>(); };
  EXPECT_EQ(input("InputLevel")->text(), "1");
  EXPECT_EQ(input("InputQuality")->text(), "0");
  EXPECT_EQ(input("InputNum")->text(), "1");
  const size_t before = bag().DicTurret().size();
  for (const char* id : {"99999", "abc"}) {
    input("InputID")->SetText(id);
    HubWorld::Tap("SetTurretWin", "Btn_Create");
    EXPECT_EQ(bag().DicTurret().size(), before) << id;
  }
  input("InputID")->SetText("100");
  input("InputLevel")->SetText("7");
  input("InputQuality")->SetText("103");
  input("InputNum")->SetText("2");
  HubWorld::Tap("SetTurretWin", "Btn_Create");
  ASSERT_EQ(bag().DicTurret().size(), before + 2);
  for (const auto& [id, turret] : bag().DicTurret()) {
    EXPECT_EQ(turret->m_ArchItem().level(), 7);
    EXPECT_EQ(turret->Quality(), 3);  // 103: the top grade of quality 3, which weapons do not mark
  }
}

TEST_F(Turrets, ResolvingTheLastTurretClearsThePanelAndLeavesTheGemsAlone) {
  NewTurret(100, 3, 2);
  NewGem(450, 1);
  hub::SetEnabled(eEnableUI::TurretRecycle, 1);
  auto& win = OpenTurrets();
  const int gems = win.GemItemGridView.GetListNum();
  HubWorld::Tap("SetTurretWin", "Btn_Resolve");
  EXPECT_TRUE(bag().DicTurret().empty());
  EXPECT_EQ(win.TurretInfo()->Turret(), nullptr);
  EXPECT_FALSE(Shown("SetTurretWin", "TurretInfo"));
  EXPECT_FALSE(Shown("SetTurretWin", "ImgStarshineSand"));
  EXPECT_EQ(win.GemItemGridView.GetListNum(), gems);
  // Another gem change with nothing selected is as harmless.
  EventMgr::Dispatch(EventDefine::UI_GemChange);
  EXPECT_EQ(win.TurretInfo()->Turret(), nullptr);
}

TEST_F(Turrets, LeavingTheSandViewGivesBackResolvingOnlyOnceTheTutorialAllowsIt) {
  NewTurret(100);
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked);
    // Both values go through the same round trip: the sand view hides the button either way, and
    // going back must restore what the setting says, not simply show it.
    hub::SetEnabled(eEnableUI::TurretRecycle, unlocked ? 1 : 0);
    OpenTurrets();
    EXPECT_EQ(Shown("SetTurretWin", "Btn_Resolve"), unlocked);
    HubWorld::Tap("SetTurretWin", "Btn_Mat");
    EXPECT_FALSE(Shown("SetTurretWin", "Btn_Resolve"));
    EXPECT_FALSE(Node("SetTurretWin", "Btn_MatOneCompound")->Get<widgets::Button>()->interactable())
        << "no sand, nothing to merge";
    HubWorld::Tap("SetTurretWin", "Btn_MatBack");
    EXPECT_EQ(Shown("SetTurretWin", "Btn_Resolve"), unlocked);
    CloseLoadout();
  }
}

TEST_F(Turrets, ASocketTappedFromTheSandViewShowsOnlyTheGemView) {
  const uint64_t gun = NewTurret(100, 1, 6);
  bag().GetTurret(gun)->SetStartnum(1);
  bag().GetTurret(gun)->Refresh();
  OpenTurrets();
  HubWorld::Tap("SetTurretWin", "Btn_Mat");
  HubWorld::Tap("SetTurretWin", "GemProp1");
  EXPECT_TRUE(Shown("SetTurretWin", "GemViewRoot"));
  EXPECT_FALSE(Shown("SetTurretWin", "MatViewRoot"));
  EXPECT_FALSE(Shown("SetTurretWin", "TurretViewRoot"));
  // The shared index names the socket being filled while the gem view is open, and -1 after going
  // back means that none is selected.
  EXPECT_EQ(models->runTime.turretGemIndex, 1);
  HubWorld::Tap("SetTurretWin", "Btn_GemBack");
  EXPECT_TRUE(Shown("SetTurretWin", "TurretViewRoot"));
  EXPECT_EQ(models->runTime.turretGemIndex, -1);
}

TEST_F(Turrets, AGemGoesIntoTheSelectedSocketUnlessAnotherHoldsItsKind) {
  const uint64_t gun = NewTurret(100, 1, 6);
  const uint64_t first = NewGem(450, 2), second = NewGem(450, 3);
  bag().GetTurret(gun)->SetStartnum(1);
  bag().GetTurret(gun)->Refresh();
  auto& win = OpenTurrets();
  HubWorld::Tap("SetTurretWin", "GemProp0");
  UIExtension::OpenUI("GemlInfoDlg", std::any(std::shared_ptr<ItemInfoBase>(bag().GetGem(first))));
  Steps(0.3f);
  HubWorld::Tap("GemlInfoDlg", "Btn_Use");
  Steps(0.3f);
  EXPECT_EQ(bag().GetTurret(gun)->m_GemInfos()[0]->ID(), first);
  EXPECT_EQ(bag().GetGem(first)->State(), static_cast<int32_t>(eItemState::Using));

  // The same kind for socket 2 is refused, naming socket 1.
  win.TurretInfo()->OnGemPropertyClick(2);
  UIExtension::OpenUI("GemlInfoDlg", std::any(std::shared_ptr<ItemInfoBase>(bag().GetGem(second))));
  Steps(0.3f);
  HubWorld::Tap("GemlInfoDlg", "Btn_Use");
  // Sockets are counted from 0 in the code and from 1 in the tip, so index 0 is named as the
  // first.
  EXPECT_EQ(LastTip(), "在第1个宝石孔，已经镶嵌有相同功能的宝石！");
  EXPECT_EQ(bag().GetTurret(gun)->m_GemInfos()[2], nullptr);
  Restart();
  EXPECT_EQ(bag().GetTurret(gun)->m_GemInfos()[0]->ID(), first);
}

TEST_F(Turrets, ForgingTakesStarSandAndIsRefusedAboveTheRealm) {
  const uint64_t gun = NewTurret(100, 1, 3);
  // Five sand of quality 3, the quality of the turret itself. Forging takes four, as the 4/5 on
  // the panel says, so one is left afterwards.
  bag().CreateMatItem(600, 5, 0, 3);
  models->Init(doc());
  hub::SetEnabled(eEnableUI::TurretRecycle, 1);
  OpenTurrets();
  EXPECT_EQ(Text("SetTurretWin", "TextSand"), "4/5");
  // A role of realm 0 forges nothing.
  HubWorld::Tap("SetTurretWin", "Btn_Forge");
  EXPECT_EQ(LastTip(), "已经是最顶级的装备了！");
  EXPECT_EQ(bag().GetTurret(gun)->Quality(), 3);
  models->role.ArchRole().set_realm(1);
  HubWorld::Tap("SetTurretWin", "Btn_Forge");
  EXPECT_EQ(bag().GetTurret(gun)->Quality(), 4);
  EXPECT_EQ(bag().GetMatItemNum(600, 3), 1);
  EXPECT_EQ(LastTip(), "恭喜你成功打造出<#E05416>传说</color>级装备!");
  // One Orange sand is not the four an Orange turret needs.
  HubWorld::Tap("SetTurretWin", "Btn_Forge");
  EXPECT_EQ(LastTip(), "打造装备所需要的材料不够");
  EXPECT_EQ(bag().GetTurret(gun)->Quality(), 4);
}

TEST_F(Turrets, SandIsMergedOnlyFromASelectedStackOfThreeBelowTheTopQuality) {
  // Three stacks for three outcomes: two of quality 0 are too few, three of quality 1 are just
  // enough, and nine of quality 6 cannot rise further.
  bag().CreateMatItem(600, 2, 0, 0);
  bag().CreateMatItem(600, 3, 0, 1);
  bag().CreateMatItem(600, 9, 0, 6);
  models->Init(doc());
  auto& win = OpenTurrets();
  HubWorld::Tap("SetTurretWin", "Btn_Mat");
  EXPECT_TRUE(Node("SetTurretWin", "Btn_MatOnce")->Get<widgets::Button>()->interactable());
  // Clearing the index by hand gives the state without a selection, which the button must answer
  // with a tip rather than a merge.
  win.SelMatIndex = -1;
  HubWorld::Tap("SetTurretWin", "Btn_MatOnce");
  EXPECT_EQ(LastTip(), "请先选择需要合成的材料");
  auto select = [&](int quality) {
    // Finds a stack by its quality, so the test does not depend on the order in which the grid
    // lists them.
    for (int32_t i = 0; i < win.MatItemGridView.GetListNum(); ++i)
      if (win.MatItemGridView.GetItemInfo(i)->Quality() == quality) win.MatItemGridView.OnItemClicked(i);
  };
  select(6);
  HubWorld::Tap("SetTurretWin", "Btn_MatOnce");
  EXPECT_EQ(LastTip(), "材料已经是最高品质");
  select(0);
  HubWorld::Tap("SetTurretWin", "Btn_MatOnce");
  EXPECT_EQ(LastTip(), "合成需要的材料不足");
  EXPECT_EQ(bag().GetMatItemNum(600, 0), 2);
  select(1);
  HubWorld::Tap("SetTurretWin", "Btn_MatOnce");
  EXPECT_EQ(bag().GetMatItemNum(600, 1), 0);
  EXPECT_EQ(bag().GetMatItemNum(600, 2), 1);
}

TEST_F(Turrets, ASoldGemPaysEnergyAndARareOneAsksFirst) {
  NewTurret(100);
  const uint64_t plain = NewGem(450, 3), rare = NewGem(451, 4);
  Resources(0, 0);
  OpenTurrets();
  UIExtension::OpenUI("GemlInfoDlg", std::any(std::shared_ptr<ItemInfoBase>(bag().GetGem(plain))));
  Steps(0.3f);
  HubWorld::Tap("GemlInfoDlg", "Btn_Sale");
  EXPECT_EQ(bag().GetGem(plain), nullptr);
  EXPECT_EQ(bag().BasicRes().menergy(), 4000);
  Steps(0.3f);
  UIExtension::OpenUI("GemlInfoDlg", std::any(std::shared_ptr<ItemInfoBase>(bag().GetGem(rare))));
  Steps(0.3f);
  HubWorld::Tap("GemlInfoDlg", "Btn_Sale");
  Steps(0.3f);
  EXPECT_NE(bag().GetGem(rare), nullptr);
  // Declining leaves both the gem and its dialog in place, so the next tap can ask again without
  // reopening it.
  PressBox(false);
  Steps(0.3f);
  EXPECT_NE(bag().GetGem(rare), nullptr);
  HubWorld::Tap("GemlInfoDlg", "Btn_Sale");
  Steps(0.3f);
  PressBox(true);
  Steps(0.3f);
  EXPECT_EQ(bag().GetGem(rare), nullptr);
  EXPECT_EQ(bag().BasicRes().menergy(), 4000 + 5000);
}

TEST_F(Turrets, TheAdvancedOneKeyMergeShowsItsResultsOneAfterAnother) {
  for (int i = 0; i < 9; ++i) NewTurret(101);
  hub::SetEnabled(eEnableUI::TurretOneCompound, 1);
  OpenTurrets();
  HubWorld::Tap("SetTurretWin", "Btn_AdvOneCompound");
  EXPECT_TRUE(Shown("SetTurretWin", "MaskImg"));
  // The mask is up at once, while the results are looked for 0.7 s later. Nine equal turrets end
  // as one of quality 2, hence the single cell, and another half second passes before the window
  // may be closed.
  Steps(0.7f);
  auto* results = dynamic_cast<CompoundWin*>(UIExtension::GetUI("CompoundWin"));
  ASSERT_NE(results, nullptr);
  EXPECT_EQ(results->CellCount(), 1u);
  EXPECT_EQ(bag().DicTurret().size(), 1u);
  EXPECT_EQ(bag().DicTurret().begin()->second->Quality(), 2);
  Steps(0.5f);
  EXPECT_TRUE(results->Closable());
}

}  // namespace
}  // namespace kestrune
