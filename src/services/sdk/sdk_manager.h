#pragma once
// The player's identity at the store and the store implementation in use. Everything else
// reaches the store through events (logins, analytics, leaderboards) or these forwards. The
// object id names the player's archive folder; it is "noneid" until a login.
#include <memory>
#include <string>

#include "platform/adverts/adverts.h"
#include "platform/store/store.h"
#include "services/sdk/sdk_base.h"
#include "services/sdk/sdk_settings.h"
#include "services/sdk/sdk_types.h"

namespace kestrune {

class SdkManager {
 public:
  // The services and prompts must outlive the manager.
  SdkManager(store::Store& store, adverts::Adverts& adverts, SdkPrompts& prompts, SdkSettings settings = {});
  ~SdkManager();

  eSdkType sdkType = eSdkType::None;
  std::string ObjectId = "noneid";
  std::string NickName;

  // Starts a fresh store implementation (the previous one, if any, lets go of everything).
  void Init();
  void InitAD();
  void Login();
  void LoginOut();
  void LeaveGame();
  void SaveCloud();
  void LoadCloud();
  void GetStatistics(bool isnew);

  SdkBase* Sdk() const { return m_Sdk.get(); }

 private:
  store::Store& store_;
  adverts::Adverts& adverts_;
  SdkPrompts& prompts_;
  SdkSettings settings_;
  std::unique_ptr<SdkBase> m_Sdk;
};

}  // namespace kestrune
