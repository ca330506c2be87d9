// The game as the launcher starts it leaves no hook empty: every service the simulation was
// made with, every global hook, the battle helpers' makers and the cameras' look resolver.
#include <string>
#include <vector>

#include "battle/objects/worlds/battle_simulation.h"
#include "battle/objects/worlds/world_battle_base.h"
#include "core/app/game_app.h"
#include "core/registry/hook.h"
#include "core/registry/service_members.h"
#include "game_fixture.h"
#include "launcher/game.h"

namespace kestrune::launcher {
namespace {

using testing_support::GameRun;

template <ServiceStruct S>
std::vector<std::string> Empty(const S& services, const std::string& prefix) {
  std::vector<std::string> empty;
  ForEachService(services, [&](const std::string& name, bool set) {
    if (!set) empty.push_back(prefix + name);
  });
  return empty;
}

TEST(ServiceStructs, ListEveryMember) {
  EXPECT_TRUE(ListsEveryMember<battle::SimulationHooks>());
  EXPECT_TRUE(ListsEveryMember<battle::BattleServices>());
  EXPECT_TRUE(ListsEveryMember<battle::ResultServices>());
  EXPECT_TRUE(ListsEveryMember<battle::FireServices>());
  EXPECT_TRUE(ListsEveryMember<battle::SpawnServices>());
  EXPECT_TRUE(ListsEveryMember<battle::SkillServices>());
  EXPECT_TRUE(ListsEveryMember<battle::BattleHelpers>());
}

TEST_F(GameRun, LeavesNoHookEmpty) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(RunUntil([&] { return app->CurrentGame() && app->CurrentGame()->Simulation(); }, 4));

  std::vector<std::string> empty = Empty(app->CurrentGame()->Simulation()->Wired(), "simulation.");
  for (const std::string& name : Empty(battle::BattleHelpers::Makers(), "BattleHelpers::"))
    empty.push_back(name);
  for (const HookEntry& hook : GlobalHooks())
    if (!hook.set(hook.hook)) empty.push_back(hook.name);
  if (!GameApp::CameraManager().Resolver()) empty.push_back("CameraManager::LookResolver");
  EXPECT_TRUE(empty.empty()) << "empty: " << testing::PrintToString(empty);
  EXPECT_GE(GlobalHooks().size(), 8u);  // the hooks enter themselves
}

}  // namespace
}  // namespace kestrune::launcher
