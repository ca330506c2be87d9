#include "platform/widgets/scroll/scroll_view.h"

#include <cmath>

#include "platform/widgets/rect.h"

namespace kestrune::widgets {

float ScrollView::Position() const { return Content() ? Content()->position[Axis()] : 0; }

void ScrollView::SetPosition(float p) {
  scene::Node* c = Content();
  if (!c) return;
  float lo, hi;
  Range(lo, hi);
  p = std::clamp(p, lo, hi);
  if (p == c->position[Axis()]) return;
  c->position[Axis()] = p;
  on_scroll.Emit();
}

// The positions that keep the viewport covered: the content's far edge may not come inside
// the viewport, and when the content is smaller it stays at its start.
void ScrollView::Range(float& lo, float& hi) const {
  lo = hi = 0;
  scene::Node* content = Content();
  if (!content) return;
  int a = Axis();
  Frame view = FrameOf(node());
  Frame c = ChildFrame(view, *content);
  float pos = content->position[a];
  // Where the content would sit at position 0.
  float cmin = c.box.min[a] - pos, cmax = c.box.max[a] - pos;
  float vmin = view.box.min[a], vmax = view.box.max[a];
  if (a == 1) {
    // Vertical: the top edges meet at the start; moving up shows more.
    float start = vmax - cmax;
    float end = vmin - cmin;
    lo = start;
    hi = std::max(start, end);
  } else {
    float start = vmin - cmin;
    float end = vmax - cmax;
    hi = start;
    lo = std::min(start, end);
  }
}

float ScrollView::offset() const {
  float lo, hi;
  Range(lo, hi);
  return vertical ? Position() - lo : hi - Position();
}

float ScrollView::max_offset() const {
  float lo, hi;
  Range(lo, hi);
  return hi - lo;
}

void ScrollView::SetOffset(float o) {
  float lo, hi;
  Range(lo, hi);
  SetPosition(vertical ? lo + o : hi - o);
}

float ScrollView::Scale() const {
  float s = FrameOf(node()).to_canvas.scale[Axis()];
  return s != 0 ? s : 1;
}

bool ScrollView::CanDrag() const { return IsActiveAndEnabled() && Content() && (vertical || horizontal); }

void ScrollView::OnBeginDrag(const PointerEvent& e) {
  dragging_ = true;
  velocity_ = glm::vec2(0);
  // The content point pressed stays under the finger.
  drag_start_ = Position();
  last_position_ = Position();
  OnDrag(e);
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!dragging_) return;
  SetPosition(drag_start_ + (e.position[Axis()] - e.press_position[Axis()]) / Scale());
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = glm::vec2(0);
}

void ScrollView::OnWheel(float notches) {
  velocity_ = glm::vec2(0);
  // A notch away from the user moves back towards the start.
  SetPosition(Position() + (vertical ? -notches : notches) * wheel_step);
}

void ScrollView::Advance(float dt) {
  if (dt <= 0 || !Content()) return;
  int a = Axis();
  if (dragging_) {
    float v = (Position() - last_position_) / dt;
    velocity_[a] = velocity_[a] + (v - velocity_[a]) * std::min(1.f, dt * 10);
    last_position_ = Position();
    return;
  }
  if (velocity_[a] == 0) return;
  velocity_[a] *= std::pow(deceleration, dt);
  if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
  float before = Position();
  SetPosition(before + velocity_[a] * dt);
  if (Position() == before) velocity_[a] = 0;  // stopped at an edge
}

}  // namespace kestrune::widgets
