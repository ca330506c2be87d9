// The exploration tab and the side modes' settlements over the game's own layouts.
#include <gtest/gtest.h>

#include "../hub/hub_fixture.h"
#include "battle/objects/worlds/mode_records.h"
#include "battle/objects/worlds/world_base.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/rect.h"
#include "services/sdk/sdk_types.h"
#include "ui/battle/store_dlg.h"
#include "ui/club/club_windows.h"
#include "ui/club/reward_dlg.h"
#include "ui/hub/cover_windows.h"
#include "ui/modes/explore_win.h"
#include "ui/modes/mode_settlement_win.h"
#include "ui/modes/relic_windows.h"
#include "ui/modes/reticle_hud.h"
#include "ui/modes/ship_controller.h"

namespace kestrune {

namespace {

// Base for the mode tests: a new game with the windows registered, and recorders for what the
// windows send out as events. Scene changes, tracking, video requests and exits are noted here, so
// a test can check what a window asked for.
struct ModeWindows : testing_support::HubWorld {
  std::vector<std::pair<int32_t, int32_t>> scenes;
  std::vector<std::string> tracked;
  std::vector<eAdIndex> videos;
  int exits = 0;
  // The listeners below are registered with this scope. Declared after the lists, it is destroyed
  // before them, while what the listeners write to still exists.
  Scope s;

  ModeWindows() {
    RegisterModeWindows();
    club::RegisterClubWindows();
    NewGame();
    Listen(s, EventDefine::SceneChange, [this](int32_t t, int32_t id) { scenes.emplace_back(t, id); });
    Listen(s, EventDefine::Sdk_TrackEvent,
           [this](std::string, std::string info) { tracked.push_back(info); });
    Listen(s, EventDefine::Sdk_StoreAd_Show, [this](eAdIndex i, int32_t) { videos.push_back(i); });
    Listen(s, EventDefine::UI_ExitWorld, [this] { ++exits; });
  }
  GArch::ArchivesData& Doc() { return *archives->Data(); }
  // What the reward popup was opened with.
  std::vector<RewardItemInfo> Rewarded() {
    // Without an open popup the list stays empty, so a missing popup fails the comparison instead
    // of crashing.
    std::vector<RewardItemInfo> items;
    if (auto* popup = UIExtension::GetUI<RewardDlg>())
      for (auto& cell : popup->ListRewardItem) items.push_back(cell->m_RewardItemInfo);
    return items;
  }
  GArch::ArchHangUP& Daily() { return *Doc().mutable_mhangup(); }
  void OpenExplore(int chapter = 10) {
    // Level ids are the chapter times 100 plus the level: chapter 10 becomes 1001, its first
    // level.
    Doc().mutable_mplayer()->set_curlevelid(chapter * 100 + 1);
    UIExtension::OpenUI<ExploreWin>();
    Steps(0.3f);
    ASSERT_NE(UIExtension::GetUI<ExploreWin>(), nullptr);
  }
  void Verified(eAdIndex index) {
    // Plays the part of the video service, so no video is needed. The steps after it let windows
    // open or close before the test looks.
    EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, index, eAdResultType::RewardVerify, 0, 0);
    Steps(0.3f);
  }
  int64_t Energy() { return static_cast<int64_t>(models->bag.BasicRes().menergy()); }
  int64_t Metal() { return static_cast<int64_t>(models->bag.BasicRes().mmetal()); }
  template <class W>
  W* Settle(std::any record) {
    // The record travels as std::any and must have exactly the type the window W asks for. The
    // result is null if the window did not open.
    UIExtension::OpenUI<W>(std::move(record));
    Steps(0.3f);
    return UIExtension::GetUI<W>();
  }
};

// --- exploration ---

TEST_F(ModeWindows, TheEndlessEntriesShareFiveADay) {
  // Four of the five daily entries are used, so one is left and the tap below takes it.
  Daily().set_infinitenum(4);
  OpenExplore();
  EXPECT_EQ(Text("ExploreWin", "TextInfiniteEnterNum"), "(1/5)");
  Tap("ExploreWin", "Btn_Enter");
  Steps(0.2f);
  EXPECT_EQ(scenes, (std::vector<std::pair<int32_t, int32_t>>{{3, 10000}}));
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_NE(tracked[0].find("100000"), std::string::npos);
  EXPECT_EQ(models->mainPlayer.RollBackWave, 20);
  EXPECT_EQ(Daily().infinitenum(), 5);
  EXPECT_EQ(UIExtension::GetUI<ExploreWin>(), nullptr);
  EXPECT_TRUE(tips.empty());

  OpenExplore();
  // Once the shared count is spent, none of the three entries may start a run or ask for a video;
  // the tip is all that happens.
  for (const char* entry : {"Btn_Enter", "Btn_Challenge", "Btn_Challenge_100"}) {
    tips.clear();
    Tap("ExploreWin", entry);
    Steps(0.5f);
    EXPECT_EQ(tips, std::vector<std::string>{"今日探索次数已用尽"}) << entry;
  }
  EXPECT_TRUE(videos.empty());
  EXPECT_EQ(scenes.size(), 1u);
}

TEST_F(ModeWindows, AVideoEntryStartsFurtherBackOnlyOnceVerified) {
  OpenExplore();
  Tap("ExploreWin", "Btn_Challenge_100");
  EXPECT_EQ(videos, std::vector<eAdIndex>{eAdIndex::Infinite_90});
  // A skipped video neither starts a run nor uses up an entry, yet the request stays open: the
  // verified result that follows still starts it.
  EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, eAdIndex::Infinite_90, eAdResultType::SkippedVideo, 0,
                     0);
  EXPECT_TRUE(scenes.empty());
  EXPECT_EQ(Daily().infinitenum(), 0);
  Verified(eAdIndex::Infinite_90);
  EXPECT_EQ(scenes.size(), 1u);
  EXPECT_EQ(models->mainPlayer.RollBackWave, 90);
  EXPECT_EQ(Daily().infinitenum(), 1);
}

TEST_F(ModeWindows, TheMineAndRelicSectionsOpenAtTheirChapters) {
  struct Case {
    int chapter;
    bool mine, relic;
  };
  // Chapter 6 has neither section, 7 has the mine and 10 has both. Each section shows either its
  // content or the tip that it is locked, not the two together.
  for (Case c : {Case{6, false, false}, Case{7, true, false}, Case{10, true, true}}) {
    OpenExplore(c.chapter);
    EXPECT_EQ(Shown("ExploreWin", "MineRoot"), c.mine) << c.chapter;
    EXPECT_EQ(Shown("ExploreWin", "MineTip"), !c.mine) << c.chapter;
    EXPECT_EQ(Shown("ExploreWin", "RelicRoot"), c.relic) << c.chapter;
    EXPECT_EQ(Shown("ExploreWin", "RelicTip"), !c.relic) << c.chapter;
    UIExtension::CloseUI<ExploreWin>();
    Steps(0.2f);
  }
  OpenExplore(7);
  Daily().set_minenum(4);
  Tap("ExploreWin", "Btn_MfEnter");
  EXPECT_EQ(scenes, (std::vector<std::pair<int32_t, int32_t>>{{4, 20000}}));
  EXPECT_EQ(Daily().minenum(), 5);
}

TEST_F(ModeWindows, EndlessSweepsPayFromTheBestWaveAndTheSecondAsksForAVideo) {
  OpenExplore();
  // Without a best wave there is nothing to sweep; the tap gives a tip and must not use up one of
  // the day's sweeps.
  Tap("ExploreWin", "Btn_Sweep");
  Steps(0.5f);
  EXPECT_EQ(tips, std::vector<std::string>{"探索后才能获得扫荡资源"});
  EXPECT_EQ(Doc().mplayer().infinitesweepnum(), 0);

  Doc().mutable_mplayer()->set_curinfiniteid(120);
  const int64_t energy = Energy(), metal = Metal();
  Tap("ExploreWin", "Btn_Sweep");
  Steps(0.3f);
  EXPECT_EQ(Energy() - energy, 120000);
  EXPECT_EQ(Metal() - metal, 120000);
  EXPECT_EQ(Rewarded(),
            (std::vector<RewardItemInfo>{{1, 7, 0, 120000}, {2, 7, 0, 120000}, {5, 7, 0, 24}, {6, 7, 0, 5}}));
  EXPECT_FALSE(UIExtension::GetUI<RewardDlg>()->bShowBtnVideo);
  EXPECT_TRUE(Shown("ExploreWin", "ImageSweep"));
  EXPECT_EQ(Text("ExploreWin", "TextInfiniteNum"), "(1/2)");
  // The first sweep was free, the second waits for its video, and the third is refused since two
  // is the day's limit.
  Tap("ExploreWin", "Btn_Sweep");
  EXPECT_EQ(videos, std::vector<eAdIndex>{eAdIndex::Sweep});
  Verified(eAdIndex::Sweep);
  EXPECT_EQ(Doc().mplayer().infinitesweepnum(), 2);
  tips.clear();
  Tap("ExploreWin", "Btn_Sweep");
  Steps(0.5f);
  EXPECT_EQ(tips, std::vector<std::string>{"今日扫荡次数已用尽"});
  // The result is three quarters of the wave, rounded down, with a ceiling of 1000: 999 gives
  // 749.25 and so 749, while 2000 would give 1500 and is held at 1000.
  EXPECT_EQ(ExploreWin::SweepLevel(999), 749);
  EXPECT_EQ(ExploreWin::SweepLevel(1000), 750);
  EXPECT_EQ(ExploreWin::SweepLevel(2000), 1000);
  EXPECT_EQ(ExploreWin::SweepLevel(3000), 1000);
}

TEST_F(ModeWindows, AMineSweepYieldsEightItemsOfLevelOne) {
  OpenExplore(7);
  Tap("ExploreWin", "Btn_MineSweep");
  Steps(0.3f);
  ASSERT_EQ(Rewarded().size(), 8u);
  EXPECT_TRUE(UIExtension::GetUI<RewardDlg>()->bShowBtnVideo);  // the eight once more for a video
  for (const auto& item : Rewarded()) {
    // Dividing by 1000 leaves the item's family, so 21001 counts as 21. The test pins families and
    // limits instead of exact ids, so it does not depend on which items were drawn.
    EXPECT_TRUE(item.ItemId / 1000 == 20 || item.ItemId / 1000 == 21 || item.ItemId / 1000 >= 30)
        << item.ItemId;
    EXPECT_EQ(item.ItemLevel, 1);
    EXPECT_EQ(item.ItemNum, 1);
    EXPECT_LE(item.ItemQuality, 1);  // a new role
  }
  EXPECT_EQ(Daily().minesweepnum(), 1);
  EXPECT_TRUE(Shown("ExploreWin", "MineImageSweep"));
}

// --- settlements ---

TEST_F(ModeWindows, TheEndlessSettlementPaysKeysOnlyForNewWaves) {
  // addWave is the number of new waves. Seven give 7 of item 5 and 1 of item 6, four are too few
  // for item 6, and none leaves just the two resources.
  struct Case {
    int addWave;
    std::vector<RewardItemInfo> lines;
  };
  const Case cases[] = {
      {7, {{1, 7, 0, 300}, {2, 7, 0, 200}, {5, 7, 0, 7}, {6, 7, 0, 1}}},
      {4, {{1, 7, 0, 300}, {2, 7, 0, 200}, {5, 7, 0, 4}}},
      {0, {{1, 7, 0, 300}, {2, 7, 0, 200}}},
  };
  for (const Case& c : cases) {
    const int64_t energy = Energy();
    // The record's last two numbers are metal 200 and energy 300; the reward lines show them the
    // other way round, energy first.
    auto* win = Settle<InfiniteSettlementWin>(battle::InfiniteSettInfo{37, c.addWave, 12, 200, 300});
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Text("InfiniteSettlementWin", "TextInformation"), "探索到第37层");
    EXPECT_EQ(Text("InfiniteSettlementWin", "TextWave"), std::to_string(c.addWave) + "层");
    EXPECT_TRUE(Text("InfiniteSettlementWin", "KillText").ends_with(" 12"))
        << Text("InfiniteSettlementWin", "KillText");
    std::vector<RewardItemInfo> cells;
    for (auto& cell : win->Rewards()) cells.push_back(cell->m_RewardItemInfo);
    EXPECT_EQ(cells, c.lines) << c.addWave;
    // The energy is in the bag before the button is tapped, so opening the window is what pays.
    EXPECT_EQ(Energy() - energy, 300);
    Tap("InfiniteSettlementWin", "BtnReceive");
    EXPECT_TRUE(models->runTime.OpenMainUI);
    // Reset by hand, or the next case would pass on the flag left by this one.
    models->runTime.OpenMainUI = false;
    UIExtension::CloseUI<InfiniteSettlementWin>();
    Steps(0.2f);
  }
  EXPECT_EQ(exits, 3);
}

TEST_F(ModeWindows, TheMineSettlementGrantsTreasuresWithTheirTopGradeAndTheVideoDoubles) {
  auto* empty = Settle<MineSettlementWin>(battle::MineSettInfo{});
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->Rewards().empty());
  // The panel is as tall as its rows of cells (here none), its top kept under the banner.
  auto* panel = Node("MineSettlementWin", "Panel")->Get<widgets::Rect>();
  // The panel's top is its y plus half its height. It must come to 390 here and again below, where
  // the height has grown to 880 and the middle has to sink to -50.
  EXPECT_EQ(panel->size.y, 460);
  EXPECT_EQ(panel->AnchoredPosition().y + panel->size.y / 2, 390);
  UIExtension::CloseUI<MineSettlementWin>();
  Steps(0.2f);

  battle::MineSettInfo record;
  record.KillNum = 5;
  record.Energy = 10;
  record.Metal = 20;
  // Quality 104 means the top grade of quality 4, which the device must carry as jipin 1. Item 13
  // is the card that raises addinfinite; with the three 21001 and the two resources that makes
  // seven cells.
  record.ListRewardItemInfo = {RewardItemInfo(20001, 104, 1, 1), RewardItemInfo(13, 7, 0, 1)};
  for (int i = 0; i < 3; ++i) record.ListRewardItemInfo.push_back(RewardItemInfo(21001, 2, 1, 1));
  const int64_t energy = Energy();
  const int32_t sweepCards = Daily().addinfinite();
  auto* win = Settle<MineSettlementWin>(record);
  ASSERT_EQ(win->Rewards().size(), 7u);
  // Four to a row; the fifth cell opens the second row, whose three cells sit centred under the four.
  auto at = [&](size_t i) {
    return win->Rewards()[i]->TransformRoot()->Get<widgets::Rect>()->AnchoredPosition();
  };
  // Columns are 240 apart and a full row starts at x = 50. The second row holds three cells and
  // shifts by half a column, 120, so it starts at 170 and ends at 650.
  EXPECT_EQ(at(0), glm::vec2(50, 0));
  EXPECT_EQ(at(4), glm::vec2(170, -220));
  EXPECT_EQ(at(6), glm::vec2(650, -220));
  panel = Node("MineSettlementWin", "Panel")->Get<widgets::Rect>();
  EXPECT_EQ(panel->size.y, 880);
  EXPECT_EQ(panel->AnchoredPosition().y + panel->size.y / 2, 390);
  auto& devices = models->bag.DicDeviceItem();
  ASSERT_FALSE(devices.empty());
  bool excellent = false;
  for (auto& [id, device] : devices) excellent |= device->m_ArchItem().jipin() == 1;
  EXPECT_TRUE(excellent);
  EXPECT_EQ(Energy() - energy, 10);
  const int32_t cards = Daily().addinfinite();
  // The video pays the energy a second time, from 10 to 20, while the card count must stay. The
  // comparison with the count before the window opened shows that the card was granted at all.
  Verified(eAdIndex::LevelReward);
  EXPECT_EQ(Energy() - energy, 20);
  EXPECT_EQ(Daily().addinfinite(), cards);  // a card is never granted twice
  EXPECT_GT(cards, sweepCards);
  EXPECT_FALSE(Shown("MineSettlementWin", "BtnVideo"));
  Tap("MineSettlementWin", "BtnReceive");
  EXPECT_TRUE(models->runTime.OpenMainUI);
}

TEST_F(ModeWindows, ALostOilRunShowsItsFailureAndEarnsOnlyWhatItCollected) {
  models->scene.SelLevelID = 30201;
  // The run collected 50 of one resource and 0 of the other, and a zero gives no cell, so one is
  // left. The same record marked as won gets a second cell with an item.
  auto* lost = Settle<OilSettlementWin>(battle::OilSettInfo{false, 3, 50, 0});
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(Text("OilSettlementWin", "DoubleTextSuccess/TextTitle"), "探索失败");
  EXPECT_EQ(Node("OilSettlementWin", "Banner")->Get<widgets::Image>()->sprite_name(), "battle/banner_fail");
  EXPECT_EQ(Text("OilSettlementWin", "DoubleTextName/TextTitle"), "青玉灵脉·一层");
  EXPECT_EQ(lost->Rewards().size(), 1u);
  Tap("OilSettlementWin", "BtnReceive");
  EXPECT_FALSE(models->runTime.OpenMainUI);  // back to the level page
  UIExtension::CloseUI<OilSettlementWin>();
  Steps(0.2f);
  auto* won = Settle<OilSettlementWin>(battle::OilSettInfo{true, 3, 50, 0});
  EXPECT_EQ(Text("OilSettlementWin", "DoubleTextSuccess/TextTitle"), "探索成功");
  EXPECT_EQ(Node("OilSettlementWin", "Banner")->Get<widgets::Image>()->sprite_name(), "battle/banner_win");
  ASSERT_EQ(won->Rewards().size(), 2u);
  EXPECT_GT(won->Rewards()[1]->m_RewardItemInfo.ItemId, 0);
}

// --- reticles ---

TEST_F(ModeWindows, TheRelicReticleShowsFromTheChargeUntilTheFireEnds) {
  UIExtension::OpenUI<RelicReticleHud>();
  Steps(0.2f);
  auto* hud = UIExtension::GetUI<RelicReticleHud>();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(Shown("RelicReticleHud", "ImgReticle"));
  EventMgr::Dispatch(EventDefine::UI_ReticlePos, glm::vec2(300, 700));  // heard while hidden
  // The true flag announces the charge and shows the reticle at the place it was told while
  // hidden. The later false must not hide it yet; the end of the fire does.
  EventMgr::Dispatch(EventDefine::SpaceCraftMove, glm::vec3(1, 0, 0), true);
  Steps(0.1f);
  EXPECT_TRUE(Shown("RelicReticleHud", "ImgReticle"));
  EXPECT_EQ(Node("RelicReticleHud", "ImgReticle")->Get<widgets::Rect>()->AnchoredPosition(),
            glm::vec2(300, 700));
  EventMgr::Dispatch(EventDefine::SpaceCraftMove, glm::vec3(1, 0, 0), false);
  EXPECT_TRUE(Shown("RelicReticleHud", "ImgReticle"));
  EventMgr::Dispatch(EventDefine::SpaceCraftUltimateFire, false);
  EXPECT_FALSE(Shown("RelicReticleHud", "ImgReticle"));

  UIExtension::OpenUI<ReticleHud>();
  Steps(0.1f);
  EXPECT_TRUE(Shown("ReticleHud", "ImgReticle"));
}

}  // namespace
}  // namespace kestrune

namespace kestrune {
namespace {

TEST_F(ModeWindows, ARelicSweepDrawsAHundredFromTheRelicPool) {
  // The sweep shows its hundred draws in StoreDlg, which must be registered before the tap can
  // open it.
  UIExtension::Register<StoreDlg>();
  OpenExplore();
  Tap("ExploreWin", "Btn_RelicSweep");
  Steps(0.3f);
  ASSERT_NE(UIExtension::GetUI<StoreDlg>(), nullptr);
  EXPECT_EQ(UIExtension::GetUI<StoreDlg>()->Cells().size(), 100u);
  EXPECT_EQ(Daily().relicsweepnum(), 1);
  EXPECT_TRUE(Shown("ExploreWin", "RelicImageSweep"));
  Tap("ExploreWin", "Btn_RelicSweep");
  EXPECT_EQ(videos, std::vector<eAdIndex>{eAdIndex::RelicSweep});
}

}  // namespace
}  // namespace kestrune

namespace kestrune {
namespace {

// --- relic trial ---

struct RelicWindows : ModeWindows {
  RelicWindows() { UIExtension::Register<RelicDiffcultDlg>(); }
  void OpenDifficulty() {
    UIExtension::OpenUI<RelicDiffcultDlg>();
    Steps(0.3f);
    ASSERT_NE(UIExtension::GetUI<RelicDiffcultDlg>(), nullptr);
  }
  // Builds the record of a finished run: end is 1 for a lost run and 2 for a successful one, and
  // lines is the number of loot entries, with ids from 20001 up and qualities going round from 0
  // to 6.
  static battle::WorldRelicInfo Run(int end, int lines) {
    battle::WorldRelicInfo info;
    info.iUI_Settlement = end;
    for (int i = 0; i < lines; ++i) info.ListRewardItemInfo.emplace_back(20001 + i, i % 7, 1, 1);
    return info;
  }
};

TEST_F(RelicWindows, TheDifficultyDialogStartsTheChosenRunAndCountsIt) {
  struct Case {
    const char* radio;
    int difficulty;
  };
  // No radio is tapped in the first case, so it shows that difficulty 1 is preselected. The number
  // becomes the scene id and, added to 40000, part of the tracked text: difficulty 3 gives 40003.
  for (Case c : {Case{nullptr, 1}, Case{"Radio3", 3}}) {
    scenes.clear();
    tracked.clear();
    const int32_t before = Daily().relicnum();
    OpenExplore();
    OpenDifficulty();
    if (c.radio) Tap("RelicDiffcultDlg", c.radio);
    Tap("RelicDiffcultDlg", "BtnEnter");
    Steps(0.2f);
    EXPECT_EQ(scenes, (std::vector<std::pair<int32_t, int32_t>>{{7, c.difficulty}}));
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_NE(tracked[0].find(std::to_string(40000 + c.difficulty)), std::string::npos);
    EXPECT_EQ(Daily().relicnum(), before + 1);
    EXPECT_FALSE(models->runTime.bRelicAddProp);
    EXPECT_EQ(UIExtension::GetUI<RelicDiffcultDlg>(), nullptr);
    EXPECT_EQ(UIExtension::GetUI<ExploreWin>(), nullptr);
  }
}

TEST_F(RelicWindows, OnlyTheBonusVideoShowsTheBonusCardsAndClosingCountsNothing) {
  OpenDifficulty();
  Tap("RelicDiffcultDlg", "BtnVideo");
  EXPECT_EQ(videos, std::vector<eAdIndex>{eAdIndex::RelicAddProp});
  // A verified video of another kind must leave the cards alone; the window has to check the index
  // and not just the result.
  Verified(eAdIndex::RelicTransmit);
  EXPECT_FALSE(Shown("RelicDiffcultDlg", "ImgOk0"));
  Verified(eAdIndex::RelicAddProp);
  for (const char* mark : {"ImgOk0", "ImgOk1", "ImgOk2"}) EXPECT_TRUE(Shown("RelicDiffcultDlg", mark));
  EXPECT_TRUE(models->runTime.bRelicAddProp);
  Tap("RelicDiffcultDlg", "Button_Close");
  Steps(0.2f);
  EXPECT_EQ(Daily().relicnum(), 0);
  EXPECT_TRUE(scenes.empty());
}

TEST_F(RelicWindows, ASuccessfulRunGrantsItsLootAtOnceInCentredRowsOfFour) {
  const size_t devices = models->bag.DicDeviceItem().size();
  auto* win = Settle<RelicSettlementWin>(Run(2, 6));
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(Text("RelicSettlementWin", "DoubleText/TextTitle"), "探索成功");
  EXPECT_EQ(Text("RelicSettlementWin", "ReceiveText"), "领取奖励");
  EXPECT_TRUE(Shown("RelicSettlementWin", "ImgEffect"));
  EXPECT_FALSE(Shown("RelicSettlementWin", "ImgEffectFail"));
  EXPECT_EQ(models->bag.DicDeviceItem().size(), devices + 6);
  ASSERT_EQ(win->Loot().Cells().size(), 6u);
  // The sixth cell is second in the second row, one row of 236 down; two such rows make the
  // content 472 high.
  EXPECT_EQ(win->Loot().Cells()[5]->TransformRoot()->Get<widgets::Rect>()->AnchoredPosition(),
            glm::vec2(564, -236));
  EXPECT_EQ(Node("RelicSettlementWin", "Content")->Get<widgets::Rect>()->size.y, 472);
  Tap("RelicSettlementWin", "BtnBg");
  EXPECT_TRUE(models->runTime.OpenMainUI);
  EXPECT_EQ(exits, 1);
}

TEST_F(RelicWindows, ALostRunKeepsItsLootOnlyForTheTransmitVideo) {
  const size_t devices = models->bag.DicDeviceItem().size();
  UIExtension::OpenUI<TransmitResDlg>(Run(1, 3));
  Steps(0.5f);
  ASSERT_NE(UIExtension::GetUI<TransmitResDlg>(), nullptr);
  EXPECT_EQ(UIExtension::GetUI<TransmitResDlg>()->Loot().Cells().size(), 3u);
  EXPECT_EQ(models->bag.DicDeviceItem().size(), devices);  // nothing granted yet
  Tap("TransmitResDlg", "BtnTransmit");
  EXPECT_EQ(videos, std::vector<eAdIndex>{eAdIndex::RelicTransmit});
  // Neither a closed video nor a verified one of another kind may end the offer; it takes
  // RelicTransmit together with RewardVerify.
  EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, eAdIndex::RelicTransmit, eAdResultType::AdClose, 0,
                     0);
  Verified(eAdIndex::LevelReward);
  EXPECT_NE(UIExtension::GetUI<TransmitResDlg>(), nullptr);
  Verified(eAdIndex::RelicTransmit);
  EXPECT_EQ(UIExtension::GetUI<TransmitResDlg>(), nullptr);
  EXPECT_EQ(Text("RelicSettlementWin", "DoubleText/TextTitle"), "探索失败");
  EXPECT_EQ(Node("RelicSettlementWin", "Banner")->Get<widgets::Image>()->sprite_name(), "battle/banner_fail");
  EXPECT_EQ(Text("RelicSettlementWin", "ReceiveText"), "返回");
  EXPECT_EQ(Text("RelicSettlementWin", "Caption"), "遗迹所得");
  EXPECT_EQ(models->bag.DicDeviceItem().size(), devices + 3);
  UIExtension::CloseUI<RelicSettlementWin>();
  Steps(0.2f);

  // The second run is given up instead: its two pieces are lost, and the device count stays at the
  // three saved before.
  UIExtension::OpenUI<TransmitResDlg>(Run(1, 2));
  Steps(0.5f);
  Tap("TransmitResDlg", "BtnCancle");
  Steps(0.3f);
  ASSERT_NE(UIExtension::GetUI<RelicSettlementWin>(), nullptr);
  EXPECT_TRUE(UIExtension::GetUI<RelicSettlementWin>()->Loot().Cells().empty());
  EXPECT_TRUE(Shown("RelicSettlementWin", "TextEmpty"));  // says the loot is lost, not a bare panel
  EXPECT_EQ(Text("RelicSettlementWin", "Caption"), "遗物尽失");
  EXPECT_EQ(models->bag.DicDeviceItem().size(), devices + 3);
}

}  // namespace
}  // namespace kestrune

namespace kestrune {
namespace {

// --- the relic run's joystick and flash ---

struct Stick : ModeWindows {
  std::vector<std::pair<glm::vec3, bool>> moves;
  std::vector<bool> fires;
  ControllerHud* hud = nullptr;
  Stick() {
    // Listening starts before the hud opens, so nothing it sends is missed. The flag beside the
    // direction tells a charge from steering.
    Listen(s, EventDefine::SpaceCraftMove, [this](glm::vec3 d, bool r) { moves.emplace_back(d, r); });
    Listen(s, EventDefine::SpaceCraftUltimateFire, [this](bool on) { fires.push_back(on); });
    UIExtension::OpenUI<ControllerHud>();
    Steps(0.2f);
    hud = UIExtension::GetUI<ControllerHud>();
  }
  // Holds the finger at `at` for `seconds`, a frame each tenth.
  void Hold(glm::vec2 at, float seconds) {
    // Half a second is five ticks. The small margin keeps rounding in the summed 0.1f from adding
    // one more.
    for (float t = 0; t < seconds - 1e-4f; t += 0.1f) hud->Tick(0.1f, at);
  }
};

TEST_F(Stick, DraggingSteersOutsideTheDeadZoneOnly) {
  ASSERT_NE(hud, nullptr);
  hud->OnInputTouch(true, {500, 500});
  // The dead zone is measured along each axis, not as a distance: 20 by 20 is about 28 away and
  // still rests, while 21 along one axis steers. Ticks of 0.01 s keep the hold too short to
  // charge.
  hud->Tick(0.01f, {520, 520});
  EXPECT_TRUE(moves.empty());
  hud->Tick(0.01f, {521, 500});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], std::make_pair(glm::vec3(1, 0, 0), false));
  hud->OnInputTouch(false, {521, 500});
  EXPECT_EQ(moves.back(), std::make_pair(glm::vec3(0), false));
  EXPECT_TRUE(fires.empty());  // steering never fires
}

TEST_F(Stick, AChargeFiresAsLongAsItWasHeldAndAtMostThreeSeconds) {
  struct Case {
    float held;  // seconds of charge after it starts
    float fire;
  };
  for (Case c : {Case{1.2f, 1.2f}, Case{10, 3}}) {
    fires.clear();
    hud->OnInputTouch(true, {500, 500});
    // Five units off the press is inside the dead zone, so the hold counts towards a charge. That
    // begins with the sixth tick, once half a second is past.
    Hold({505, 505}, 0.5f);
    EXPECT_FALSE(hud->bRotation);  // half a second is not yet enough
    Hold({505, 505}, 0.1f);
    ASSERT_TRUE(hud->bRotation);
    EXPECT_EQ(moves.back(), std::make_pair(glm::vec3(0), true));
    // The tick that started the charge counts for a tenth, which leaves held minus 0.1. The 0.11
    // allowed below covers one frame, and a hold of 10 s is cut to 3 s of fire.
    Hold({505, 505}, c.held - 0.1f);
    hud->OnInputTouch(false, {505, 505});
    EXPECT_EQ(fires, std::vector<bool>{true});
    EXPECT_NEAR(hud->FireTime, c.fire, 0.11f);
    // A tap while the ring drains neither charges nor fires again.
    hud->OnInputTouch(true, {500, 500});
    Hold({500, 500}, 0.6f);
    EXPECT_FALSE(hud->bRotation);
    hud->OnInputTouch(false, {500, 500});
    EXPECT_EQ(fires, std::vector<bool>{true});
    // With no finger down, ticks just drain the fire time. Together with the tap's 0.6 s this is
    // more than enough, and the end is reported once.
    Hold({0, 0}, c.fire);
    EXPECT_EQ(fires, (std::vector<bool>{true, false}));
    EXPECT_EQ(hud->FireTime, 0);
  }
}

TEST_F(Stick, APressOnAControlIsTheControls) {
  // The hook is static and answers here that any point lies over a control. It is cleared right
  // after the press, so later tests do not meet it.
  battle::WorldBase::OverWindow = [](glm::vec2) { return true; };
  hud->OnInputTouch(true, {500, 500});
  battle::WorldBase::OverWindow = {};
  EXPECT_FALSE(hud->bTouch);
  hud->OnInputTouch(false, {500, 500});
  EXPECT_EQ(moves.back(), std::make_pair(glm::vec3(0), false));
}

TEST_F(ModeWindows, TwoHitsInAFlashPlayOneFlash) {
  UIExtension::OpenUI<FlickerWin>();
  Steps(0.2f);
  auto* flash = UIExtension::GetUI<FlickerWin>();
  ASSERT_NE(flash, nullptr);
  flash->OnFlicker();
  Step(0.1f);
  // The second call, 0.1 s in, falls inside the running flash. It must not stretch the flash
  // beyond the half second played next, and the overlay ends fully transparent.
  flash->OnFlicker();
  EXPECT_TRUE(flash->bFlicking);
  Steps(0.5f);
  EXPECT_FALSE(flash->bFlicking);
  EXPECT_EQ(Node("FlickerWin", "imgroot")->Get<widgets::CanvasGroup>()->alpha, 0);
}

}  // namespace
}  // namespace kestrune
