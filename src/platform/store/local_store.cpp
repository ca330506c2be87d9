/*
 * Plays the store from state held in this object. Calls that return a result create a completion,
 * queue the work through Later and hand the completion back at once; for login and the
 * leaderboards, the queued step reads `script` to choose between failure and success. Scores
 * change through AddEntry, which updates the boards in memory and then saves them, while Around
 * and Top cut slices from a ranking built afresh for each query.
 */
#include "platform/store/local_store.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/async/loop.h"
#include "platform/host/files.h"
#include "platform/host/log.h"

namespace kestrune::store {

// The file is read only here; later saves rewrite it from memory, so edits made to it meanwhile
// are lost.
LocalStore::LocalStore(std::filesystem::path leaderboards) : file_(std::move(leaderboards)) { LoadBoards(); }

// The binding lets callbacks capture `this`. scope_ is declared last and so destroyed first,
// before the members those callbacks use.
void LocalStore::Later(std::function<void()> fn) { async::Current().Post(scope_.Bind(std::move(fn))); }

void LocalStore::Start(const StoreConfig& config) {
  started_ = true;
  log::Debug("store: started for client {}", config.client_id);
}

StoreUser LocalStore::Account() const { return StoreUser{kObjectId, {{"nickname", "本地玩家"}}}; }

std::optional<StoreUser> LocalStore::CurrentUser() const {
  // A completed Login or Logout outweighs the script: after Logout this holds false, even with
  // script.signed_in true.
  if (signed_in_.value_or(script.signed_in)) return Account();
  return std::nullopt;
}

async::Completion<StoreUser> LocalStore::Login() {
  async::Completion<StoreUser> done;
  Later([this, done]() mutable {
    // Read when the queued step runs, so a script changed after the call still counts. A failed
    // login leaves the sign-in state as it was.
    if (script.login_error) {
      done.Fail(std::make_exception_ptr(*script.login_error));
      return;
    }
    signed_in_ = true;
    done.Set(Account());
  });
  return done;
}

async::Completion<> LocalStore::Logout() {
  async::Completion<> done;
  Later([this, done]() mutable {
    signed_in_ = false;
    done.Set();
  });
  return done;
}

void LocalStore::StartPlayCheck(const std::string& game_id, PlayCheckFn callback) {
  play_check_ = std::move(callback);
}

void LocalStore::CheckPlayTime(const std::string& user_id) {
  Later([this] {
    if (play_check_) play_check_(script.play_check_code, script.play_check_text);
  });
}

void LocalStore::ExitPlayCheck() { log::Debug("store: play-time check ended"); }

void LocalStore::SetUser(const std::string& user_id) {
  analytics_user_ = user_id;
  log::Debug("analytics: user {}", user_id);
}
void LocalStore::SetName(const std::string& name) { log::Debug("analytics: name {}", name); }
void LocalStore::SetLevel(int level) { log::Debug("analytics: level {}", level); }

void LocalStore::Track(const std::string& event, const std::string& json_properties) {
  std::string dynamic;
  // The provider is asked again for every event, so the logged values are those at the time of the
  // call.
  if (dynamic_properties_) dynamic = nlohmann::json(dynamic_properties_()).dump();
  log::Debug("analytics: {} {} {}", event, json_properties, dynamic);
}

void LocalStore::SetDynamicProperties(std::function<std::map<std::string, std::string>()> provider) {
  dynamic_properties_ = std::move(provider);
}

void LocalStore::ClearUser() {
  analytics_user_.clear();
  log::Debug("analytics: user cleared");
}

void LocalStore::AddEntry(const std::string& board, const StoreUser& user, double value) {
  auto it = user.fields.find("nickname");
  Score& score = boards_[board][user.object_id];
  score.nickname = it == user.fields.end() ? "" : it->second;
  // A score never drops: adding 30 to an entry of 50 keeps 50, though the nickname is still
  // replaced.
  score.value = std::max(score.value, value);
  SaveBoards();
}

async::Completion<> LocalStore::UpdateStatistics(const std::string& user_id,
                                                 const std::map<std::string, double>& values) {
  async::Completion<> done;
  Later([this, done, user_id, values]() mutable {
    if (script.leaderboard_error) {
      done.Fail(std::make_exception_ptr(*script.leaderboard_error));
      return;
    }
    StoreUser user = user_id == kObjectId ? Account() : StoreUser{user_id, {}};
    for (auto& [board, value] : values) {
      auto& scores = boards_[board];
      auto it = scores.find(user_id);
      // Only a first or strictly better score goes through, which spares a file write for the
      // rest; each one that does rewrites the whole file.
      if (it == scores.end() || value > it->second.value) AddEntry(board, user, value);
    }
    done.Set();
  });
  return done;
}

std::vector<RankEntry> LocalStore::Ranked(const std::string& board) const {
  std::vector<RankEntry> all;
  if (auto it = boards_.find(board); it != boards_.end())
    for (auto& [id, score] : it->second)
      all.push_back({StoreUser{id, {{"nickname", score.nickname}}}, 0, score.value});
  // Boards iterate by object id and the sort is stable, so tied players keep id order and ranks
  // don't shift between queries.
  std::stable_sort(all.begin(), all.end(),
                   [](const RankEntry& a, const RankEntry& b) { return a.value > b.value; });
  // Ranks count from 0, and tied players still get different ranks.
  for (size_t i = 0; i < all.size(); ++i) all[i].rank = static_cast<int>(i);
  return all;
}

async::Completion<std::vector<RankEntry>> LocalStore::Around(const std::string& board,
                                                             const std::string& user_id, int limit) {
  async::Completion<std::vector<RankEntry>> done;
  Later([this, done, board, user_id, limit]() mutable {
    if (script.leaderboard_error) return done.Fail(std::make_exception_ptr(*script.leaderboard_error));
    auto all = Ranked(board);
    auto me =
        std::find_if(all.begin(), all.end(), [&](const RankEntry& e) { return e.user.object_id == user_id; });
    // A player not on the board gets an empty list, not an error. A negative limit must stop here,
    // or the range below would end before it starts.
    if (me == all.end() || limit <= 0) return done.Set(std::vector<RankEntry>{});
    // The player's entry with the neighbours above it first.
    auto from = me - std::min<ptrdiff_t>((limit - 1) / 2, me - all.begin());
    // With 10 entries, limit 5 and the player at index 7, this gives indexes 5 to 9. At index 9 it
    // gives only 7 to 9, as the window isn't moved up to fill the limit.
    auto to = from + std::min<ptrdiff_t>(limit, all.end() - from);
    done.Set(std::vector<RankEntry>(from, to));
  });
  return done;
}

async::Completion<std::vector<RankEntry>> LocalStore::Top(const std::string& board, int skip, int limit) {
  async::Completion<std::vector<RankEntry>> done;
  Later([this, done, board, skip, limit]() mutable {
    if (script.leaderboard_error) return done.Fail(std::make_exception_ptr(*script.leaderboard_error));
    auto all = Ranked(board);
    // Negative numbers become 0 before the cast, which would turn them into huge sizes. With 10
    // entries, skip 8 and limit 5 give the last two; skip 20 gives none.
    size_t from = std::min(all.size(), static_cast<size_t>(std::max(0, skip)));
    size_t to = std::min(all.size(), from + static_cast<size_t>(std::max(0, limit)));
    done.Set(std::vector<RankEntry>(all.begin() + from, all.begin() + to));
  });
  return done;
}

void LocalStore::ShowCommunityEntry(bool shown) { community_shown_ = shown; }

// The file: {"board": {"object id": {"nickname": "...", "value": 1.0}}}.
void LocalStore::LoadBoards() {
  if (file_.empty()) return;
  auto bytes = host::ReadFile(file_);
  if (!bytes) return;
  // With exceptions off, malformed text yields a discarded value that is no object, so the check
  // below covers both bad syntax and a wrong root.
  auto doc = nlohmann::json::parse(*bytes, nullptr, false);
  if (!doc.is_object()) {
    log::Warn("leaderboards {}: unreadable; starting empty", file_.string());
    return;
  }
  for (auto& [board, scores] : doc.items()) {
    if (!scores.is_object()) continue;
    for (auto& [id, s] : scores.items())
      if (s.is_object() && s.value("value", nlohmann::json()).is_number())
        boards_[board][id] = Score{s.value("nickname", std::string()), s["value"].get<double>()};
  }
}

void LocalStore::SaveBoards() const {
  if (file_.empty()) return;
  nlohmann::json doc = nlohmann::json::object();
  for (auto& [board, scores] : boards_)
    for (auto& [id, s] : scores) doc[board][id] = {{"nickname", s.nickname}, {"value", s.value}};
  std::string error;
  // The replace handler swaps invalid UTF-8 in a nickname for a substitute character, where the
  // default would throw. After a failed write the scores stay in memory and go out with the next
  // save.
  if (!host::WriteFileAtomic(file_, doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace),
                             &error))
    log::Warn("leaderboards not saved: {}", error);
}

}  // namespace kestrune::store
