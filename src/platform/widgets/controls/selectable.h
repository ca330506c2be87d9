#pragma once
// The base of every control: interactable or disabled, and the look of its states. A control
// reacts only while it is interactable, shown and under interactable canvas groups; a disabled
// one still takes the tap (nothing under it gets it). The look tints the target image and,
// where given, swaps its sprite for pressed and disabled.
#include <string>

#include "platform/scene/node.h"
#include "platform/widgets/input/targets.h"
#include "platform/widgets/node_link.h"

namespace kestrune::widgets {

class Image;

struct StateLook {
  glm::vec4 normal{1};
  glm::vec4 pressed{0.8f, 0.8f, 0.8f, 1};
  glm::vec4 disabled{0.5f, 0.5f, 0.5f, 1};
  std::string normal_sprite, pressed_sprite, disabled_sprite;  // empty: keep the sprite shown
};

class Selectable : public scene::Component, public PressTarget {
 public:
  StateLook look;
  // The image the look applies to; the one on this node when not set.
  NodeLink target;

  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool pressed() const { return pressed_; }

  bool CanReact() const override;
  void OnPress(const PointerEvent& e) override;
  void OnPressMove(const PointerEvent& e, bool inside) override;
  void OnRelease(const PointerEvent& e, bool inside) override;
  void OnCancel() override;

 protected:
  void OnEnable() override { ApplyLook(); }
  // A tap: pressed and released over the control while it could react.
  virtual void OnTap() {}
  void ApplyLook();

 private:
  Image* TargetImage() const;
  bool interactable_ = true;
  bool pressed_ = false;
  bool held_inside_ = false;
  bool swapped_ = false;  // showing the pressed or disabled sprite
  std::string resting_sprite_;
};

}  // namespace kestrune::widgets
