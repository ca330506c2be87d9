/*
 * Drives store login, the play check, analytics and leaderboards through the SDK manager against a
 * local store, and checks what comes back as events. The fixture's listeners copy each event's
 * payload into plain members. A test calls the manager or dispatches an event, runs frames where
 * the answer is deferred, then compares those members and the calls the recording store noted.
 */
#include "services/sdk/store_sdk.h"

#include <tuple>

#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "fixture.h"
#include "platform/adverts/local_adverts.h"
#include "platform/store/local_store.h"
#include "services/sdk/sdk_manager.h"

namespace kestrune {
namespace {

// Track, CheckPlayTime and SetDynamicProperties note the call and still run the local store's own
// code, so a play check gets its usual answer. ExitPlayCheck and SetLevel are only noted and go no
// further.
struct RecordingStore : store::LocalStore {
  std::vector<std::string> tracked;
  int checks = 0, exits = 0, level = -1;
  std::function<std::map<std::string, std::string>()> dynamic;
  void Track(const std::string& event, const std::string& json) override {
    tracked.push_back(event + " " + json);
    LocalStore::Track(event, json);
  }
  void CheckPlayTime(const std::string& user_id) override {
    ++checks;
    LocalStore::CheckPlayTime(user_id);
  }
  void ExitPlayCheck() override { ++exits; }
  void SetLevel(int l) override { level = l; }
  void SetDynamicProperties(std::function<std::map<std::string, std::string>()> provider) override {
    // Copied before the move below; the other way round the test would keep a moved-from function.
    dynamic = provider;
    LocalStore::SetDynamicProperties(std::move(provider));
  }
};

using Login = std::tuple<bool, int, std::string>;
struct Row {
  std::string id;
  int rank;
  std::string name;
  double value;
  bool operator==(const Row&) const = default;
};

struct SdkTest : testing_support::ServiceTest {
  RecordingStore store;
  adverts::LocalAdverts ads;
  SdkPrompts prompts;
  // Built from the three members above, so it must stay declared after them: members are
  // constructed in declaration order and destroyed in reverse.
  SdkManager mgr{store, ads, prompts};
  std::vector<Login> logins;
  int logouts = 0, boards = 0;
  std::vector<Row> power, infinite;
  std::optional<Row> own_power, own_infinite;

  SdkTest() {
    Listen(listen, EventDefine::UI_Login,
           [this](bool ok, int32_t code, std::string text) { logins.emplace_back(ok, code, text); });
    Listen(listen, EventDefine::UI_LogOut, [this] { ++logouts; });
    // The rows are copied inside the handler, so no test depends on how long the event's pointers
    // stay valid. A null own row, meaning the player is not on that board, becomes nullopt.
    Listen(listen, EventDefine::Sdk_GetStatisticsOk,
           [this](std::vector<RankItemInfo*> p, std::vector<RankItemInfo*> i, RankItemInfo* op,
                  RankItemInfo* oi) {
             ++boards;
             power = Rows(p);
             infinite = Rows(i);
             own_power = op ? std::optional<Row>(Copy(*op)) : std::nullopt;
             own_infinite = oi ? std::optional<Row>(Copy(*oi)) : std::nullopt;
           });
  }
  static Row Copy(const RankItemInfo& r) { return {r.UserId, r.RankIndex, r.Name, r.Val}; }
  static std::vector<Row> Rows(const std::vector<RankItemInfo*>& list) {
    std::vector<Row> out;
    for (auto* r : list) out.push_back(Copy(*r));
    return out;
  }
  // The reference cast throws std::bad_cast if the manager holds another kind of SDK.
  StoreSdk& Sdk() { return dynamic_cast<StoreSdk&>(*mgr.Sdk()); }
  void LogIn() {
    mgr.Init();
    mgr.Login();
    Frames(0.5);
  }
};

TEST_F(SdkTest, ARememberedAccountLogsInOnceThePlayCheckPasses) {
  EXPECT_EQ(mgr.ObjectId, "noneid");
  EXPECT_EQ(mgr.sdkType, eSdkType::None);
  mgr.Init();
  mgr.Login();
  EXPECT_EQ(store.checks, 1);  // no login screen: the check starts at once
  // The check has been asked for but its answer comes in a later frame, so nothing is heard until
  // frames run.
  EXPECT_TRUE(logins.empty());
  Frames(0.5);
  EXPECT_EQ(logins, (std::vector<Login>{{true, 0, "0"}}));
  EXPECT_EQ(mgr.sdkType, eSdkType::Store);
  EXPECT_EQ(mgr.ObjectId, store::LocalStore::kObjectId);
  EXPECT_EQ(mgr.NickName, "本地玩家");
  EXPECT_TRUE(Sdk().bAntiAddictionUIKit);

  // Logging out ends the play check and tells the start window.
  mgr.LoginOut();
  Frames(0.5);
  EXPECT_EQ(logouts, 1);
  EXPECT_EQ(store.exits, 1);
}

TEST_F(SdkTest, FailedStoreLoginsReportTheirCodeAndStartNoCheck) {
  store.script.signed_in = false;
  store.script.login_error = store::StoreError(store::StoreError::kLoginCancelled, "cancelled");
  LogIn();
  store.script.login_error = store::StoreError(40001, "network down");
  mgr.Login();
  Frames(0.5);
  // A cancelled login is heard with the game's own wording instead of the store's "cancelled";
  // 40001 passes the store's message through as it is.
  EXPECT_EQ(logins, (std::vector<Login>{{false, 80002, "登录取消"}, {false, 40001, "network down"}}));
  EXPECT_EQ(store.checks, 0);
  EXPECT_EQ(mgr.ObjectId, "noneid");

  store.script.login_error.reset();
  mgr.Login();  // the login screen, then the check
  Frames(0.5);
  EXPECT_EQ(logins.back(), (Login{true, 0, "0"}));
  EXPECT_EQ(store.checks, 1);
}

TEST_F(SdkTest, LoggingOutWithoutAUserDoesNothing) {
  mgr.Init();
  mgr.LoginOut();
  Frames(0.5);
  EXPECT_EQ(logouts, 0);
}

TEST_F(SdkTest, PlayCheckCodesRefuseRestartOrPass) {
  mgr.Init();
  struct Case {
    int code;
    std::optional<Login> heard;
  };
  // nullopt means no login event at all. 500 is heard as a success with code 0, not 500, and an
  // unknown code such as 42 stays silent.
  const Case cases[] = {
      {1000, Login{false, 1000, "用户登出"}},
      {1001, std::nullopt},
      {1030, Login{false, 1030, "用户当前时间无法进行游戏"}},
      {1050, Login{false, 1050, "当前用户玩游戏时长受限"}},
      {1100, Login{false, 1100, "当前用户因触发应用设置的年龄限制无法进入游戏"}},
      {1200,
       Login{false, 1200, "数据请求失败，游戏需检查当前设置的应用信息是否正确及判断当前网络连接是否正常"}},
      {9002, std::nullopt},
      {42, std::nullopt},
      {500, Login{true, 0, "0"}},
  };
  for (auto& c : cases) {
    logins.clear();
    // The counter runs on through the loop, so each case compares the difference: 1 for 9002,
    // which asks the store again, and 0 for the others. No frames run here, so that new check
    // cannot answer into a later case.
    int checks = store.checks;
    Sdk().AntiAddictionCallback(c.code, "text");
    EXPECT_EQ(logins, c.heard ? std::vector<Login>{*c.heard} : std::vector<Login>{}) << c.code;
    EXPECT_EQ(store.checks - checks, c.code == 9002 ? 1 : 0) << c.code;
  }
}

TEST_F(SdkTest, AnalyticsReachTheStore) {
  LogIn();
  player.role = 12;
  EventMgr::Dispatch(EventDefine::Sdk_TrackEvent, "#PlayLevel", "{\"#PlayLevleID\":\"101\"}");
  // The event carries no level; the 12 is read from the player. It adds no tracked entry either.
  EventMgr::Dispatch(EventDefine::RoleLevelUpgrade);
  EXPECT_EQ(store.tracked, (std::vector<std::string>{"#PlayLevel {\"#PlayLevleID\":\"101\"}"}));
  EXPECT_EQ(store.level, 12);

  // Logging in does not install the provider, GameStart does. The ASSERT below matters because
  // calling an empty std::function throws.
  EXPECT_FALSE(store.dynamic);
  EventMgr::Dispatch(EventDefine::GameStart);
  ASSERT_TRUE(store.dynamic);
  auto props = store.dynamic();
  EXPECT_EQ(props.at("#UserID"), store::LocalStore::kObjectId);
  EXPECT_EQ(props.at("#RoleLevel"), "12");
  EXPECT_EQ(props.at("#gVersion"), "2.0.1");
  EXPECT_EQ(props.size(), 8u);
}

TEST_F(SdkTest, LeaderboardsTakeUploadsPastLevel304AndReadBack) {
  store.AddEntry("power", {"rival", {{"nickname", "对手"}}}, 500);
  // This upload and the one at level 304 are both dropped, which shows below when the board holds
  // only the rival.
  EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, "power", 1234.0);  // before any login
  LogIn();
  player.level = 304;
  EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, "power", 1234.0);
  Frames(0.3);

  // Nothing read yet: the stale read answers at once with empty lists.
  mgr.GetStatistics(false);
  EXPECT_EQ(boards, 1);
  EXPECT_TRUE(power.empty());
  EXPECT_FALSE(own_power);

  mgr.GetStatistics(true);
  ASSERT_TRUE(RunUntil([&] { return boards == 2; }));
  EXPECT_EQ(power, (std::vector<Row>{{"rival", 1, "对手", 500}}));
  EXPECT_FALSE(own_power);  // no value of ours on the board

  // 305 is the first level whose uploads count. Our 1234 beats the rival's 500, so the rival moves
  // from rank 1 to 2.
  player.level = 305;
  EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, "power", 1234.0);
  EventMgr::Dispatch(EventDefine::Sdk_UpdateStatistics, "infinite", 17.0);
  Frames(0.3);
  mgr.GetStatistics(true);
  ASSERT_TRUE(RunUntil([&] { return boards == 3; }));
  Row me{store::LocalStore::kObjectId, 1, "本地玩家", 1234};
  EXPECT_EQ(power, (std::vector<Row>{me, {"rival", 2, "对手", 500}}));
  EXPECT_EQ(own_power, me);
  EXPECT_EQ(infinite, (std::vector<Row>{{store::LocalStore::kObjectId, 1, "本地玩家", 17}}));
  EXPECT_EQ(own_infinite->value, 17);

  // The stale read repeats the last lists without asking.
  power.clear();
  mgr.GetStatistics(false);
  EXPECT_EQ(boards, 4);
  EXPECT_EQ(power.size(), 2u);
}

// Needs neither Init nor frames: the success event is heard before Login returns.
TEST_F(SdkTest, TheStandAloneSdkLogsInAtOnce) {
  NoneSdk none(mgr);
  none.Login();
  EXPECT_EQ(mgr.ObjectId, "NoneSdkId");
  EXPECT_EQ(logins, (std::vector<Login>{{true, 0, "0"}}));
}

}  // namespace
}  // namespace kestrune
