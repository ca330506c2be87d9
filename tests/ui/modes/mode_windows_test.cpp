// The exploration tab and the side modes' settlements over the game's own layouts.
#include <gtest/gtest.h>

#include <filesystem>

#include "../hub/hub_fixture.h"
#include "battle/objects/worlds/mode_records.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/widgets/rect.h"
#include "services/sdk/sdk_types.h"
#include "ui/battle/store_dlg.h"
#include "ui/club/club_windows.h"
#include "ui/club/reward_dlg.h"
#include "ui/hub/cover_windows.h"
#include "ui/modes/explore_win.h"
#include "ui/modes/mode_settlement_win.h"
#include "ui/modes/reticle_hud.h"

namespace kestrune {

namespace {

struct ModeWindows : testing_support::HubWorld {
  std::vector<std::pair<int32_t, int32_t>> scenes;
  std::vector<std::string> tracked;
  std::vector<eAdIndex> videos;
  int exits = 0;
  Scope s;

  ModeWindows() {
    // The real reward cell in place of the fixture's stand-in.
    std::filesystem::remove(root / "UI/CommonPrefab/RewardItemPrefab.xml");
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
    std::vector<RewardItemInfo> items;
    if (auto* popup = UIExtension::GetUI<RewardDlg>())
      for (auto& cell : popup->ListRewardItem) items.push_back(cell->m_RewardItemInfo);
    return items;
  }
  GArch::ArchHangUP& Daily() { return *Doc().mutable_mhangup(); }
  void OpenExplore(int chapter = 10) {
    Doc().mutable_mplayer()->set_curlevelid(chapter * 100 + 1);
    UIExtension::OpenUI<ExploreWin>();
    Steps(0.3f);
    ASSERT_NE(UIExtension::GetUI<ExploreWin>(), nullptr);
  }
  void Verified(eAdIndex index) {
    EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, index, eAdResultType::RewardVerify, 0, 0);
    Steps(0.3f);
  }
  int64_t Energy() { return static_cast<int64_t>(models->bag.BasicRes().menergy()); }
  int64_t Metal() { return static_cast<int64_t>(models->bag.BasicRes().mmetal()); }
  template <class W>
  W* Settle(std::any record) {
    UIExtension::OpenUI<W>(std::move(record));
    Steps(0.3f);
    return UIExtension::GetUI<W>();
  }
};

// --- exploration ---

TEST_F(ModeWindows, TheEndlessEntriesShareFiveADay) {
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
  EXPECT_TRUE(Shown("ExploreWin", "ImageSweep"));
  EXPECT_EQ(Text("ExploreWin", "TextInfiniteNum"), "(1/2)");
  Tap("ExploreWin", "Btn_Sweep");
  EXPECT_EQ(videos, std::vector<eAdIndex>{eAdIndex::Sweep});
  Verified(eAdIndex::Sweep);
  EXPECT_EQ(Doc().mplayer().infinitesweepnum(), 2);
  tips.clear();
  Tap("ExploreWin", "Btn_Sweep");
  Steps(0.5f);
  EXPECT_EQ(tips, std::vector<std::string>{"今日扫荡次数已用尽"});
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
  for (const auto& item : Rewarded()) {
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
    auto* win = Settle<InfiniteSettlementWin>(battle::InfiniteSettInfo{37, c.addWave, 12, 200, 300});
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Text("InfiniteSettlementWin", "TextInformation"), "探索到第37层");
    EXPECT_EQ(Text("InfiniteSettlementWin", "TextWave"), std::to_string(c.addWave) + "层");
    EXPECT_EQ(Text("InfiniteSettlementWin", "KillText"), "12");
    std::vector<RewardItemInfo> cells;
    for (auto& cell : win->Rewards()) cells.push_back(cell->m_RewardItemInfo);
    EXPECT_EQ(cells, c.lines) << c.addWave;
    EXPECT_EQ(Energy() - energy, 300);
    Tap("InfiniteSettlementWin", "BtnReceive");
    EXPECT_TRUE(models->runTime.OpenMainUI);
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
  UIExtension::CloseUI<MineSettlementWin>();
  Steps(0.2f);

  battle::MineSettInfo record;
  record.KillNum = 5;
  record.Energy = 10;
  record.Metal = 20;
  record.ListRewardItemInfo = {RewardItemInfo(20001, 104, 1, 1), RewardItemInfo(13, 7, 0, 1)};
  for (int i = 0; i < 3; ++i) record.ListRewardItemInfo.push_back(RewardItemInfo(21001, 2, 1, 1));
  const int64_t energy = Energy();
  const int32_t sweepCards = Daily().addinfinite();
  auto* win = Settle<MineSettlementWin>(record);
  ASSERT_EQ(win->Rewards().size(), 7u);
  // The sixth cell opens the second row.
  EXPECT_EQ(win->Rewards()[5]->TransformRoot()->Get<widgets::Rect>()->AnchoredPosition(),
            glm::vec2(10, -200));
  auto& devices = models->bag.DicDeviceItem();
  ASSERT_FALSE(devices.empty());
  bool excellent = false;
  for (auto& [id, device] : devices) excellent |= device->m_ArchItem().jipin() == 1;
  EXPECT_TRUE(excellent);
  EXPECT_EQ(Energy() - energy, 10);
  const int32_t cards = Daily().addinfinite();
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
  auto* lost = Settle<OilSettlementWin>(battle::OilSettInfo{false, 3, 50, 0});
  ASSERT_NE(lost, nullptr);
  EXPECT_EQ(Text("OilSettlementWin", "DoubleTextSuccess/TextTitle"), "探索失败");
  EXPECT_EQ(Text("OilSettlementWin", "DoubleTextName/TextTitle"), "青玉灵脉·一层");
  EXPECT_EQ(lost->Rewards().size(), 1u);
  Tap("OilSettlementWin", "BtnReceive");
  EXPECT_FALSE(models->runTime.OpenMainUI);  // back to the level page
  UIExtension::CloseUI<OilSettlementWin>();
  Steps(0.2f);
  auto* won = Settle<OilSettlementWin>(battle::OilSettInfo{true, 3, 50, 0});
  EXPECT_EQ(Text("OilSettlementWin", "DoubleTextSuccess/TextTitle"), "探索成功");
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
