#pragma once
// The base of every window. A window names its template, group and fade through the base's
// constructor; the window frame (UIExtension) registers it, the window component loads its template and
// then calls OnInit and AddListener. What AddListener subscribes through the helpers of
// ListenerOwner belongs to the window's scope and goes when the window closes. A window object
// is used for one opening only.
#include <any>
#include <functional>
#include <string>
#include <string_view>

#include "core/ui/listener_owner.h"
#include "core/ui/ui_group.h"
#include "platform/async/task.h"
#include "platform/framework/forms.h"

namespace kestrune::widgets {
class CanvasGroup;
class Button;
class Slider;
}  // namespace kestrune::widgets

namespace kestrune {

class UIBase : public framework::FormLogic, public ListenerOwner {
 public:
  std::string uiFormAssetName;
  std::string uiGroupName;
  widgets::CanvasGroup* CanvasGroup = nullptr;
  float FadeIn = 0;
  int SerialId = 0;

  // Brings the form to the top of its group, takes its canvas group and starts the fade-in.
  void OnInit(const std::any& user_data) override;
  // Runs AddListener (once, right after OnInit), then shows the window. Windows that
  // override it call the base first.
  void OnOpen(const std::any& user_data) override;
  // Subscribes DoLocalization to LanguageChange; windows subscribe their buttons and events
  // here, calling the base first.
  virtual void AddListener();
  // Stops the fade where it is, then RemoveListener while the window is available.
  void OnClose(bool shutdown, const std::any& user_data) override;
  // Undoes by hand what AddListener did not bind to the scope; calls the base.
  virtual void RemoveListener();
  // Called just before the frame closes the window (to save, to raise change events).
  virtual void BeforeClose() {}
  virtual void DoLocalization() {}

  void Close(std::any user_data);
  void DoClose() { Close({}); }

  // White when enabled, the disabled grey otherwise; the label "Text (TMP)" below follows.
  static void SetButtonEnable(widgets::Button& button, bool enable);

 protected:
  // The fade of the dialogs that pop up over a window.
  static constexpr float kDialogFadeIn = 0.2f;

  UIBase() = default;
  // The window shows the template `asset` in `group` and fades in over `fadeIn` seconds.
  UIBase(std::string_view asset, eUIGroup group, float fadeIn = 0)
      : uiFormAssetName(asset), uiGroupName(UIGroupName(group)), FadeIn(fadeIn) {}

  scene::Node* ListenRoot() const override { return node(); }

 private:
  friend class UIExtension;
  bool listening_ = false;
};

// Moves a value to `target` over `duration` seconds of game time, a step at the end of each
// frame, and sets `target` exactly at the end. Run it in an owner's scope.
Task<> SmoothTo(std::function<float()> get, std::function<void(float)> set, float target, float duration);
Task<> FadeToAlpha(widgets::CanvasGroup& group, float alpha, float duration);
Task<> SmoothValue(widgets::Slider& slider, float value, float duration);

}  // namespace kestrune
