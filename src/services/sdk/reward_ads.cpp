/*
 * Takes a request for a reward video from the event bus, plays the video and reports the outcome
 * as Sdk_StoreShow_Result. OnAdShow stores the request in m_AdIdex, m_Param1 and m_Param2, and
 * Raise and Track read those members later, when the advert callbacks arrive. If no video is
 * ready, IsShow remembers the request while LoadReward runs, and OnCached then calls ShowReward
 * again. Init must come first, as it records the thread that OnMain compares against.
 */
#include "services/sdk/reward_ads.h"

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "services/player_view.h"
#include "services/sdk/sdk_manager.h"

namespace kestrune {
namespace {
constexpr const char* kInitFailed = "广告组件初始化失败！";
constexpr const char* kShowFailed = "显示广告失败！";
constexpr int kAdvertMask = 2;
}  // namespace

Example::Example(adverts::Adverts& adverts, SdkPrompts& prompts, const SdkSettings& settings,
                 const SdkManager& manager)
    : adverts_(adverts), prompts_(prompts), settings_(settings), manager_(manager) {}

void Example::Init() {
  IsAdInit = false;
  IsAdInitOk = false;
  main_thread_ = std::this_thread::get_id();
  // The flags and the thread id are set first, so an answer given during Start is not overwritten.
  adverts_.Start({settings_.ad_app_id, "Kestrune", true},
                 scope_.Bind([this](bool ok, const std::string& message) { SdkInitCallback(ok, message); }));
  Listen(scope_, EventDefine::Sdk_StoreAd_Show, this, &Example::OnAdShow);
  Listen(scope_, EventDefine::Sdk_StoreAd_Load, this, &Example::LoadMediationRewardAd);
}

// A failed start is remembered, so requests say so instead of waiting for a video forever.
void Example::SdkInitCallback(bool success, const std::string& message) {
  log::Info("adverts start-up: {} {} ready {}", success, message, adverts_.Ready());
  IsAdInit = true;
  IsAdInitOk = success;
}

// m_Param2 is 0 in a result that fails here and 1 once the request is granted or goes on to a
// video.
void Example::OnAdShow(eAdIndex adindex, int32_t param1) {
  m_Param1 = param1;
  m_Param2 = 0;
  m_AdIdex = adindex;
  if (!IsAdInit) return Failed(kInitFailed);
  // Tested before IsAdInitOk, so an exempt player gets the reward without a video even when the
  // start-up failed.
  if (services::Player().IsExemptAds()) {
    m_Param2 = 1;
    return Raise(eAdResultType::RewardVerify);
  }
  if (!IsAdInitOk) return Failed(kInitFailed);
  m_Param2 = 1;
  prompts_.OpenMask(kAdvertMask);
  Track(GameDef::TrackEvent_Ad, 0);
  ShowReward();
}

void Example::Failed(std::string_view tip) {
  prompts_.ShowTip(std::string(tip));
  Raise(eAdResultType::VideoError);
}

void Example::LoadMediationRewardAd() { LoadReward(true); }

void Example::ShowReward() {
  log::Info("ShowReward-------------------");
  if (!rewardAd) {
    // A load already running is not started twice; its OnCached sees IsShow and shows the video.
    IsShow = true;
    if (!IsLoading) LoadReward(true);
    return;
  }
  adverts::ShowListener listener;
  // This one and the next only log; results come from the reward, skip, error and close callbacks.
  listener.on_show = scope_.Bind([this] { OnMain("OnAdShow"); });
  listener.on_complete = scope_.Bind([this] { OnMain("OnVideoComplete"); });
  listener.on_reward = scope_.Bind(
      [this](bool valid, int type, const std::string& extra) { OnRewardArrived(valid, type, extra); });
  listener.on_skip = scope_.Bind([this] { OnVideoSkip(); });
  listener.on_error = scope_.Bind([this] { OnVideoError(); });
  listener.on_close = scope_.Bind([this] { OnAdClose(); });
  rewardAd->Show(std::move(listener));
}

void Example::LoadReward(bool mediated) {
  log::Info("LoadReward------");
  rewardAd.reset();
  IsLoading = true;
  adverts::AdSlot slot{settings_.ad_placement_id, manager_.ObjectId, "银币", 777, true};
  adverts::LoadListener listener;
  listener.on_error =
      scope_.Bind([this](int code, const std::string& message) { OnLoadError(code, message); });
  listener.on_loaded = scope_.Bind([this] { OnMain("OnRewardVideoAdLoad"); });
  listener.on_cached = scope_.Bind([this] { OnCached(); });
  // The video waits in loaded_ until OnCached moves it to rewardAd, so ShowReward does not play
  // one that is still being cached.
  adverts_.Load(slot, std::move(listener),
                scope_.Bind([this](std::shared_ptr<adverts::Video> video) { loaded_ = std::move(video); }));
}

void Example::OnLoadError(int code, const std::string& message) {
  if (!OnMain("OnError")) return;
  log::Warn("advert load failed: {} {}", code, message);
  prompts_.CloseMask();
  // Lets the next request start a new load.
  IsLoading = false;
  Raise(eAdResultType::VideoError);
  Track(GameDef::TrackEvent_Ad_Error, -1);
  prompts_.ShowTip(kShowFailed);
}

void Example::OnCached() {
  if (!OnMain("OnRewardVideoCached")) return;
  prompts_.CloseMask();
  IsLoading = false;
  rewardAd = std::move(loaded_);
  if (IsShow) {
    // Cleared before the call, because ShowReward sets it again when there is still no video.
    IsShow = false;
    ShowReward();
  }
}

// A reward is granted once a request, and only when the service vouches for it.
void Example::OnRewardArrived(bool isRewardValid, int rewardType, const std::string& extraInfo) {
  std::string line =
      fmt::format("OnRewardArrived valid {} type {} extra {}", isRewardValid, rewardType, extraInfo);
  if (!OnMain(line)) return;
  // A negative index means no request waits for a reward, so the answer is dropped without a
  // result.
  if (static_cast<int>(m_AdIdex) < 0) {
    log::Warn("OnRewardArrived {}", line);
    return;
  }
  if (isRewardValid) {
    Raise(eAdResultType::RewardVerify);
    Track(GameDef::TrackEvent_Ad_OK, 1);
  } else {
    log::Warn("advert reward rejected by the service: {}", line);
    Raise(eAdResultType::VideoError);
    Track(GameDef::TrackEvent_Ad_Error, -1);
  }
  // Comes last, since Raise and Track above both read m_AdIdex.
  m_AdIdex = eAdIndex::None;
}

void Example::OnVideoSkip() {
  if (!OnMain("OnVideoSkip")) return;
  Raise(eAdResultType::SkippedVideo);
  Track(GameDef::TrackEvent_Ad_Skip, -1);
}

void Example::OnVideoError() {
  if (!OnMain("OnVideoError")) return;
  Raise(eAdResultType::VideoError);
  Track(GameDef::TrackEvent_Ad_Error, -1);
  prompts_.ShowTip(kShowFailed);
}

void Example::OnAdClose() {
  if (!OnMain("OnAdClose")) return;
  Raise(eAdResultType::AdClose);
  IsShow = false;
  // The next ShowReward then finds no video and loads a new one.
  rewardAd.reset();
}

void Example::Raise(eAdResultType result) {
  EventMgr::Dispatch(EventDefine::Sdk_StoreShow_Result, m_AdIdex, result, m_Param1, m_Param2);
}

// Callers pass state 0 for a request, 1 for a granted reward and -1 for a skip or failure.
void Example::Track(std::string_view event, int32_t state) {
  EventMgr::Dispatch(EventDefine::Sdk_TrackEvent, std::string(event),
                     GameDef::GetAdInfo(static_cast<int32_t>(m_AdIdex), state));
}

// Logs the callback and tells whether it came on Init's thread; handlers that test the answer
// leave the state untouched on other threads.
bool Example::OnMain(std::string_view callback) const {
  bool main = std::this_thread::get_id() == main_thread_;
  log::Debug("{} main thread {}", callback, main);
  return main;
}

}  // namespace kestrune
