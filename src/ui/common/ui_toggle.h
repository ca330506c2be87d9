#pragma once
// The on/off switch of the settings window over a node of its layout: a click sound on each
// change, the switch lit or dimmed and its knob at the matching end, and the owner's callback.
#include <functional>

#include "platform/async/signal.h"
#include "platform/scene/node.h"

namespace kestrune::widgets {
class Image;
class Toggle;
}  // namespace kestrune::widgets

namespace kestrune {

class UI_Toggle {
 public:
  using CallBackFn = std::function<void(bool isOn)>;
  static constexpr float kHandleX = 37, kHandleY = -5.6f;

  // `ison` is not applied: the switch keeps its state until SetValue.
  UI_Toggle(scene::Node* trans, bool ison, CallBackFn cb);
  UI_Toggle(const UI_Toggle&) = delete;
  UI_Toggle& operator=(const UI_Toggle&) = delete;

  void OnValueChanged(bool isOn);
  void ChangedFun(bool isOn);
  // Sets the state; the callback always runs once more with the value, after the change's own.
  void SetValue(bool isOn);
  void Show(bool bshow);
  void Destroy() { RemoveListener(); }
  void RemoveListener();

  // The sound of a change; plays the game's click unless a test replaces it.
  static inline std::function<void()> PlayClick;

 private:
  scene::NodeRef _transform;
  widgets::Toggle* m_Toggle = nullptr;
  widgets::Image* m_ImgToggle = nullptr;
  scene::Node* m_Handle = nullptr;
  CallBackFn CallBack;
  Connection changed_;
};

}  // namespace kestrune
