// The relic run's panel over its own layout, opened with a run record as the relic world opens
// it, without the world: the countdown and pause, crystals, the card shop, the radar, the store
// count, the jump button and the owned-card row.
#include "ui/modes/relic_floating.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "../hub/hub_fixture.h"
#include "battle/objects/entities/space_ship.h"
#include "battle/objects/worlds/mode_records.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/text/label.h"
#include "ui/battle/battle_windows.h"
#include "ui/battle/store_dlg.h"
#include "ui/club/club_windows.h"
#include "ui/hub/hub_windows.h"
#include "ui/loadout/equip_prop_dlg.h"
#include "ui/loadout/loadout_windows.h"
#include "ui/modes/mode_settlement_win.h"

namespace kestrune {
namespace {

// Drives the relic run's panel through taps, dispatched events and simulated time, then checks its
// labels, its slots and the run record it shares with the test. The fixture registers the windows
// and starts a new game, and Open hands the panel the same `run` object the tests read and write,
// so crystals spent in the panel show up in GemNum. Listeners collect the settlements, play
// switches, bought cards and searches that the panel sends out as events. A test that needs the
// bonus cards or another cool time has to set them up before the panel opens. Time moves only when
// a test steps it, so each expected clock or cool-down value follows from the steps before it.
struct RelicPanel : testing_support::HubWorld {
  std::shared_ptr<battle::WorldRelicInfo> run = std::make_shared<battle::WorldRelicInfo>();
  std::vector<int32_t> settlements;
  // Holds each UI_PlayWorld event, including the ones a test dispatches itself, so tests clear it
  // before checking what a tap alone sends.
  std::vector<bool> plays;
  std::vector<RandCardData> announced;
  int searches = 0;
  // Declared last, so it is destroyed first, before the lists and the counter that its handlers
  // write to.
  Scope s;

  RelicPanel() {
    RegisterModeWindows();
    hub::RegisterHubWindows();
    RegisterBattleWindows();
    loadout::RegisterLoadoutWindows();
    club::RegisterClubWindows();
    NewGame();
    Listen(s, EventDefine::UI_RelicSettlement, [this](int32_t kind) { settlements.push_back(kind); });
    Listen(s, EventDefine::UI_PlayWorld, [this](bool play) { plays.push_back(play); });
    // The event carries a pointer, so the card is copied here and can still be compared after the
    // shop has moved on.
    Listen(s, EventDefine::UseCardChange, [this](const RandCardData* card) { announced.push_back(*card); });
    Listen(s, EventDefine::SpaceCraftSeach, [this] { ++searches; });
  }
  // Sets the bonus flag before opening, because the panel lays out its owned-card row from it. The
  // 0.3 s stepped here already counts towards the first cards' cool time. A missing panel is only
  // an EXPECT failure, since ASSERT needs a void function; callers check the pointer themselves.
  RelicFloating* Open(bool bonus = false) {
    models->runTime.bRelicAddProp = bonus;
    UIExtension::OpenUI<RelicFloating>(run);
    Steps(0.3f);
    auto* panel = UIExtension::GetUI<RelicFloating>();
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // Every card waits that long on its slot before it can be bought.
  void CoolTimes(int32_t seconds) {
    // Writes into the loaded card table, replacing each row's CoolTime with four equal entries, so
    // the wait is the same whichever entry a card uses. Call it before Open so that the first
    // cards on offer have it too.
    for (const auto& row : config->Tables().TbCardData().DataList())
      const_cast<cfg::CardData&>(row).CoolTime.assign(4, seconds);
  }
  widgets::Toggle& PlayToggle() { return *Node("RelicFloating", "TogPlay")->Get<widgets::Toggle>(); }
  bool Enabled(const std::string& name) {
    return Node("RelicFloating", name)->Get<widgets::Button>()->interactable();
  }
  // Sets the balance directly in the shared record, without a pick-up event.
  void Gems(int32_t n) { run->GemNum = n; }
  // The first slot whose card `pick` takes, or -1.
  template <class F>
  int SlotWhere(RelicFloating& panel, F pick) {
    // A slot counts only while its Content is shown: one that ran empty hides it, and its card id
    // alone would not tell. The lowest index wins, so repeated calls keep returning to the same
    // slot while it still matches.
    for (int i = 0; i < GameDef::m_SellCardNum; ++i)
      if (panel.Slot(i).Card().CardId > 0 &&
          Shown("RelicFloating", "CardItem" + std::to_string(i) + "/Content") && pick(panel.Slot(i).Card()))
        return i;
    return -1;
  }
};

TEST_F(RelicPanel, TheCountdownRunsOnlyWhilePlayingAndItsEndIsASuccess) {
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Text("RelicFloating", "TimeText"), "10:00");
  EXPECT_TRUE(panel->paused());
  EXPECT_FALSE(Shown("RelicFloating", "JumpGateBtn"));
  EXPECT_FALSE(Shown("RelicFloating", "MainBlood"));
  EXPECT_FALSE(Shown("RelicFloating", "Butlt"));
  EXPECT_EQ(Text("RelicFloating", "LabGem/Num_Text"), "0");
  EXPECT_EQ(Text("RelicFloating", "TxtSeachNum"), "100");
  Steps(5);
  EXPECT_TRUE(Shown("RelicFloating", "Butlt"));
  EXPECT_EQ(Text("RelicFloating", "TimeText"), "10:00") << "the clock waits for the battle";

  EventMgr::Dispatch(EventDefine::UI_BtnPlay);
  EXPECT_TRUE(PlayToggle().is_on());
  EXPECT_EQ(plays, std::vector<bool>{true});
  // The clock starts at 600 s; 60.5 s of play leave 539.5 s, which is shown rounded down as 08:59.
  Steps(60.5f);
  EXPECT_EQ(Text("RelicFloating", "TimeText"), "08:59");

  // Switching the toggle off by hand both pauses and opens PlayWin; a pause that comes from the
  // store button does not open it.
  PlayToggle().SetOn(false);
  EXPECT_EQ(plays, (std::vector<bool>{true, false}));
  EXPECT_TRUE(UIExtension::IsOpen("PlayWin"));
  Steps(30);
  EXPECT_EQ(Text("RelicFloating", "TimeText"), "08:59");

  // A buff choice's close resumes play, as for the other battles.
  EventMgr::Dispatch(EventDefine::UI_BuffSelectClose);
  EXPECT_FALSE(panel->paused());
  // Only 539.5 s remain because the 30 s pause did not count, so 540 s just passes the end. Kind 2
  // is also what the jump gate button reports.
  Steps(540);
  EXPECT_EQ(Text("RelicFloating", "TimeText"), "00:00");
  EXPECT_EQ(settlements, std::vector<int32_t>{2});
  Steps(5);
  EXPECT_EQ(settlements.size(), 1u) << "the end is reported once";
}

TEST_F(RelicPanel, CrystalsComeFromTheThreeDropsAndTheWorldSeesThem) {
  Open();
  // Five types of 10 each are picked up but only 30 arrives: two of the types are not crystals and
  // must leave the balance alone.
  for (int type : {0, 1, 2, 3, 7}) EventMgr::Dispatch(EventDefine::PickUpItem, type, 10);
  EXPECT_EQ(run->GemNum, 30);
  Steps(0.5f);
  EXPECT_EQ(Text("RelicFloating", "LabGem/Num_Text"), "30");
}

TEST_F(RelicPanel, ASearchCostsAHundredAndItsCoolDownIgnoresThePause) {
  Open();
  Gems(250);
  Tap("RelicFloating", "RaderBtn");
  EXPECT_EQ(run->GemNum, 150);
  EXPECT_EQ(searches, 1);
  EXPECT_FALSE(Enabled("RaderBtn"));
  // The pause comes right after the search. The button is still off after 4.5 s and on again after
  // 5.5 s, so its wait runs on through the pause, unlike a card's cool time.
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  Steps(4.5f);
  EXPECT_FALSE(Enabled("RaderBtn"));
  Steps(1);
  EXPECT_TRUE(Enabled("RaderBtn"));

  // One crystal short: the tap gives only the tip, takes nothing, sends no search and starts no
  // cool-down, so the button stays enabled.
  Gems(99);
  Tap("RelicFloating", "RaderBtn");
  Steps(0.2f);
  EXPECT_EQ(tips, std::vector<std::string>{"探索需要100晶石！"});
  EXPECT_EQ(run->GemNum, 99);
  EXPECT_EQ(searches, 1);
  EXPECT_TRUE(Enabled("RaderBtn"));
}

TEST_F(RelicPanel, ACardWaitsItsCoolTimeOfPlayAndCostsItsPrice) {
  CoolTimes(3);
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < GameDef::m_SellCardNum; ++i) EXPECT_FALSE(panel->Slot(i).Buyable()) << i;
  Steps(1);
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, false);
  Steps(5);
  EXPECT_FALSE(panel->Slot(0).Buyable()) << "the cool-down stands still while paused";
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  // 2.2 s alone would not cover the 3 s wait. The 0.3 s in Open and the 1 s before the pause count
  // as well, giving 3.5 s, while the 5 s paused add nothing.
  Steps(2.2f);
  for (int i = 0; i < GameDef::m_SellCardNum; ++i) EXPECT_TRUE(panel->Slot(i).Buyable()) << i;

  // Copied before buying, because the purchase puts another card in the slot.
  const RandCardData offered = panel->Slot(0).Card();
  const int32_t price = panel->Slot(0).Price();
  EXPECT_EQ(Text("RelicFloating", "CardItem0/TextPrice"), std::to_string(price));
  EXPECT_EQ(Shown("RelicFloating", "CardItem0/ImgNew"), offered.Lv == 0);
  // Checks both sides of the price: one crystal less is refused and leaves the card buyable, the
  // exact amount buys it and leaves zero.
  Gems(price - 1);
  Tap("RelicFloating", "CardItem0");
  Steps(0.2f);
  EXPECT_EQ(tips, std::vector<std::string>{"晶石不足!"});
  EXPECT_EQ(run->GemNum, price - 1);
  EXPECT_TRUE(announced.empty());
  EXPECT_TRUE(panel->Slot(0).Buyable());

  Gems(price);
  Tap("RelicFloating", "CardItem0");
  EXPECT_EQ(run->GemNum, 0);
  EXPECT_EQ(announced, std::vector<RandCardData>{offered});
  EXPECT_EQ(panel->Shop()->UseCardDatas, std::vector<RandCardData>{offered});
  EXPECT_FALSE(panel->Slot(0).Buyable()) << "the next card waits its cool time";
  Steps(3.5f);
  EXPECT_TRUE(panel->Slot(0).Buyable());
  EXPECT_EQ(Text("RelicFloating", "LabGem/Num_Text"), "0");
  ASSERT_FALSE(panel->OwnedRow().empty());
  ASSERT_NE(panel->OwnedRow()[0], nullptr);
  EXPECT_TRUE(panel->OwnedRow()[0]->node()->active_self());
}

TEST_F(RelicPanel, CardsTheCrystalsDoNotCoverAreShaded) {
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  auto shaded = [&](int i) {
    return Shown("RelicFloating", "CardItem" + std::to_string(i) + "/ImgNotEnough");
  };
  for (int i = 0; i < GameDef::m_SellCardNum; ++i) EXPECT_TRUE(shaded(i)) << i;
  const int32_t price = panel->Slot(0).Price();
  EventMgr::Dispatch(EventDefine::PickUpItem, 0, price);
  // Each slot is judged by its own price, and a balance equal to the price is enough, so slot 0 is
  // always unshaded here.
  for (int i = 0; i < GameDef::m_SellCardNum; ++i) EXPECT_EQ(shaded(i), panel->Slot(i).Price() > price) << i;
  Tap("RelicFloating", "CardItem0");
  EXPECT_EQ(run->GemNum, 0);
  Steps(0.2f);
  // Slot 0 already offers its next card; with nothing left, that one is shaded like the others.
  for (int i = 0; i < GameDef::m_SellCardNum; ++i) EXPECT_TRUE(shaded(i)) << i;
}

TEST_F(RelicPanel, TheSixthNewTurretRedrawsOnlySlotsOfferingNewTurrets) {
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  auto newTurret = [](const RandCardData& c) { return c.IsTurret() && c.Lv == 0; };
  // Buys new turrets until five are owned. When none is on offer it buys an upgrade instead, just
  // to have that slot redrawn. The round limit stops a run of unlucky draws from looping forever.
  for (int round = 0; round < 200 && panel->Shop()->TurretNum < 5; ++round) {
    int slot = SlotWhere(*panel, newTurret);
    if (slot < 0) slot = SlotWhere(*panel, [](const RandCardData& c) { return c.Lv > 0; });
    ASSERT_GE(slot, 0) << "no turret and no upgrade on offer";
    // CardClick takes the card directly: the run has no crystals and no time passes between
    // rounds, yet the purchase goes through. Only a tap meets the price and cool-time checks.
    panel->CardClick(slot);
  }
  ASSERT_EQ(panel->Shop()->TurretNum, 5);
  // There must still be room for new cards, otherwise the limit on owned cards could clear the
  // slots and hide what the turret limit does.
  ASSERT_LT(panel->Shop()->CardNum, GameDef::m_CardAssistNum);
  const int bought = SlotWhere(*panel, newTurret);
  ASSERT_GE(bought, 0);
  std::vector<RandCardData> before;
  for (int i = 0; i < GameDef::m_SellCardNum; ++i) before.push_back(panel->Slot(i).Card());
  panel->CardClick(bought);
  for (int i = 0; i < GameDef::m_SellCardNum; ++i) {
    // A slot that could not be refilled may still hold its old card, so a new turret is wrong only
    // where the content is shown.
    EXPECT_FALSE(newTurret(panel->Slot(i).Card()) &&
                 Shown("RelicFloating", "CardItem" + std::to_string(i) + "/Content"))
        << i;
    // The bought slot held a new turret itself, so it is left out; each slot that offered anything
    // else must keep its card.
    if (!newTurret(before[static_cast<size_t>(i)])) {
      EXPECT_EQ(panel->Slot(i).Card(), before[static_cast<size_t>(i)]) << i;
    }
  }
}

TEST_F(RelicPanel, TheNinthNewCardLeavesOnlyUpgradesOnOffer) {
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  auto fresh = [](const RandCardData& c) { return c.Lv == 0; };
  std::vector<RandCardData> before;
  while (panel->Shop()->CardNum < GameDef::m_CardAssistNum) {
    const int slot = SlotWhere(*panel, fresh);
    ASSERT_GE(slot, 0) << "no new card on offer after " << panel->Shop()->CardNum;
    // Refilled on each pass, so after the loop it holds the offers as they stood just before the
    // last purchase.
    before.clear();
    for (int i = 0; i < GameDef::m_SellCardNum; ++i) before.push_back(panel->Slot(i).Card());
    panel->CardClick(slot);
  }
  for (int i = 0; i < GameDef::m_SellCardNum; ++i) {
    const bool shows = Shown("RelicFloating", "CardItem" + std::to_string(i) + "/Content");
    EXPECT_FALSE(shows && panel->Slot(i).Card().Lv == 0) << i;
    // Upgrades on offer must survive the last purchase. The bought slot had level 0 and is
    // therefore not compared.
    if (before[static_cast<size_t>(i)].Lv > 0) {
      EXPECT_EQ(panel->Slot(i).Card(), before[static_cast<size_t>(i)]) << i;
    }
  }
}

TEST_F(RelicPanel, AnEmptiedSlotStaysUnbuyable) {
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  int emptied = -1;
  // Buys whatever is shown until a purchase finds no card to refill its slot, which then hides its
  // content.
  for (int round = 0; round < 500 && emptied < 0; ++round) {
    const int slot = SlotWhere(*panel, [](const RandCardData&) { return true; });
    ASSERT_GE(slot, 0);
    panel->CardClick(slot);
    if (!Shown("RelicFloating", "CardItem" + std::to_string(slot) + "/Content")) emptied = slot;
  }
  ASSERT_GE(emptied, 0) << "the pool never ran dry";
  // Long enough for a cool time to run out in an ordinary slot; an empty one must neither become
  // buyable nor show the waiting overlay.
  Steps(5);
  EXPECT_FALSE(panel->Slot(emptied).Buyable());
  EXPECT_FALSE(Shown("RelicFloating", "CardItem" + std::to_string(emptied) + "/ImgCoolTime"));
}

TEST_F(RelicPanel, TheOwnedRowHasTwelvePlacesWithTheBonusCards) {
  struct Case {
    bool bonus;
    int places, shown;
  };
  // Nine places without the bonus; with it, twelve places of which three are filled from the
  // start. The panel is closed after each case so that the next Open builds the row anew.
  for (Case c : {Case{false, 9, 0}, Case{true, 12, 3}}) {
    auto* panel = Open(c.bonus);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CurAssistNum, c.places);
    int shown = 0;
    // An entry of the row may be null, and counts as not shown.
    for (const auto& icon : panel->OwnedRow()) shown += icon && icon->node()->active_self();
    EXPECT_EQ(shown, c.shown) << c.bonus;
    EXPECT_EQ(models->runTime.m_RandCard, panel->Shop());
    // Dropped first, so that only the cards UserRelicAddProp itself announces are counted: none
    // without the bonus, three with it.
    announced.clear();
    panel->UserRelicAddProp();
    EXPECT_EQ(announced.size(), static_cast<size_t>(c.shown));
    UIExtension::CloseUI<RelicFloating>();
    Steps(0.2f);
  }
}

TEST_F(RelicPanel, TheStoreJumpGateAndCardListGoThroughThePanel) {
  run->ListRewardItemInfo.emplace_back(20001, 2, 1, 1);
  auto* panel = Open();
  ASSERT_NE(panel, nullptr);
  EventMgr::Dispatch(EventDefine::UI_StoreShake);
  EventMgr::Dispatch(EventDefine::UI_StoreShake);
  EXPECT_EQ(Text("RelicFloating", "StoreNum"), "+2");

  Tap("RelicFloating", "StoreBtn");
  Steps(0.3f);
  EXPECT_EQ(plays, std::vector<bool>{false});
  EXPECT_TRUE(UIExtension::IsOpen("StoreDlg"));
  EXPECT_TRUE(panel->paused());
  EXPECT_FALSE(PlayToggle().is_on()) << "the toggle shows the pause";
  EXPECT_FALSE(UIExtension::IsOpen("PlayWin"));
  // The toggle follows the event as well, so a resume from elsewhere brings it back on without a
  // tap.
  EventMgr::Dispatch(EventDefine::UI_PlayWorld, true);
  EXPECT_TRUE(PlayToggle().is_on());
  UIExtension::CloseUI("StoreDlg");
  plays.clear();

  EventMgr::Dispatch(EventDefine::JumpGateEnter, true);
  EXPECT_TRUE(Shown("RelicFloating", "JumpGateBtn"));
  Tap("RelicFloating", "JumpGateBtn");
  EXPECT_EQ(settlements, std::vector<int32_t>{2});
  EventMgr::Dispatch(EventDefine::JumpGateEnter, false);
  EXPECT_FALSE(Shown("RelicFloating", "JumpGateBtn"));

  Steps(5);
  Tap("RelicFloating", "Btn_Prop");
  Steps(0.3f);
  // The list was cleared before the jump gate steps, so this also shows that the gate button sends
  // no play switch of its own.
  EXPECT_EQ(plays, std::vector<bool>{false});
  EXPECT_TRUE(UIExtension::IsOpen("EquipPropDlg"));
}

TEST_F(RelicPanel, TheCardListShowsEachOwnedCardAndItsCloseResumes) {
  auto* panel = Open(true);
  ASSERT_NE(panel, nullptr);
  const int turret = SlotWhere(*panel, [](const RandCardData& c) { return c.IsTurret(); });
  ASSERT_GE(turret, 0);
  const RandCardData bought = panel->Slot(turret).Card();
  panel->CardClick(turret);
  Steps(5);
  Tap("RelicFloating", "Btn_Prop");
  Steps(0.3f);
  scene::Node* lines = Node("EquipPropDlg", "PropRoot");
  ASSERT_NE(lines, nullptr);
  // Three bonus cards and the one just bought. The bonus cards come first, so the bought card is
  // the last line, index 3.
  ASSERT_EQ(lines->children().size(), 4u);
  auto line = [&](size_t i) {
    return lines->children()[i]->FindDeep("AddPropText")->Get<widgets::Label>()->text();
  };
  EXPECT_EQ(line(0), "<#8D4ADA>全体炮台攻击提升10%</color>");
  EXPECT_EQ(line(3), "<#8D4ADA>" + config->Tables().TbItemData().Get(bought.CardId).Name + "(完美)</color>");
  EXPECT_EQ(Text("EquipPropDlg", "TextTitle"), "已获卡牌");

  plays.clear();
  Tap("EquipPropDlg", "AdditionProp");
  Steps(0.2f);
  EXPECT_FALSE(UIExtension::IsOpen("EquipPropDlg"));
  EXPECT_EQ(plays, std::vector<bool>{true});

  // The role's totals are no battle's: closing them resumes nothing.
  UIExtension::OpenUI("EquipPropDlg");
  Steps(0.3f);
  Tap("EquipPropDlg", "AdditionProp");
  Steps(0.2f);
  EXPECT_EQ(plays, std::vector<bool>{true});
}

TEST_F(RelicPanel, TheCraftsBarShowsItsNameAndShield) {
  Open();
  models->bag.CreateItem(201, 1, 1, 3, false, false, 0);
  battle::SpaceshipPropertyComp craft;
  // The bar takes its name from the ship item, so the component needs one before the event is
  // sent. The bar is hidden until that event arrives.
  craft.SpaceShipItemInfo = models->bag.DicSpaceShip().begin()->second;
  EventMgr::Dispatch(EventDefine::MainSpaceCraftInit, static_cast<battle::SpaceshipPropertyComp*>(&craft));
  EXPECT_TRUE(Shown("RelicFloating", "MainBlood"));
  EXPECT_EQ(Text("RelicFloating", "MainName"), craft.SpaceShipItemInfo->GetName());
  UIExtension::GetUI<RelicFloating>()->ChangeForceShield(0.25f);
  EXPECT_FLOAT_EQ(Node("RelicFloating", "SliderBoss")->Get<widgets::Slider>()->value(), 0.25f);
}

}  // namespace
}  // namespace kestrune
