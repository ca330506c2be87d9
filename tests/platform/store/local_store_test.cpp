/*
 * Checks a store that keeps the signed-in user, play-time checks and leaderboards on the local
 * machine and answers on a later frame. A test sets the store's `script` to choose an outcome,
 * makes a call, runs Frame and then reads the completion or the callback's record. Reading before
 * Frame shows that nothing is answered within the call itself.
 */
#include "platform/store/local_store.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/async/loop.h"
#include "platform/async/scope.h"

namespace kestrune::store {
namespace {

class LocalStoreTest : public testing::Test {
 protected:
  // One whole frame of the loop: posted work first, then 0.02 s of time, then the frame-end work.
  // A single call is enough for the replies awaited here.
  void Frame() {
    loop.RunPosted();
    loop.Advance(0.02, 0.02);
    loop.RunFrameEnd();
  }
  // mkdtemp writes the new name over the X's, so the pattern has to be a writable array. The
  // directory is new, so no file exists yet and the store starts without saved boards.
  std::filesystem::path TempFile() {
    char pattern[] = "/tmp/kestrune-store-XXXXXX";
    return std::filesystem::path(mkdtemp(pattern)) / "boards.json";
  }
  async::Loop loop;
  async::LoopOverride use{loop};
};

TEST_F(LocalStoreTest, LoginAnswersOnALaterFrame) {
  LocalStore store;
  store.script.signed_in = false;
  EXPECT_FALSE(store.CurrentUser());
  auto login = store.Login();
  EXPECT_FALSE(login.Done());
  Frame();
  ASSERT_TRUE(login.Done());
  EXPECT_EQ(login.Value().object_id, LocalStore::kObjectId);
  EXPECT_EQ(login.Value().fields.at("nickname"), "本地玩家");
  EXPECT_TRUE(store.CurrentUser());
  auto out = store.Logout();
  Frame();
  EXPECT_TRUE(out.Done());
  EXPECT_FALSE(store.CurrentUser());
}

TEST_F(LocalStoreTest, ScriptedLoginFailureCarriesItsCode) {
  LocalStore store;
  store.script.signed_in = false;
  store.script.login_error = StoreError(StoreError::kLoginCancelled, "cancelled");
  auto login = store.Login();
  Frame();
  ASSERT_TRUE(login.Failed());
  Scope scope;
  int code = 0;
  // A static function with parameters, because a coroutine copies its parameters into its own
  // frame, whereas a lambda's captures stay in the lambda object and could be gone after a
  // suspension.
  struct Catch {
    static async::Task<> Run(async::Completion<StoreUser> c, int* code) {
      try {
        co_await c;
      } catch (const StoreError& e) {
        *code = e.Code();
      }
    }
  };
  // The login has already failed, so the await throws at once and `code` is set without another
  // frame.
  scope.Run(Catch::Run(login, &code));
  EXPECT_EQ(code, 80002);
  EXPECT_FALSE(store.CurrentUser());
}

TEST_F(LocalStoreTest, PlayTimeCheckReportsTheScriptedCode) {
  for (int code : {play_check::kPassed, play_check::kTimeLimited, play_check::kRestart}) {
    LocalStore store;
    store.script.play_check_code = code;
    std::vector<int> heard;
    store.StartPlayCheck("game", [&](int c, const std::string&) { heard.push_back(c); });
    store.CheckPlayTime(LocalStore::kObjectId);
    EXPECT_TRUE(heard.empty());
    Frame();
    EXPECT_EQ(heard, std::vector<int>{code});
  }
}

TEST_F(LocalStoreTest, LeaderboardsRankKeepTheBestAndPersist) {
  auto file = TempFile();
  {
    // This store is destroyed at the end of the block, so whatever the second one returns must
    // have come from the file.
    LocalStore store(file);
    store.AddEntry("power", StoreUser{"a", {{"nickname", "甲"}}}, 500);
    store.AddEntry("power", StoreUser{"b", {{"nickname", "乙"}}}, 100);
    store.UpdateStatistics(LocalStore::kObjectId, {{"power", 300}, {"infinite", 12}});
    Frame();
    store.UpdateStatistics(LocalStore::kObjectId, {{"power", 200}});  // lower: kept at 300
    Frame();
  }
  LocalStore store(file);
  // The saved board is 500 for a, 300 for the local player and 100 for b. Ranks count from 0, so
  // the local player is at rank 1 and b at rank 2.
  auto top = store.Top("power", 0, 100);
  auto mine = store.Around("power", LocalStore::kObjectId, 1);
  // Skips one entry and takes one, which leaves just the local player.
  auto skipped = store.Top("power", 1, 1);
  auto none = store.Around("power", "nobody", 1);
  EXPECT_FALSE(top.Done());
  Frame();
  ASSERT_EQ(top.Value().size(), 3u);
  EXPECT_EQ(top.Value()[0].user.fields.at("nickname"), "甲");
  EXPECT_EQ(top.Value()[2].rank, 2);
  ASSERT_EQ(mine.Value().size(), 1u);
  EXPECT_EQ(mine.Value()[0].rank, 1);
  EXPECT_EQ(mine.Value()[0].value, 300);
  ASSERT_EQ(skipped.Value().size(), 1u);
  EXPECT_EQ(skipped.Value()[0].user.object_id, LocalStore::kObjectId);
  // An unknown user gets an empty list, not a failure.
  EXPECT_TRUE(none.Value().empty());
}

TEST_F(LocalStoreTest, ScriptedLeaderboardFailureAndGoneStore) {
  auto store = std::make_unique<LocalStore>();
  store->script.leaderboard_error = StoreError(1, "offline");
  auto top = store->Top("power", 0, 10);
  Frame();
  EXPECT_TRUE(top.Failed());
  // With the error cleared the next request would succeed, so only the store's destruction can
  // explain why it stays unanswered.
  store->script.leaderboard_error.reset();
  auto never = store->Top("power", 0, 10);
  store.reset();
  Frame();  // a store that is gone answers nothing and touches nothing
  EXPECT_FALSE(never.Done());
}

}  // namespace
}  // namespace kestrune::store
