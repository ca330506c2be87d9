/*
 * Connects the game to the store service. Init subscribes to the game's events, clears what an
 * earlier session left and starts the store and its play-time check. A login takes the user into
 * SdkManager and then asks for the check; the answer comes back through AntiAddictionCallback,
 * which raises UI_Login. Leaderboards are read into two boards that stay here, and the event
 * carries pointers into them. The slow calls are coroutines run in scope_.
 */
#include "services/sdk/store_sdk.h"

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/host/android.h"
#include "services/player_view.h"
#include "services/sdk/sdk_manager.h"

namespace kestrune {
namespace {
// The nickname is an optional field of the store user; without it the name is empty and the login
// still goes on.
std::string Nickname(const store::StoreUser& user) {
  auto it = user.fields.find("nickname");
  return it == user.fields.end() ? std::string() : it->second;
}
}  // namespace

StoreSdk::StoreSdk(SdkManager& manager, store::Store& store, adverts::Adverts& adverts, SdkPrompts& prompts,
                   const SdkSettings& settings)
    : manager_(manager), store_(store), adverts_(adverts), prompts_(prompts), settings_(settings) {}

void StoreSdk::Init() {
  Listen(scope_, EventDefine::RoleLevelUpgrade, this, &StoreSdk::OnRoleLevelUpgrade);
  Listen(scope_, EventDefine::Sdk_TrackEvent, this, &StoreSdk::OnTrackEvent);
  Listen(scope_, EventDefine::GameStart, this, &StoreSdk::OnGameStart);
  Listen(scope_, EventDefine::Sdk_UpdateStatistics, this, &StoreSdk::OnUpdateStatistics);
  power_ = {};
  infinite_ = {};
  currentUser_.reset();
  bAntiAddictionUIKit = false;
  store_.Start({settings_.client_id, settings_.client_token, settings_.server_url, true});
  store_.StartPlayCheck(settings_.client_id, scope_.Bind([this](int code, const std::string& text) {
    AntiAddictionCallback(code, text);
  }));
  // On a phone the level page shows the community button later.
  if (host::AndroidBridge::Available()) store_.ShowCommunityEntry(false);
}

void StoreSdk::InitAD() {
  // The new instance is built before the assignment releases any earlier one, and only then
  // starts.
  example_ = std::make_unique<Example>(adverts_, prompts_, settings_, manager_);
  example_->Init();
}

void StoreSdk::Login() { scope_.Run(LoginTask()); }

// A user the store still remembers is taken without a new login; otherwise the task waits for one.
// A StoreError raises UI_Login with false and its code, a cancelled login with its own text.
// Success raises nothing here, since the play-time check has yet to answer.
Task<> StoreSdk::LoginTask() {
  try {
    currentUser_ = store_.CurrentUser();
    if (!currentUser_) {
      log::Info("当前未登录");
      currentUser_ = co_await store_.Login();
      log::Info("login success:{}", currentUser_->object_id);
    }
    TakeUser(*currentUser_);
  } catch (const store::StoreError& e) {
    log::Info("encounter exception:{} message:{}", e.Code(), e.what());
    if (e.Code() == store::StoreError::kLoginCancelled) {
      log::Info("登录取消");
      EventMgr::Dispatch(EventDefine::UI_Login, false, store::StoreError::kLoginCancelled, "登录取消");
    } else {
      EventMgr::Dispatch(EventDefine::UI_Login, false, e.Code(), std::string(e.what()));
    }
  } catch (const std::exception& e) {
    log::Warn("login failed: {}", e.what());
  }
  log::Info("Login={}", manager_.NickName);
}

// The login completes only when the play-time check passes.
void StoreSdk::TakeUser(const store::StoreUser& user) {
  // The id must be in the manager before CheckPlayTime, because the restart answer reads it from
  // there to ask again.
  manager_.ObjectId = user.object_id;
  manager_.NickName = Nickname(user);
  store_.SetUser(manager_.ObjectId);
  store_.SetName(manager_.NickName);
  store_.CheckPlayTime(manager_.ObjectId);
}

void StoreSdk::AntiAddictionCallback(int code, const std::string& extra) {
  namespace pc = store::play_check;
  // The check's answers: what is logged, and the refusal the start window shows.
  struct Answer {
    int code;
    const char* note;
    const char* refusal;
  };
  // A null note logs nothing extra and a null refusal raises no event: switching accounts is only
  // logged, while a logout goes straight to the refusal. Passed and restart are handled apart, so
  // they have no row here.
  static constexpr Answer kAnswers[] = {
      {pc::kLoggedOut, nullptr, "用户登出"},
      {pc::kSwitchAccount, "切换账号", nullptr},
      {pc::kOutsideHours, "用户当前无法进行游戏", "用户当前时间无法进行游戏"},
      {pc::kTimeLimited, "当前用户玩游戏时长受限", "当前用户玩游戏时长受限"},
      {pc::kAgeLimited, "当前用户因触发应用设置的年龄限制无法进入游戏",
       "当前用户因触发应用设置的年龄限制无法进入游戏"},
      {pc::kRequestFailed, "数据请求失败",
       "数据请求失败，游戏需检查当前设置的应用信息是否正确及判断当前网络连接是否正常"},
  };
  log::Info("code: {} error Message: {}", code, extra);
  if (code == pc::kPassed) {
    log::Info("防沉迷成功--------------------");
    bAntiAddictionUIKit = true;
    EventMgr::Dispatch(EventDefine::UI_Login, true, 0, "0");
  } else if (code == pc::kRestart) {
    log::Info("重新开始防沉迷实名步骤");
    // Asks again for the same player; the new answer arrives in this callback too.
    store_.CheckPlayTime(manager_.ObjectId);
  }
  for (auto& a : kAnswers) {
    if (a.code != code) continue;
    if (a.note) log::Info("{}", a.note);
    if (a.refusal) EventMgr::Dispatch(EventDefine::UI_Login, false, code, a.refusal);
  }
  log::Info("code: {} error Message: {}", code, extra);
}

void StoreSdk::LoginOut() {
  if (currentUser_) scope_.Run(LoginOutTask());
}

Task<> StoreSdk::LoginOutTask() {
  log::Info("ClearUser");
  store_.ClearUser();
  try {
    co_await store_.Logout();
  } catch (const std::exception& e) {
    // When the store refuses the logout the task ends here, so UI_LogOut is not raised and the
    // play-time check is not left.
    log::Warn("logout failed: {}", e.what());
    co_return;
  }
  LeaveGame();
  EventMgr::Dispatch(EventDefine::UI_LogOut);
}

void StoreSdk::LeaveGame() {
  store_.ClearUser();
  // The flag is set once the check has passed, so a player who was refused or is still waiting has
  // no check to leave.
  if (bAntiAddictionUIKit) store_.ExitPlayCheck();
}

void StoreSdk::OnRoleLevelUpgrade() { store_.SetLevel(services::Player().RoleLevel()); }

void StoreSdk::OnTrackEvent(std::string name, std::string properties) { store_.Track(name, properties); }

void StoreSdk::OnGameStart() {
  // The store may ask after this facade is gone; then it gets nothing.
  store_.SetDynamicProperties([token = scope_.Token(), &mgr = manager_] {
    auto alive = token.lock();
    if (!alive || !*alive) return std::map<std::string, std::string>{};
    auto& p = services::Player();
    return std::map<std::string, std::string>{
        {"#UserID", mgr.ObjectId},
        {"#SceneLevel", std::to_string(p.CurLevelId())},
        {"#RoleLevel", std::to_string(p.RoleLevel())},
        {"#AllPower", std::to_string(p.AllPower())},
        {"#Metal", std::to_string(p.Metal())},
        {"#Energy", std::to_string(p.Energy())},
        {"#GuideID", std::to_string(p.GuideId())},
        {"#gVersion", std::string(GameDef::GameVerion)},
    };
  });
}

// Only players past kRankedPastLevel appear on the boards.
void StoreSdk::OnUpdateStatistics(std::string name, double value) {
  // The comparison is strict: at level 304 nothing is sent, and 305 is the first level that
  // counts. Without a store user there is no id to file the value under.
  if (services::Player().CurLevelId() <= kRankedPastLevel || !currentUser_) return;
  (void)store_.UpdateStatistics(currentUser_->object_id, {{name, value}});
  log::Info("{}--OnUpdateStatistics--{}", name, value);
}

void StoreSdk::GetStatistics(bool isnew) { scope_.Run(StatisticsTask(isnew)); }

// With isnew false the boards go out as they were last read, without asking the store. With true
// both are read first, and a failure on either ends the task before the event is raised.
Task<> StoreSdk::StatisticsTask(bool isnew) {
  log::Info("GetStatistics----{}", isnew ? "True" : "False");
  if (isnew) {
    try {
      co_await ReadBoard("power", power_);
      co_await ReadBoard("infinite", infinite_);
    } catch (const std::exception& e) {
      log::Warn("leaderboards not read: {}", e.what());
      co_return;
    }
  }
  RaiseStatistics();
}

// The name is taken by value so that it lives in the coroutine across the waits; the board is a
// member of this object and is filled in place.
Task<> StoreSdk::ReadBoard(std::string name, Board& board) {
  board.list.clear();
  board.own.reset();
  auto row = [](const store::RankEntry& e) {
    // The store counts ranks from 0 and the dialog from 1, so rank 0 becomes RankIndex 1.
    return std::make_unique<RankItemInfo>(e.user.object_id, e.rank + 1, Nickname(e.user), e.value);
  };
  std::string me = currentUser_ ? currentUser_->object_id : manager_.ObjectId;
  auto around = co_await store_.Around(name, me, 1);
  // A player without a row on the board leaves `own` null.
  if (!around.empty()) board.own = row(around.front());
  auto top = co_await store_.Top(name, 0, 100);
  for (auto& e : top) board.list.push_back(row(e));
}

// Listeners get plain pointers to rows the boards still own. They hold until the next read clears
// the lists, so a listener that needs a row for longer has to copy it.
void StoreSdk::RaiseStatistics() {
  auto raw = [](const Board& b) {
    std::vector<RankItemInfo*> out;
    for (auto& r : b.list) out.push_back(r.get());
    return out;
  };
  EventMgr::Dispatch(EventDefine::Sdk_GetStatisticsOk, raw(power_), raw(infinite_), power_.own.get(),
                     infinite_.own.get());
}

}  // namespace kestrune
