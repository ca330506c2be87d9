/*
 * Runs the loading bar, the tap mask and the battle's play overlay as windows driven by events.
 * The mask's open argument picks its course: a fade to black, or two timers, of which the first
 * reveals the spinner and the second closes the window. An event with an advert's show or load
 * result closes the mask earlier. MaskWin::RemoveListener cancels whichever timer is still
 * pending, while the fade and the spin are tied to the window's scope.
 */
#include "ui/hub/cover_windows.h"

#include <glm/gtc/quaternion.hpp>

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/timer/timer_component.h"
#include "core/ui/message_box.h"
#include "core/ui/ui_group.h"
#include "platform/tween/builders.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text/label.h"
#include "ui/hub/nodes.h"

namespace kestrune {
namespace {

constexpr float kBlackFade = 0.5f;
constexpr float kSpinSeconds = 4.0f;

// An open argument that is missing or not an int gives 0, which matches no mode: the mask then
// stays clear and starts no timer.
int MaskMode(const std::any& user_data) {
  if (auto* mode = std::any_cast<int>(&user_data)) return *mode;
  return 0;
}

}  // namespace

// --- loading ---

void LoadingWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  loadingSlider = hub::Find<widgets::Slider>(node(), "Slider");
  SetLoadingProgress(0);
}

void LoadingWin::AddListener() {
  UIBase::AddListener();
  Listen(EventDefine::Loading, &LoadingWin::SetLoadingProgress);
}

void LoadingWin::SetLoadingProgress(float progress) {
  if (loadingSlider) loadingSlider->SetValue(progress);
}

// --- mask ---

void MaskWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  // 0 means no timer was started; RemoveListener cancels only ids above 0.
  TimerID = 0;
  CloseTimerID = 0;
  scene::Node* root = node();
  ImageMask = hub::Find<widgets::Image>(root, "ImageMask");
  WaittingRoot = hub::FindNode(root, "WaittingRoot");
  WaittingText = hub::Find<widgets::Label>(root, "WaittingText");
  WaittingImg = hub::FindNode(root, "WaittingImg");
  hub::SetActive(WaittingRoot.get(), false);
  if (WaittingText) WaittingText->SetText("");
  if (ImageMask) ImageMask->color = GameDef::BlackAlphaZero;

  switch (MaskMode(user_data)) {
    case kFadeToBlack:
      // No timer runs for the fade, so the black stays until something closes the window, as
      // BattlefieldWin::OnInit does.
      if (ImageMask)
        tween::Tint(*ImageMask, glm::vec4(0, 0, 0, 1), kBlackFade)
            .SetEase(tween::Ease::Linear)
            .SetOwner(scope());
      break;
    case kAdvertWait:
      if (WaittingText) WaittingText->SetText("广告加载中...");
      StartTimers(kAdvertRevealMs);
      break;
    case kShortWait:
      StartTimers(kShortRevealMs);
      break;
    default:
      break;
  }
}

// Both delays count from the opening: an advert's wait shows the spinner after 3000 ms and closes
// at 10000 ms, so the spinner is up for about 7 seconds.
void MaskWin::StartTimers(int64_t reveal_ms) {
  TimerID = GameApp::Timer().AddOnceTimer(scope(), reveal_ms, [this] { ShowWaiting(); });
  CloseTimerID = GameApp::Timer().AddOnceTimer(scope(), kCloseMs, [this] { CloseByTimer(); });
}

void MaskWin::ShowWaiting() {
  TimerID = -1;
  if (ImageMask) ImageMask->color = GameDef::BlackAlpha;
  hub::SetActive(WaittingRoot.get(), true);
  if (!WaittingImg) return;
  // The animation captures its own node reference, not the window, and checks it on each step.
  scene::NodeRef spinner = WaittingImg;
  spinner->rotation = glm::quat(1, 0, 0, 0);
  // A full turn in 4 seconds, 90 degrees a second; linear easing and a restart at 0, the same
  // angle as -360, keep the spin even.
  tween::Value(0, -360, kSpinSeconds,
               [spinner](float deg) {
                 if (spinner) spinner->rotation = glm::angleAxis(glm::radians(deg), glm::vec3(0, 0, 1));
               })
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1, tween::LoopType::Restart)
      .SetOwner(scope());
}

void MaskWin::CloseByTimer() {
  CloseTimerID = -1;
  DoClose();
}

void MaskWin::AddListener() {
  UIBase::AddListener();
  Listen(EventDefine::Sdk_StoreShow_Result, &MaskWin::OnAdResult);
  Listen(EventDefine::Sdk_StoreLoad_Result, &MaskWin::OnAdLoadResult);
}

void MaskWin::RemoveListener() {
  // The timers and the animations belong to the window's scope and end with it.
  if (TimerID > 0) GameApp::Timer().CancelTimer(TimerID);
  if (CloseTimerID > 0) GameApp::Timer().CancelTimer(CloseTimerID);
  TimerID = -1;
  CloseTimerID = -1;
  UIBase::RemoveListener();
}

void MaskWin::OnAdResult(eAdIndex, eAdResultType result, int32_t, int32_t) {
  // Only a skip or an error gets a tip; other results just close the mask.
  if (result == eAdResultType::SkippedVideo) MessageBox::Instance().ShowTip("选择跳过激励视频！");
  if (result == eAdResultType::VideoError) MessageBox::Instance().ShowTip("播放激励视频异常！");
  DoClose();
}

void MaskWin::OnAdLoadResult(int32_t, std::string) {
  MessageBox::Instance().ShowTip("加载激励视频异常！");
  DoClose();
}

// --- play ---

void PlayWin::AddListener() {
  UIBase::AddListener();
  OnClick("ButPlay", [this] { OnBtnPlay(); });
}

void PlayWin::OnBtnPlay() {
  EventMgr::Dispatch(EventDefine::UI_BtnPlay);
  DoClose();
}

}  // namespace kestrune
