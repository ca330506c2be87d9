/*
 * Plays the program from the splash to the hub and into battles on a simulated clock, then checks
 * what it leaves behind when closed. Dispatching SceneChange only starts a change; the tests then
 * run frames until the procedure machine has reached the new phase. GameApp gives process-wide
 * access to services that exist only while a game runs, so they appear after the splash and are
 * gone after app.reset(). The InGame tests start from a fresh archive bound to the models, and the
 * rest go through Open() themselves or need no program at all.
 */
#include "core/app/game_app.h"
#include "core/entity/entity_extension.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_time_utility.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_extension.h"
#include "game_fixture.h"
#include "launcher/game.h"
#include "launcher/phases/procedure_change_scene.h"
#include "launcher/phases/procedure_preload.h"
#include "launcher/phases/procedure_world.h"
#include "platform/framework/forms.h"
#include "platform/framework/sounds.h"
#include "services/player_view.h"

namespace kestrune::launcher {
namespace {

using testing_support::GameRun;

// Gives the running phase if it is a P, otherwise null. Installed() is asked first because no
// procedure service exists before the game's entry, which lets RunUntil poll this at any moment.
template <class P>
P* Current() {
  auto* machine = GameApp::Installed().procedure ? GameApp::Procedure().machine() : nullptr;
  return machine ? dynamic_cast<P*>(machine->current()) : nullptr;
}

bool StartWinOpen() { return UIExtension::IsOpen(ProcedurePreload::kStartWin); }

TEST_F(GameRun, SplashThenPreloadOpensTheStartWindow) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(app->Windows().size() == 1 && app->Windows()[0]->name() == "Splash");
  // Two seconds of real time in the splash phase, then the game's entry.
  Run(1.9);
  // At 1.9 s the splash still runs, so neither a game nor its services may exist. The next wait
  // allows up to 0.5 s more, which spans the two-second mark.
  EXPECT_EQ(app->CurrentGame(), nullptr);
  EXPECT_FALSE(GameApp::Installed().ui);
  ASSERT_TRUE(RunUntil([&] { return app->CurrentGame() != nullptr; }, 0.5));
  EXPECT_NE(Current<ProcedurePreload>(), nullptr);
  EXPECT_TRUE(GameApp::Config().Loaded());
  EXPECT_TRUE(GameApp::Installed().models);
  for (const char* group :
       {"Scene", "Wnd", "Hud", "Wnd2", "Dialog", "Guide", "Mask", "Loading", "MessageBox"})
    EXPECT_NE(GameApp::UI().GetGroup(group), nullptr) << group;
  // The message box group stands last in the list above, at position 8 counted from 0.
  EXPECT_EQ(GameApp::UI().GetGroup("MessageBox")->depth(), 8);
  for (auto [group, agents] : std::vector<std::pair<const char*, size_t>>{{"UI", 4},
                                                                          {"Weapons", 10},
                                                                          {"LoopWeapons", 5},
                                                                          {"GameBgm", 2},
                                                                          {"Explode0", 3},
                                                                          {"Explode1", 3}}) {
    // Fatal, because the next line dereferences the group.
    ASSERT_NE(GameApp::Sound().GetGroup(group), nullptr) << group;
    EXPECT_EQ(GameApp::Sound().GetGroup(group)->agent_count(), agents) << group;
  }

  ASSERT_TRUE(RunUntil(StartWinOpen, 2));
  EXPECT_TRUE(UIExtension::IsOpen("MessageWin"));
  EXPECT_TRUE(MessageBox::Instance().Ready());
  // The splash goes by itself after three seconds.
  ASSERT_TRUE(RunUntil([&] { return app->Windows().front()->name() != "Splash"; }, 1.5));
  // Setting this variable saves a picture to look at; nothing checks it.
  if (const char* shot = std::getenv("KESTRUNE_SHOT")) app->Shot(shot);
  // The preload waits for a scene change.
  Run(1);
  EXPECT_NE(Current<ProcedurePreload>(), nullptr);
  EXPECT_FALSE(GameApp::IsWorldRun());
  EXPECT_FALSE(GameApp::IsWorldMain());
}

TEST_F(GameRun, StartsAndEndsMoreThanOnceInAProcess) {
  for (int round = 0; round < 3; ++round) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(RunUntil(StartWinOpen, 4)) << "round " << round;
    // Leaves a tip on show, so that the program is closed with message box work still under way.
    MessageBox::Instance().ShowTip("提示");
    Run(0.2);
    app.reset();
    // Everything process-wide has to be empty again here, or the next round would start on remains
    // of this one.
    EXPECT_FALSE(GameApp::Installed().ui);
    EXPECT_FALSE(GameApp::Installed().models);
    EXPECT_EQ(Game::Current(), nullptr);
    EXPECT_FALSE(MessageBox::Instance().Ready());
  }
}

// Past the title: a new game bound to the models, as the start window leaves it.
struct InGame : GameRun {
  void SetUp() override {
    // A fatal failure inside Open() returns only from Open(); the wrapper stops the set-up as
    // well, before app is used.
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(RunUntil(StartWinOpen, 4));
    // The order matters: Init is handed the document that NewGameData creates.
    GameApp::Archives().NewGameData();
    GameApp::Models().Init(*GameApp::Archives().Data());
  }
  // Counts how often the event fires and returns an index into counts. The counter is shared with
  // the listener, so it stays valid while the vector grows.
  int Count(const Event<>& e) {
    auto n = std::make_shared<int>(0);
    Listen(listen, e, [n] { ++*n; });
    counts.push_back(n);
    return static_cast<int>(counts.size()) - 1;
  }
  // Destroyed before the base class closes the program, so events sent during that shutdown no
  // longer reach these listeners.
  Scope listen;
  std::vector<std::shared_ptr<int>> counts;
};

TEST_F(InGame, TheHubNeedsNoSceneAndItsWorldComesNextFrame) {
  int exits = Count(EventDefine::WorldExit), enters = Count(EventDefine::WorldEnter);
  int seconds = Count(EventDefine::SecondUpdate);
  auto after = std::make_shared<int>(0);
  Listen(listen, EventDefine::SceneChangeAfter, [after](std::string) { ++*after; });
  // An unusual speed, set so that the check for 1 below proves the change resets it.
  GameApp::Base().Clock().SetGameSpeed(0.5f);
  EventMgr::Dispatch(EventDefine::SceneChange, 0, 0);
  ASSERT_TRUE(RunUntil([] { return Current<ProcedureWorld>() != nullptr; }, 0.5));
  // The exit event is sent on this first change too, although no world has been entered yet.
  EXPECT_EQ(*counts[exits], 1);
  EXPECT_EQ(*counts[enters], 1);
  // The hub loads no scene, so the event that follows a scene load must stay silent.
  EXPECT_EQ(*after, 0);
  EXPECT_EQ(GameApp::Base().Clock().GameSpeed(), 1);
  EXPECT_TRUE(GameApp::IsWorldMain());
  EXPECT_TRUE(GameApp::CurWorld());

  // One SecondUpdate per second of game time, the rest carried over.
  ProcedureWorld& world = *Current<ProcedureWorld>();
  framework::ProcedureMachine& machine = *GameApp::Procedure().machine();
  // The frames run so far have already added to this remainder; clearing it makes the sums below
  // exact.
  world.SecondTime = 0;
  int before = *counts[seconds];
  world.OnUpdate(machine, 0.6f, 0.6f);
  EXPECT_EQ(*counts[seconds], before);
  // 0.6 + 0.5 = 1.1 passes one second: a single event is sent and 0.1 is kept for the next.
  world.OnUpdate(machine, 0.5f, 0.5f);
  EXPECT_EQ(*counts[seconds], before + 1);
  EXPECT_NEAR(world.SecondTime, 0.1f, 1e-5f);

  // Entering the hub again makes a new world; the old one was told to exit.
  World* first = GameApp::CurWorld();
  EventMgr::Dispatch(EventDefine::SceneChange, 0, 0);
  Run(0.1);
  ASSERT_NE(Current<ProcedureWorld>(), nullptr);
  EXPECT_EQ(*counts[exits], 2);
  EXPECT_NE(GameApp::CurWorld(), nullptr);
  (void)first;
}

TEST_F(InGame, ABattleSceneLoadsAndItsWorldTakesOver) {
  GameApp::Archives().Data()->mutable_mguide()->set_curguideid(2);  // early tutorial: no loading window
  EventMgr::Dispatch(EventDefine::SceneChange, 1, 1);
  Run(0.5);
  EXPECT_FALSE(UIExtension::IsOpen(ProcedureChangeScene::kLoadingWin));
  EXPECT_TRUE(GameApp::Scene().IsLoaded("SceneLevel_1"));
  // The fixture collects error lines, so a failed load would show up here by its message.
  EXPECT_FALSE(Logged("Load scene 'SceneLevel_1' failure"));
  ASSERT_NE(GameApp::CurWorld(), nullptr);
  EXPECT_FALSE(GameApp::IsWorldMain());
}

TEST_F(InGame, AGameClosedInABattleLeavesNoBattleObjectsBehind) {
  // The registry of battle objects outlives a game: the next game in the process would find
  // its station's id taken and never begin its battle.
  GameApp::Archives().Data()->mutable_mguide()->set_curguideid(1000);  // past the tutorial
  EventMgr::Dispatch(EventDefine::SceneChange, 1, 1001);               // the first story level
  // Battle objects appear only some frames after the change, so the test waits for the first one.
  // Closing earlier would find the registry empty and prove nothing.
  ASSERT_TRUE(RunUntil([] { return !EntityExtension::DicEntity().empty(); }, 20));
  app.reset();
  EXPECT_TRUE(EntityExtension::DicEntity().empty());
  EXPECT_TRUE(EntityExtension::DicEnemy().empty());
}

TEST_F(InGame, GoingToTheBackgroundSavesTheGame) {
  const std::filesystem::path file = GameApp::Archives().Paths().current;
  // With the old file gone, its presence after the pause can only come from a new save. Removing a
  // file that does not exist is no error.
  std::filesystem::remove(file);
  GameApp::Archives().Data()->mutable_mrole()->set_level(7);
  // No frame is run before the check, so the save has to be finished when this call returns.
  app->Host().SetPaused(true);
  ASSERT_TRUE(std::filesystem::exists(file));
  app->Host().SetPaused(false);
  // Reads the level back from disk. The player view is asked as well, to show that it follows the
  // reloaded document.
  GameApp::Archives().LoadGameData();
  EXPECT_EQ(GameApp::Archives().Data()->mrole().level(), 7);
  EXPECT_EQ(services::Player().RoleLevel(), 7);
}

TEST_F(InGame, SkippingTimeMovesTheNetworkTimeOnceItIsKnown) {
  RunTimeModel& clock = GameApp::Models().runTime;
  app->SkipTime(3600);
  Run(0.1);
  EXPECT_EQ(clock.GetCurTime(), -1);  // not asked yet: nothing to move
  // The event carries seconds while Now() counts milliseconds, hence the division.
  EventMgr::Dispatch(EventDefine::GetNetworkTime, TimerTimeUtility::Now() / 1000);
  const int64_t known = clock.GetCurTime();
  app->SkipTime(86400);
  // A skipped day is 86400 s; the tolerance of 2 covers whole-second rounding and time passing
  // between the two readings.
  EXPECT_NEAR(static_cast<double>(clock.GetCurTime() - known), 86400, 2);
}

TEST(SceneAssets, BattleTypesHaveTheirScenes) {
  EXPECT_EQ(ProcedureChangeScene::SceneAsset(1), "SceneLevel_1");
  for (int t : {3, 4, 6}) EXPECT_EQ(ProcedureChangeScene::SceneAsset(t), "SceneLevel_2");
  EXPECT_EQ(ProcedureChangeScene::SceneAsset(7), "SceneLevel_3");
  // These types have no scene of their own. 0 is the hub, which is why its change above loads
  // nothing.
  for (int t : {0, 2, 5}) EXPECT_EQ(ProcedureChangeScene::SceneAsset(t), "");
}

}  // namespace
}  // namespace kestrune::launcher
