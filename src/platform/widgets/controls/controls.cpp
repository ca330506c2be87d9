/*
 * Keeps the state of toggles, toggle groups and sliders and shows it on their linked nodes. Taps
 * and presses go through the same setters that code calls: a setter ignores a value that changes
 * nothing, stores a new one, updates the nodes and emits on_change last. The silent setters skip
 * the signal and, for toggles, the group.
 */
#include "platform/widgets/controls/controls.h"

#include <cmath>
#include <vector>

#include "platform/widgets/rect.h"

namespace kestrune::widgets {

ToggleGroup* Toggle::group() const {
  if (group_) return group_;
  if (in_parent_group && node().parent()) return node().parent()->GetInParents<ToggleGroup>();
  return nullptr;
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowMark();
}

void Toggle::ShowMark() {
  if (auto* m = mark.Get(node())) m->SetActive(on_);
  // The absolute value makes the side independent of where the knob is now: 20 becomes -20 when
  // off and 20 again when on.
  if (auto* k = knob.Get(node())) k->position.x = on_ ? std::abs(k->position.x) : -std::abs(k->position.x);
}

void Toggle::SetOnSilently(bool on) {
  on_ = on;
  ShowMark();
}

void Toggle::SetOn(bool on) {
  if (on == on_) return;
  on_ = on;
  ShowMark();
  // The others turn off and emit first. A toggle turning off skips the group, so this does not
  // recurse.
  if (on)
    if (auto* g = group()) g->TurnOthersOff(*this);
  on_change.Emit(on);
}

void Toggle::OnTap() {
  auto* g = group();
  if (on_ && g && !g->allow_all_off) return;
  SetOn(!on_);
}

Toggle* ToggleGroup::OnToggle() const {
  std::vector<Toggle*> all;
  node().GetInChildren(all);
  for (auto* t : all)
    if (t->group() == this && t->is_on()) return t;
  return nullptr;
}

void ToggleGroup::SetAllOff() {
  std::vector<Toggle*> all;
  node().GetInChildren(all);
  for (auto* t : all)
    if (t->group() == this) t->SetOn(false);
}

void ToggleGroup::TurnOthersOff(Toggle& on) {
  std::vector<Toggle*> all;
  node().GetInChildren(all);
  for (auto* t : all)
    if (t != &on && t->group() == this) t->SetOn(false);
}

float Slider::Clamp(float v) const {
  // Sorting the bounds keeps std::clamp defined when min exceeds max.
  v = std::clamp(v, std::min(min, max), std::max(min, max));
  return whole_numbers ? std::round(v) : v;
}

void Slider::SetValueSilently(float v) {
  value_ = Clamp(v);
  Show();
}

void Slider::SetValue(float v) {
  v = Clamp(v);
  if (v == value_) return;
  value_ = v;
  Show();
  on_change.Emit(value_);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void Slider::Show() {
  float t = normalized();
  if (auto* f = fill.Get(node()))
    if (auto* r = f->Get<Rect>()) r->anchor_max.x = t;
  if (auto* h = handle.Get(node()))
    if (auto* r = h->Get<Rect>()) r->anchor_min.x = r->anchor_max.x = t;
}

void Slider::FromPointer(glm::vec2 p) {
  Box b = CanvasBoxOf(node());
  float w = b.Size().x;
  if (w <= 0) return;
  // With a range of 0 to 10 and a box from x 100 to 300, a press at 150 gives 0.25 and so 2.5, or
  // 3 with whole_numbers.
  SetValue(min + (max - min) * std::clamp((p.x - b.min.x) / w, 0.f, 1.f));
}

void Slider::OnPress(const PointerEvent& e) {
  Selectable::OnPress(e);
  if (CanReact()) FromPointer(e.position);
}

void Slider::OnPressMove(const PointerEvent& e, bool inside) {
  // Passing true keeps the pressed look while the finger strays off the control, since the drag
  // still sets the value.
  Selectable::OnPressMove(e, true);
  if (CanReact() && pressed()) FromPointer(e.position);
}

}  // namespace kestrune::widgets
