#pragma once
// A scroll view: its `content` child moves inside the node's rectangle (the viewport, which
// clips it) by dragging, with inertia after release, and by the wheel. The content never
// leaves the viewport uncovered: it stops at its edges. A press that starts on a button in the
// content and then drags scrolls instead of tapping.
#include "platform/async/signal.h"
#include "platform/scene/node.h"
#include "platform/widgets/input/targets.h"
#include "platform/widgets/node_link.h"

namespace kestrune::widgets {

class ScrollView : public scene::Component, public DragTarget {
 public:
  Signal<> on_scroll;
  NodeLink content;
  scene::Node* Content() const { return content.Get(node()); }
  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  float deceleration = 0.135f;  // velocity kept after one second
  float wheel_step = 80;        // canvas units a notch

  // How far the content has moved from its start (top or left edge shown), in its own units.
  float offset() const;
  float max_offset() const;
  void SetOffset(float offset);
  glm::vec2 velocity() const { return velocity_; }
  void Stop() { velocity_ = glm::vec2(0); }
  bool dragging() const { return dragging_; }

  // Moves the content by its velocity; called every frame (Update) and by tests.
  void Advance(float dt);

  bool CanDrag() const override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnWheel(float notches) override;

 protected:
  void Update(float dt) override { Advance(dt); }

 private:
  int Axis() const { return vertical ? 1 : 0; }
  // Content position along the axis and the range it may take.
  float Position() const;
  void SetPosition(float p);
  void Range(float& lo, float& hi) const;
  float Scale() const;

  bool dragging_ = false;
  float drag_start_ = 0;
  float last_position_ = 0;
  glm::vec2 velocity_{0};
};

}  // namespace kestrune::widgets
