#pragma once
// The interface of the screen: its root nodes (one a window group), tap routing and drawing.
// Input arrives in canvas units from the bottom left. A press goes to the top-most tap target
// under the pointer and from there to the nearest control that takes presses; releasing over
// it taps it. Once the pointer has moved far enough, a press under a scroll view turns into a
// drag of the scroll view and taps nothing. Typed text and keys go to the focused field.
#include <vector>

#include "platform/host/input.h"
#include "platform/render/ui_draw.h"
#include "platform/scene/node.h"
#include "platform/widgets/input/targets.h"

namespace kestrune::widgets {

class TextEngine;

class Interface {
 public:
  // Canvas units the pointer may move before a press becomes a drag.
  static constexpr float kDragThreshold = 20;

  void AddRoot(scene::Node* root);
  void RemoveRoot(scene::Node* root);
  std::vector<scene::Node*> Roots() const;

  // The host's events of a frame, in order: the first pointer, keys, text and the wheel
  // (which goes to the scroll view under the pointer).
  void Handle(const host::InputEvent& e);
  void Handle(const host::Input& input) {
    for (auto& e : input.Events()) Handle(e);
  }

  void PointerDown(glm::vec2 p);
  void PointerMove(glm::vec2 p);
  void PointerUp(glm::vec2 p);
  // Ends a press without a tap (the window lost focus mid-press).
  void Cancel();
  void Wheel(glm::vec2 p, float notches);
  void Text(std::string_view utf8);
  void KeyDown(Key key);

  // The node whose graphic takes a tap at this point, or null: what a tap would hit.
  scene::Node* HitTest(glm::vec2 p) const;
  scene::Node* focused() const { return focus_.get(); }
  void Focus(scene::Node* node);

  void Draw(TextEngine* text, render::UiDrawList& list) const;

 private:
  void Blur();

  std::vector<scene::NodeRef> roots_;
  bool down_ = false;
  PointerEvent press_;
  scene::NodeRef press_node_;  // holds press_target_
  PressTarget* press_target_ = nullptr;
  scene::NodeRef drag_node_;
  DragTarget* drag_target_ = nullptr;
  bool dragging_ = false;
  scene::NodeRef focus_;
  glm::vec2 pointer_{0};
};

}  // namespace kestrune::widgets
