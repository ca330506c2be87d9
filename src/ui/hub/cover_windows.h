#pragma once
// Three small windows that cover the screen while the game is busy or paused. The loading
// window hides a change to a battle scene behind a progress bar; the mask blocks every tap
// between a tap and what it opens, fading to black at the hand-over from the title or showing
// a spinner when a wait drags on; the play window is the pause overlay of a battle. None has a
// close button: each goes on its own condition or when what follows closes it.
#include <any>
#include <string_view>

#include "core/ui/ui_base.h"
#include "services/sdk/sdk_types.h"

namespace kestrune::widgets {
class Image;
class Label;
class Slider;
}  // namespace kestrune::widgets

namespace kestrune {

class LoadingWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Loading/LoadingWin";
  LoadingWin() : UIBase(kAsset, eUIGroup::Loading) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void SetLoadingProgress(float progress);

  widgets::Slider* loadingSlider = nullptr;
};

class MaskWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Message/MaskWin";
  // Modes of the open argument: a black fade, an advert's wait and a short wait.
  static constexpr int kFadeToBlack = 1, kAdvertWait = 2, kShortWait = 3;
  static constexpr int64_t kAdvertRevealMs = 3000, kShortRevealMs = 200, kCloseMs = 10000;

  MaskWin() : UIBase(kAsset, eUIGroup::Mask) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;

  void OnAdResult(eAdIndex index, eAdResultType result, int32_t param1, int32_t param2);
  void OnAdLoadResult(int32_t code, std::string message);

  widgets::Image* ImageMask = nullptr;
  scene::NodeRef WaittingRoot;
  widgets::Label* WaittingText = nullptr;
  scene::NodeRef WaittingImg;
  int32_t TimerID = 0;       // reveals the spinner; -1 once fired or cancelled
  int32_t CloseTimerID = 0;  // closes the mask; -1 once fired or cancelled

 private:
  void StartTimers(int64_t reveal_ms);
  void ShowWaiting();
  void CloseByTimer();
};

class PlayWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Play/PlayWin";
  PlayWin() : UIBase(kAsset, eUIGroup::Mask) {}
  void AddListener() override;
  void OnBtnPlay();
};

}  // namespace kestrune
