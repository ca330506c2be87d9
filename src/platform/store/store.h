#pragma once
// What the game asks of the phone store's services: the account, the play-time (anti-
// addiction) check, analytics, leaderboards and the community button. Replies arrive on a
// later frame on the main thread; failures carry the store's numeric code.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/completion.h"

namespace kestrune::store {

struct StoreConfig {
  std::string client_id;
  std::string client_token;
  std::string server_url;
  bool mainland_china = true;
};

struct StoreUser {
  std::string object_id;
  std::map<std::string, std::string> fields;  // "nickname" among them
};

// A failed store call. kLoginCancelled: the player closed the login screen.
class StoreError : public std::runtime_error {
 public:
  static constexpr int kLoginCancelled = 80002;
  StoreError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

// Result codes of the play-time check.
namespace play_check {
inline constexpr int kPassed = 500;
inline constexpr int kLoggedOut = 1000;
inline constexpr int kSwitchAccount = 1001;
inline constexpr int kOutsideHours = 1030;
inline constexpr int kTimeLimited = 1050;
inline constexpr int kAgeLimited = 1100;
inline constexpr int kRequestFailed = 1200;
inline constexpr int kRestart = 9002;
}  // namespace play_check

struct RankEntry {
  StoreUser user;
  int rank = 0;  // 0 is the top
  double value = 0;
};

class Store {
 public:
  virtual ~Store() = default;
  virtual void Start(const StoreConfig& config) = 0;

  // The signed-in account, if the store remembers one.
  virtual std::optional<StoreUser> CurrentUser() const = 0;
  // Shows the store's login; fails with StoreError.
  virtual async::Completion<StoreUser> Login() = 0;
  virtual async::Completion<> Logout() = 0;

  // The play-time check: `callback(code, text)` hears every result of Check.
  using PlayCheckFn = std::function<void(int code, const std::string& text)>;
  virtual void StartPlayCheck(const std::string& game_id, PlayCheckFn callback) = 0;
  virtual void CheckPlayTime(const std::string& user_id) = 0;
  virtual void ExitPlayCheck() = 0;

  // Analytics.
  virtual void SetUser(const std::string& user_id) = 0;
  virtual void SetName(const std::string& name) = 0;
  virtual void SetLevel(int level) = 0;
  virtual void Track(const std::string& event, const std::string& json_properties) = 0;
  // Asked for properties sent with every event.
  virtual void SetDynamicProperties(std::function<std::map<std::string, std::string>()> provider) = 0;
  virtual void ClearUser() = 0;

  // Leaderboards, one per statistic name. Updates keep the better (higher) value.
  virtual async::Completion<> UpdateStatistics(const std::string& user_id,
                                               const std::map<std::string, double>& values) = 0;
  virtual async::Completion<std::vector<RankEntry>> Around(const std::string& board,
                                                           const std::string& user_id, int limit) = 0;
  virtual async::Completion<std::vector<RankEntry>> Top(const std::string& board, int skip, int limit) = 0;

  // The community entry button.
  virtual void ShowCommunityEntry(bool shown) = 0;
};

}  // namespace kestrune::store
