#pragma once
// The store on this machine: one local account that passes the play-time check,
// leaderboards in a local file and analytics in the debug log. Every reply comes on a later
// frame. A test sets `script` to choose what the store answers.
#include <filesystem>

#include "platform/async/scope.h"
#include "platform/store/store.h"

namespace kestrune::store {

class LocalStore : public Store {
 public:
  struct Script {
    bool signed_in = true;  // the store remembers the account, so no login screen
    std::optional<StoreError> login_error;
    int play_check_code = play_check::kPassed;
    std::string play_check_text = "passed";
    std::optional<StoreError> leaderboard_error;
  };
  Script script;

  // `leaderboards` is the file the boards are kept in; empty keeps them in memory.
  explicit LocalStore(std::filesystem::path leaderboards = {});

  static constexpr const char* kObjectId = "local-player";

  void Start(const StoreConfig& config) override;
  std::optional<StoreUser> CurrentUser() const override;
  async::Completion<StoreUser> Login() override;
  async::Completion<> Logout() override;
  void StartPlayCheck(const std::string& game_id, PlayCheckFn callback) override;
  void CheckPlayTime(const std::string& user_id) override;
  void ExitPlayCheck() override;
  void SetUser(const std::string& user_id) override;
  void SetName(const std::string& name) override;
  void SetLevel(int level) override;
  void Track(const std::string& event, const std::string& json_properties) override;
  void SetDynamicProperties(std::function<std::map<std::string, std::string>()> provider) override;
  void ClearUser() override;
  async::Completion<> UpdateStatistics(const std::string& user_id,
                                       const std::map<std::string, double>& values) override;
  async::Completion<std::vector<RankEntry>> Around(const std::string& board, const std::string& user_id,
                                                   int limit) override;
  async::Completion<std::vector<RankEntry>> Top(const std::string& board, int skip, int limit) override;
  void ShowCommunityEntry(bool shown) override;

  bool CommunityEntryShown() const { return community_shown_; }
  // Puts another player on a board (for tests and a livelier local board).
  void AddEntry(const std::string& board, const StoreUser& user, double value);

 private:
  struct Score {
    std::string nickname;
    double value = 0;
  };
  using Board = std::map<std::string, Score>;  // by object id
  StoreUser Account() const;
  std::vector<RankEntry> Ranked(const std::string& board) const;
  void LoadBoards();
  void SaveBoards() const;
  // Runs `fn` on the next frame unless this store is gone.
  void Later(std::function<void()> fn);

  std::filesystem::path file_;
  std::map<std::string, Board> boards_;
  std::optional<bool> signed_in_;  // unset: as the script says
  bool started_ = false;
  bool community_shown_ = true;
  PlayCheckFn play_check_;
  std::string analytics_user_;
  std::function<std::map<std::string, std::string>()> dynamic_properties_;
  Scope scope_;
};

}  // namespace kestrune::store
