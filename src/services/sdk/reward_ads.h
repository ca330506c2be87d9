#pragma once
// Rewarded video. A button raises Sdk_StoreAd_Show(which reward, parameter) and hears
// Sdk_StoreShow_Result(which reward, outcome, parameter, 0 or 1): this glue starts the
// advertising service, loads and shows a video, and turns its callbacks into results,
// analytics and tips. Players with the ad-free privilege get the reward without a video.
// One request is served at a time; a new one takes over the fields of the last.
#include <memory>
#include <string>
#include <thread>

#include "platform/adverts/adverts.h"
#include "platform/async/scope.h"
#include "services/sdk/sdk_settings.h"
#include "services/sdk/sdk_types.h"

namespace kestrune {

class SdkManager;

class Example {
 public:
  Example(adverts::Adverts& adverts, SdkPrompts& prompts, const SdkSettings& settings,
          const SdkManager& manager);

  // Starts the service and listens for requests.
  void Init();
  void OnAdShow(eAdIndex adindex, int32_t param1);
  // Loads a video ahead of a request.
  void LoadMediationRewardAd();

  std::shared_ptr<adverts::Video> rewardAd;
  eAdIndex m_AdIdex = eAdIndex::None;  // None once the request's reward is decided
  int32_t m_Param1 = 0;
  int32_t m_Param2 = 0;     // 0 while the request ended before a video was asked for
  bool IsAdInit = false;    // the service's start-up has answered
  bool IsAdInitOk = false;  // and it started
  bool IsShow = false;      // a show waits for the loading video
  bool IsLoading = false;

 private:
  void SdkInitCallback(bool success, const std::string& message);
  void ShowReward();
  void LoadReward(bool mediated = true);
  // Raises the result of the request being served.
  void Raise(eAdResultType result);
  void Track(std::string_view event, int32_t state);
  void Failed(std::string_view tip);
  // Logs the callback; true when it runs on the main thread and may act.
  bool OnMain(std::string_view callback) const;

  void OnLoadError(int code, const std::string& message);
  void OnCached();
  void OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo);
  void OnVideoSkip();
  void OnVideoError();
  void OnAdClose();

  adverts::Adverts& adverts_;
  SdkPrompts& prompts_;
  const SdkSettings& settings_;
  const SdkManager& manager_;
  std::thread::id main_thread_;
  std::shared_ptr<adverts::Video> loaded_;
  Scope scope_;
};

}  // namespace kestrune
