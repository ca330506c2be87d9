#include "launcher/host_hooks.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "battle/bridge/command_help.h"
#include "platform/host/prefs.h"

namespace kestrune::launcher {
namespace {

// The endless mode's last wave asks the battle for its victory check: one command, posted
// where the battle's other requests go.
TEST(GameHooks, TheLastWavePostsOneVictoryCheck) {
  host::Prefs prefs;
  archive::ArchivesMgr archives(std::filesystem::temp_directory_path() / "kestrune_hooks", prefs,
                                [] { return std::string("player"); });
  GameHooks hooks(archives);
  auto& queue = battle::CommandHelp::Instance();
  const size_t before = queue.Pending().size();
  hooks.CheckVictory();
  ASSERT_EQ(queue.Pending().size(), before + 1);
  battle::CommandBase* posted = queue.Pending().back();
  EXPECT_NE(dynamic_cast<battle::ctoe_CheckVictory*>(posted), nullptr);
  queue.Pending().pop_back();
  queue.Release(*posted);
  // Without a running host there is no screen to answer for.
  EXPECT_EQ(hooks.CurrentScreen().width, 0);
  EXPECT_EQ(hooks.DisplayResolution().width, 0);
}

}  // namespace
}  // namespace kestrune::launcher
