#pragma once
// The store implementation: login with the store account and the play-time (anti-addiction)
// check, analytics and leaderboards, over the store service. Results go out as UI_Login,
// UI_LogOut and Sdk_GetStatisticsOk; analytics and leaderboard values come in as
// Sdk_TrackEvent and Sdk_UpdateStatistics.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/scope.h"
#include "platform/store/store.h"
#include "services/sdk/reward_ads.h"
#include "services/sdk/sdk_base.h"
#include "services/sdk/sdk_settings.h"
#include "services/sdk/sdk_types.h"

namespace kestrune {

class StoreSdk : public SdkBase {
 public:
  StoreSdk(SdkManager& manager, store::Store& store, adverts::Adverts& adverts, SdkPrompts& prompts,
           const SdkSettings& settings);

  void Init() override;
  void InitAD() override;
  void Login() override;
  void LoginOut() override;
  void LeaveGame() override;
  void GetStatistics(bool isnew) override;

  void AntiAddictionCallback(int code, const std::string& extra);

  const std::optional<store::StoreUser>& currentUser() const { return currentUser_; }
  bool bAntiAddictionUIKit = false;
  Example* RewardAds() const { return example_.get(); }

 private:
  struct Board {
    std::vector<std::unique_ptr<RankItemInfo>> list;
    std::unique_ptr<RankItemInfo> own;
  };

  Task<> LoginTask();
  Task<> LoginOutTask();
  Task<> StatisticsTask(bool isnew);
  Task<> ReadBoard(std::string name, Board& board);
  void TakeUser(const store::StoreUser& user);
  void RaiseStatistics();

  void OnRoleLevelUpgrade();
  void OnTrackEvent(std::string name, std::string properties);
  void OnGameStart();
  void OnUpdateStatistics(std::string name, double value);

  SdkManager& manager_;
  store::Store& store_;
  adverts::Adverts& adverts_;
  SdkPrompts& prompts_;
  const SdkSettings& settings_;
  std::optional<store::StoreUser> currentUser_;
  Board power_, infinite_;
  std::unique_ptr<Example> example_;
  Scope scope_;
};

}  // namespace kestrune
