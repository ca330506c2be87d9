// The side modes in the whole game, as a player reaches them: from a progressed save the hub's
// exploration tab (or the level page's oil field) starts the mode by taps, the battle plays to
// its settlement, and leaving it returns to the tab the mode started from, the rewards saved.
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../../launcher/game_fixture.h"
#include "archive/archives_mgr.h"
#include "battle/objects/worlds/world_infinite.h"
#include "battle/objects/worlds/world_mine_field.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/ui/ui_extension.h"
#include "model/hub/game_model.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scan.h"
#include "platform/widgets/text/label.h"
#include "ui/hub/level/level_panel.h"

namespace kestrune {
namespace {

struct ModesInGame : testing_support::GameRun {
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(RunUntil([] { return UIExtension::IsOpen("StartWin"); }, 4));
    ASSERT_TRUE(RunUntil([&] { return app->Windows().front()->name() != "Splash"; }, 4));
    auto& archives = GameApp::Archives();
    archives.NewGameData();
    GArch::ArchivesData& doc = *archives.Data();
    doc.mutable_mguide()->set_isallcomplete(true);
    doc.mutable_mguide()->set_curguideid(1000);
    for (int i = 0; i < 13; ++i) doc.mutable_mguide()->set_enableuis(i, 1);
    doc.mutable_mplayer()->set_curinfiniteid(30);
    doc.mutable_mrole()->set_level(35);
    GameApp::Models().Init(doc);
  }
  // The hub at a story level; its chapter's mine field is the one the level page shows.
  void EnterHub(int32_t levelId) {
    GArch::ArchivesData& doc = *GameApp::Archives().Data();
    doc.mutable_mplayer()->set_curlevelid(levelId);
    doc.mutable_mplayer()->set_latestlevelid(levelId);
    UI_LevelPanel::SelLevelID = 0;  // the page's choice outlives a game in this process
    EventMgr::Dispatch(EventDefine::SceneChange, 0, 0);
    ASSERT_TRUE(RunUntil([] { return UIExtension::IsOpen("BattlefieldWin"); }, 5));
  }
  // The station's shield breaks, as under the enemies' fire.
  void BreakShield() {
    EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, GameApp::Models().station.StationId, -1e9f, true);
  }
  scene::Node* Find(const std::string& window, const std::string& name) {
    UIBase* win = UIExtension::GetUI(window);
    scene::Node* n = win && win->node() ? win->node()->FindDeep(name) : nullptr;
    return n && n->ActiveInHierarchy() ? n : nullptr;
  }
  // Presses and releases at the node's centre, as a finger would.
  void Tap(const std::string& window, const std::string& name) {
    bool found = RunUntil([&] { return Find(window, name) != nullptr; }, 10);
    std::string open;
    for (auto* w : app->Windows()) open += w->name() + " ";
    ASSERT_TRUE(found) << window << "/" << name << " frame " << app->Frame() << " open: " << open;
    Run(0.3);
    app->Ui().HitTest({-1, -1});  // grids place their children as the interface is scanned
    glm::vec2 at = widgets::CanvasBoxOf(*Find(window, name)).Center();
    app->Queue(host::InputEvent::Pointer(host::InputKind::PointerMove, at));
    app->Queue(host::InputEvent::Pointer(host::InputKind::PointerDown, at));
    Run(0.05);
    app->Queue(host::InputEvent::Pointer(host::InputKind::PointerUp, at));
    Run(0.1);
  }
  template <class W>
  W* Playing(double seconds = 30) {
    W* w = nullptr;
    EXPECT_TRUE(RunUntil(
        [&] {
          w = dynamic_cast<W*>(GameApp::CurWorld());
          return w && w->IsPlay;
        },
        seconds));
    return w;
  }
  // Back from the settlement; which hub tab opened.
  void Leave(const std::string& settlement, const std::string& tab) {
    ASSERT_TRUE(RunUntil([&] { return UIExtension::IsOpen(settlement); }, 10));
    Tap(settlement, "BtnReceive");
    ASSERT_TRUE(RunUntil([&] { return GameApp::IsWorldMain() && UIExtension::IsOpen(tab); }, 10)) << tab;
    Run(0.5);
    EXPECT_FALSE(UIExtension::IsOpen(settlement));
  }
  // With KESTRUNE_SHOT_DIR set, a picture of this frame there, for a look.
  void Look(const std::string& name) {
    if (const char* dir = std::getenv("KESTRUNE_SHOT_DIR")) app->Shot(std::filesystem::path(dir) / name);
  }
  // What the archive file holds now.
  GArch::ArchivesData Saved() {
    GameApp::Archives().LoadGameData();
    return *GameApp::Archives().Data();
  }
  int64_t Energy() { return static_cast<int64_t>(GameApp::Models().bag.BasicRes().menergy()); }
};

TEST_F(ModesInGame, AnEndlessRunSettlesAndReturnsToExploration) {
  ASSERT_NO_FATAL_FAILURE(EnterHub(1001));
  Tap("MainWin", "Explore_Tog");
  Run(0.5);
  Look("hub_explore.png");
  Tap("ExploreWin", "Btn_Enter");
  auto* endless = Playing<battle::WorldInfinite>();
  ASSERT_NE(endless, nullptr);
  ASSERT_TRUE(RunUntil([&] { return endless->m_BattleInfo.SpawnNum >= 12; }, 60));
  Look("play_endless.png");
  Tap("BattleFloating", "ButExit");
  const int64_t collected = endless->m_BattleInfo.EnergyNum, before = Energy();
  // Over the frozen battle the confetti says what the run reached, until the settlement opens.
  ASSERT_TRUE(RunUntil([&] { return Find("LeveConfetti", "Note") != nullptr; }, 5));
  auto* reached = Find("LeveConfetti", "Line")->Get<widgets::Label>();
  EXPECT_EQ(reached->text().rfind(fmt::format("抵达第{}层", endless->m_BattleInfo.SpawnNum), 0), 0u)
      << reached->text();
  ASSERT_TRUE(RunUntil([] { return UIExtension::IsOpen("InfiniteSettlementWin"); }, 10));
  Run(1);
  EXPECT_EQ(Find("LeveConfetti", "Note"), nullptr);
  Look("play_endless_settled.png");
  ASSERT_NO_FATAL_FAILURE(Leave("InfiniteSettlementWin", "ExploreWin"));
  const GArch::ArchivesData saved = Saved();
  EXPECT_EQ(saved.mplayer().curinfiniteid(), 30);  // it started 20 below the best
  EXPECT_EQ(saved.mhangup().infinitenum(), 1);
  EXPECT_EQ(static_cast<int64_t>(saved.mbag().basicres().menergy()), before + collected);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ModesInGame, AMineFieldRunAimsByDraggingAndSettlesWhenTheShieldBreaks) {
  ASSERT_NO_FATAL_FAILURE(EnterHub(1001));
  Tap("MainWin", "Explore_Tog");
  Tap("ExploreWin", "Btn_MfEnter");
  auto* mine = Playing<battle::WorldMineField>();
  ASSERT_NE(mine, nullptr);
  Run(20);
  Look("play_mine.png");
  std::vector<std::pair<bool, int32_t>> aims;
  Scope s;
  Listen(s, EventDefine::UI_SelSkill, [&](int32_t id) { aims.emplace_back(true, id); });
  Listen(s, EventDefine::UI_UnSelSkill, [&](int32_t id) { aims.emplace_back(false, id); });
  // A drag across the approach, clear of the battle displays.
  const glm::vec2 from{400, 1100}, to{700, 1300};
  app->Queue(host::InputEvent::Pointer(host::InputKind::PointerMove, from));
  app->Queue(host::InputEvent::Pointer(host::InputKind::PointerDown, from));
  for (int i = 1; i <= 10; ++i) {
    Run(0.05);
    app->Queue(host::InputEvent::Pointer(host::InputKind::PointerMove, from + (to - from) * (i / 10.f)));
  }
  Run(0.1);
  EXPECT_TRUE(UIExtension::IsOpen("ReticleHud"));  // the aiming reticle follows the finger
  Look("play_mine_aiming.png");
  app->Queue(host::InputEvent::Pointer(host::InputKind::PointerUp, to));
  Run(0.1);
  EXPECT_EQ(aims, (std::vector<std::pair<bool, int32_t>>{{true, 300}, {false, 300}}));
  EXPECT_TRUE(UIExtension::IsOpen("ReticleHud"));  // it stays where it was aimed
  EXPECT_EQ(mine->SelObj, nullptr);
  BreakShield();
  const int64_t before = Energy();
  ASSERT_TRUE(RunUntil([] { return UIExtension::IsOpen("MineSettlementWin"); }, 10));
  Run(1);
  Look("play_mine_settled.png");
  const int64_t collected = mine->m_MineSettInfo.Energy;
  ASSERT_NO_FATAL_FAILURE(Leave("MineSettlementWin", "ExploreWin"));
  const GArch::ArchivesData saved = Saved();
  EXPECT_EQ(saved.mhangup().minenum(), 1);
  EXPECT_EQ(static_cast<int64_t>(saved.mbag().basicres().menergy()), before + collected);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ModesInGame, AnOilFieldFromTheLevelPageReturnsToIt) {
  GameApp::Models().minefield.GetMineFieldInfo(2)->set_state(1);  // its guards are still to beat
  ASSERT_NO_FATAL_FAILURE(EnterHub(201));
  Tap("BattlefieldWin", "Btn_Explore");
  auto* oil = Playing<battle::WorldOilField>();
  ASSERT_NE(oil, nullptr);
  EXPECT_EQ(GameApp::Models().scene.SelLevelID, 30201);
  Run(20);
  Look("play_oil.png");
  BreakShield();
  ASSERT_NO_FATAL_FAILURE(Leave("OilSettlementWin", "BattlefieldWin"));
  EXPECT_EQ(GameApp::Models().minefield.GetMineFieldInfo(2)->state(), 1);  // lost: still to conquer
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace kestrune
