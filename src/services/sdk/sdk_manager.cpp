/*
 * Holds one store implementation and passes the game's store calls on to it. Until Init has built
 * a StoreSdk there is nothing behind the forwards and they do nothing. NoneSdk's login needs no
 * service: it sets a fixed object id and reports success straight away.
 */
#include "services/sdk/sdk_manager.h"

#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "services/sdk/store_sdk.h"

namespace kestrune {

void NoneSdk::Login() {
  manager_.ObjectId = "NoneSdkId";
  log::Info("NoneSdk login");
  EventMgr::Dispatch(EventDefine::UI_Login, true, 0, "0");
}

SdkManager::SdkManager(store::Store& store, adverts::Adverts& adverts, SdkPrompts& prompts,
                       SdkSettings settings)
    : store_(store), adverts_(adverts), prompts_(prompts), settings_(std::move(settings)) {}

SdkManager::~SdkManager() = default;

void SdkManager::Init() {
  sdkType = eSdkType::Store;
  // Assigning alone would build the new StoreSdk before destroying the old; resetting first keeps
  // two from existing together.
  m_Sdk.reset();
  m_Sdk = std::make_unique<StoreSdk>(*this, store_, adverts_, prompts_, settings_);
  m_Sdk->Init();
}

void SdkManager::InitAD() {
  if (m_Sdk) m_Sdk->InitAD();
}
void SdkManager::Login() {
  if (m_Sdk) m_Sdk->Login();
}
void SdkManager::LoginOut() {
  if (m_Sdk) m_Sdk->LoginOut();
}
void SdkManager::LeaveGame() {
  if (m_Sdk) m_Sdk->LeaveGame();
}
void SdkManager::SaveCloud() {
  if (m_Sdk) m_Sdk->SaveCloud();
}
void SdkManager::LoadCloud() {
  if (m_Sdk) m_Sdk->LoadCloud();
}
void SdkManager::GetStatistics(bool isnew) {
  if (m_Sdk) m_Sdk->GetStatistics(isnew);
}

}  // namespace kestrune
