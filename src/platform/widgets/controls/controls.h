#pragma once
// Buttons, toggles and their groups, and sliders. Listeners run from a snapshot, so a listener
// may close the window or disconnect others without upsetting the rest.
#include <string>

#include "platform/async/signal.h"
#include "platform/tween/targets.h"
#include "platform/widgets/controls/selectable.h"

namespace kestrune::widgets {

class Button : public Selectable {
 public:
  Signal<> on_click;
  // Clicks from code (the script driver, the tutorial) as a tap would.
  void Click() {
    if (CanReact()) on_click.Emit();
  }

 protected:
  void OnTap() override { on_click.Emit(); }
};

class ToggleGroup;

// On or off. on_change fires only when the state changes, whether by a tap or from code. The
// node in `mark` (a tick, a lit handle) is shown while on; the node in `knob` sits right of its
// parent's centre while on and as far left while off.
class Toggle : public Selectable {
 public:
  Signal<bool> on_change;
  NodeLink mark, knob;
  // Join the nearest toggle group among the ancestors.
  bool in_parent_group = false;

  bool is_on() const { return on_; }
  void SetOn(bool on);
  void SetOnSilently(bool on);
  void SetGroup(ToggleGroup* group) { group_ = group; }
  ToggleGroup* group() const;

 protected:
  void OnEnable() override;
  void OnTap() override;

 private:
  friend class ToggleGroup;
  void ShowMark();
  bool on_ = false;
  ToggleGroup* group_ = nullptr;
};

// At most one of its toggles is on; with allow_all_off a tap on the one that is on turns it
// off, so the group may be all off. Its toggles live under its node.
class ToggleGroup : public scene::Component {
 public:
  bool allow_all_off = false;
  Toggle* OnToggle() const;
  void SetAllOff();

 private:
  friend class Toggle;
  void TurnOthersOff(Toggle& on);
};

// A value between min and max set by pressing and dragging along its width. `fill` (a child
// whose right anchor follows the value) and `handle` (a child centred on the value) show it.
class Slider : public Selectable, public tween::FillTarget {
 public:
  Signal<float> on_change;
  float min = 0, max = 1;
  bool whole_numbers = false;
  NodeLink fill, handle;

  float value() const { return value_; }
  float normalized() const { return max > min ? (value_ - min) / (max - min) : 0; }
  void SetValue(float v);
  void SetValueSilently(float v);

  float TweenFill() const override { return value_; }
  void SetTweenFill(float v) override { SetValue(v); }

  bool YieldsToDrag() const override { return false; }
  void OnPress(const PointerEvent& e) override;
  void OnPressMove(const PointerEvent& e, bool inside) override;

 protected:
  void OnEnable() override;

 private:
  float Clamp(float v) const;
  void FromPointer(glm::vec2 p);
  void Show();
  float value_ = 0;
};

}  // namespace kestrune::widgets
