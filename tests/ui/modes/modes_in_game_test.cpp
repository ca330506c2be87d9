// The side modes in the whole game, as a player reaches them: from a progressed save the hub's
// exploration tab (or the level page's oil field) starts the mode by taps, the battle plays to
// its settlement, and leaving it returns to the tab the mode started from, the rewards saved.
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
    doc.mutable_mplayer()->set_curlevelid(1001);
    doc.mutable_mplayer()->set_latestlevelid(1001);
    doc.mutable_mplayer()->set_curinfiniteid(30);
    doc.mutable_mrole()->set_level(35);
    GameApp::Models().Init(doc);
    EventMgr::Dispatch(EventDefine::SceneChange, 0, 0);
    ASSERT_TRUE(RunUntil([] { return UIExtension::IsOpen("BattlefieldWin"); }, 5));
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
    EXPECT_FALSE(UIExtension::IsOpen(settlement));
  }
  // What the archive file holds now.
  GArch::ArchivesData Saved() {
    GameApp::Archives().LoadGameData();
    return *GameApp::Archives().Data();
  }
  int64_t Energy() { return static_cast<int64_t>(GameApp::Models().bag.BasicRes().menergy()); }
};

TEST_F(ModesInGame, AnEndlessRunSettlesAndReturnsToExploration) {
  Tap("MainWin", "Explore_Tog");
  Tap("ExploreWin", "Btn_Enter");
  auto* endless = Playing<battle::WorldInfinite>();
  ASSERT_NE(endless, nullptr);
  ASSERT_TRUE(RunUntil([&] { return endless->m_BattleInfo.SpawnNum >= 12; }, 60));
  const int reached = endless->m_BattleInfo.SpawnNum;
  Tap("BattleFloating", "ButExit");
  ASSERT_NO_FATAL_FAILURE(Leave("InfiniteSettlementWin", "ExploreWin"));
  EXPECT_EQ(Saved().mplayer().curinfiniteid(), 30);  // 20 below the best: no new best
  EXPECT_EQ(Saved().mhangup().infinitenum(), 1);
  EXPECT_GE(reached, 12);
  EXPECT_FALSE(Logged("")) << errors.front();
}

}  // namespace
}  // namespace kestrune
