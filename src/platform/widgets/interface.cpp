/*
 * Turns input events into calls on the components under the pointer. A press hit-tests the scanned
 * interface and picks, going up from the hit node, a press target and a drag target. Moves go to
 * the press target until the drag threshold hands the gesture to the drag target, and the release
 * ends whichever is left. Text and keys go to the focused node. Later events check the node
 * references before they use the raw target pointers.
 */
#include "platform/widgets/interface.h"

#include <algorithm>

#include <SDL_keycode.h>

#include "platform/widgets/graphic.h"
#include "platform/widgets/mask.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scan.h"

namespace kestrune::widgets {

namespace {

// Casts across from the component to an interface it may also implement. Disabled components are
// passed over.
template <class T>
T* Find(scene::Node& node) {
  for (auto& [type, c] : node.components())
    if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled()) return t;
  return nullptr;
}

bool Accepts(const ScanItem& item, glm::vec2 p) {
  if (!item.graphic->tap_target || !item.blocks_taps) return false;
  if (item.clipped && !item.clip.Contains(p)) return false;
  if (!item.frame.CanvasBox().Contains(p)) return false;
  for (auto& [type, c] : item.node->components())
    if (auto* f = dynamic_cast<TouchFilter*>(c.get()); f && !f->AcceptsTap(p)) return false;
  return item.graphic->Hit(p, item);
}

}  // namespace

void Interface::AddRoot(scene::Node* root) {
  if (std::find(roots_.begin(), roots_.end(), scene::NodeRef(root)) == roots_.end())
    roots_.emplace_back(root);
}

void Interface::RemoveRoot(scene::Node* root) { std::erase(roots_, scene::NodeRef(root)); }

std::vector<scene::Node*> Interface::Roots() const {
  std::vector<scene::Node*> out;
  for (auto& r : roots_)
    if (r) out.push_back(r.get());
  return out;
}

scene::Node* Interface::HitTest(glm::vec2 p) const {
  auto roots = Roots();
  auto layers = ScanInterface(roots);
  // Runs backwards, so what the scan lists last is asked first, and the first item to accept wins.
  for (auto l = layers.rbegin(); l != layers.rend(); ++l)
    for (auto it = l->items.rbegin(); it != l->items.rend(); ++it)
      if (Accepts(*it, p)) return it->node;
  return nullptr;
}

void Interface::Focus(scene::Node* node) {
  if (node == focus_.get()) return;
  Blur();
  if (!node) return;
  if (auto* f = Find<FocusTarget>(*node)) {
    focus_ = node;
    f->OnFocus();
  }
}

void Interface::Blur() {
  scene::Node* n = focus_.get();
  // Cleared before OnBlur, so a focus change made by its listeners is not undone here.
  focus_ = {};
  if (n)
    if (auto* f = Find<FocusTarget>(*n)) f->OnBlur();
}

void Interface::Handle(const host::InputEvent& e) {
  using host::InputKind;
  if ((e.kind == InputKind::PointerDown || e.kind == InputKind::PointerMove ||
       e.kind == InputKind::PointerUp) &&
      e.pointer != 0)
    return;  // one finger works the interface
  switch (e.kind) {
    case InputKind::PointerDown:
      PointerDown(e.position);
      break;
    case InputKind::PointerMove:
      PointerMove(e.position);
      break;
    case InputKind::PointerUp:
      PointerUp(e.position);
      break;
    case InputKind::Text:
      Text(e.text);
      break;
    case InputKind::Wheel:
      // The wheel acts where the pointer was last seen.
      if (e.wheel.y != 0) Wheel(pointer_, e.wheel.y);
      break;
    case InputKind::KeyDown:
      if (e.key == SDLK_BACKSPACE) KeyDown(Key::Backspace);
      if (e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER) KeyDown(Key::Enter);
      if (e.key == SDLK_ESCAPE) KeyDown(Key::Escape);
      break;
    case InputKind::KeyUp:
      break;
  }
}

void Interface::PointerDown(glm::vec2 p) {
  pointer_ = p;
  // A press whose release never came is dropped, not taken as a tap.
  if (down_) Cancel();
  down_ = true;
  dragging_ = false;
  press_ = {p, p};
  press_target_ = nullptr;
  drag_target_ = nullptr;
  press_node_ = drag_node_ = {};
  scene::Node* hit = HitTest(p);
  // The nearest control that takes presses, and the nearest drag target above the hit.
  for (scene::Node* n = hit; n; n = n->parent()) {
    // The two may be different nodes: a button in a scroll view gives the button as press target
    // and the view as drag target.
    if (!press_node_) {
      auto* t = Find<PressTarget>(*n);
      if (t && t->TakesPress()) {
        press_node_ = n;
        press_target_ = t;
      }
    }
    if (!drag_node_) {
      auto* d = Find<DragTarget>(*n);
      if (d && d->CanDrag()) {
        drag_node_ = n;
        drag_target_ = d;
      }
    }
  }
  // Pressing the focused field again keeps its focus; a press anywhere else ends the edit.
  if (focus_ && press_node_.get() != focus_.get()) Blur();
  // A control that cannot react (disabled) keeps the tap for itself and does nothing.
  if (press_target_ && !press_target_->CanReact()) {
    // The drag target stays, so a list can still be dragged by a disabled button.
    press_target_ = nullptr;
    press_node_ = {};
  }
  if (press_target_) press_target_->OnPress(press_);
}

void Interface::Cancel() {
  down_ = false;
  if (press_node_ && press_target_) press_target_->OnCancel();
  // press_ still holds the start of the press, so a dropped drag ends at that position.
  if (dragging_ && drag_node_ && drag_target_) drag_target_->OnEndDrag(press_);
  dragging_ = false;
  press_target_ = nullptr;
  drag_target_ = nullptr;
  press_node_ = drag_node_ = {};
}

void Interface::PointerMove(glm::vec2 p) {
  pointer_ = p;
  if (!down_) return;
  PointerEvent e{p, press_.press_position};
  // The raw pointer is only good while its node lives, so it is dropped once the reference is
  // empty.
  if (!press_node_) press_target_ = nullptr;
  if (!drag_node_) drag_target_ = nullptr;
  if (dragging_) {
    if (drag_target_) drag_target_->OnDrag(e);
    return;
  }
  bool yields = !press_target_ || press_target_->YieldsToDrag();
  if (drag_target_ && yields && glm::length(p - press_.press_position) >= kDragThreshold) {
    // The control is let go before the drag begins, so the release can no longer count as a tap on
    // it.
    if (press_target_) press_target_->OnCancel();
    press_target_ = nullptr;
    press_node_ = {};
    dragging_ = true;
    drag_target_->OnBeginDrag(e);
    return;
  }
  if (press_target_) press_target_->OnPressMove(e, CanvasBoxOf(*press_node_).Contains(p));
}

void Interface::PointerUp(glm::vec2 p) {
  pointer_ = p;
  if (!down_) return;
  down_ = false;
  PointerEvent e{p, press_.press_position};
  if (dragging_ && drag_node_ && drag_target_) drag_target_->OnEndDrag(e);
  dragging_ = false;
  scene::Node* pressed = press_node_.get();
  PressTarget* target = pressed ? press_target_ : nullptr;
  // Cleared before OnRelease, so a listener that leads back into this class meets no half-finished
  // press.
  press_target_ = nullptr;
  press_node_ = {};
  drag_target_ = nullptr;
  drag_node_ = {};
  if (!target) return;
  // Released over the same control: a tap. The hit test also catches a window that opened
  // over the control while it was held.
  bool inside = false;
  // The hit may be a child, such as a label on a button, so its ancestors count too.
  for (scene::Node* n = HitTest(p); n; n = n->parent())
    if (n == pressed) inside = true;
  // Focus comes with the tap and not the press, so dragging a list by one of its fields does not
  // focus it.
  if (inside && Find<FocusTarget>(*pressed)) Focus(pressed);
  target->OnRelease(e, inside);
}

void Interface::Wheel(glm::vec2 p, float notches) {
  // The nearest drag target that can drag takes the notches; those above it get nothing.
  for (scene::Node* n = HitTest(p); n; n = n->parent())
    if (auto* d = Find<DragTarget>(*n); d && d->CanDrag()) {
      d->OnWheel(notches);
      return;
    }
}

void Interface::Text(std::string_view utf8) {
  if (focus_)
    if (auto* f = Find<FocusTarget>(*focus_)) f->OnText(utf8);
}

void Interface::KeyDown(Key key) {
  if (!focus_) return;
  auto* f = Find<FocusTarget>(*focus_);
  if (!f) return;
  // Both keys end the edit alike; OnBlur is not told which one it was.
  if (key == Key::Enter || key == Key::Escape)
    Blur();
  else
    f->OnKey(key);
}

void Interface::Draw(TextEngine* text, render::UiDrawList& list) const {
  auto roots = Roots();
  DrawInterface(roots, text, list);
}

}  // namespace kestrune::widgets
