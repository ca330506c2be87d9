/*
 * Passes pointer events to whichever callbacks are set. A press sets inside_, moves are compared
 * with it so that enter and exit are reported once per crossing, and a release counts as a click
 * only when it ends inside.
 */
#include "core/ui/event_trigger_listener.h"

#include "platform/widgets/graphic.h"

namespace kestrune {

EventTriggerListener& EventTriggerListener::Get(scene::Node& node) {
  if (auto* relay = node.Get<EventTriggerListener>()) return *relay;
  if (auto* graphic = node.Get<widgets::Graphic>()) graphic->tap_target = true;
  return node.Add<EventTriggerListener>();
}

void EventTriggerListener::OnPress(const widgets::PointerEvent& e) {
  inside_ = true;
  if (onDown) onDown(e);
  if (onEnter) onEnter(node());
  if (onSelect) onSelect(node());
}

void EventTriggerListener::OnPressMove(const widgets::PointerEvent& e, bool inside) {
  if (inside != inside_) {
    inside_ = inside;
    if (inside && onEnter) onEnter(node());
    if (!inside && onExit) onExit(node());
  }
  if (onUpdateSelect) onUpdateSelect(node());
}

void EventTriggerListener::OnRelease(const widgets::PointerEvent& e, bool inside) {
  // onUp may destroy the node and this relay with it, so self is tested before any member is
  // touched again.
  scene::NodeRef self = &node();
  if (onUp) onUp(node());
  if (inside && self) {
    // Stored first, because onClick takes no argument and its handler can read the event here.
    data = e;
    if (onClick) onClick();
  }
}

void EventTriggerListener::OnBeginDrag(const widgets::PointerEvent& e) {
  if (onBeginDrag) onBeginDrag(e);
}

void EventTriggerListener::OnDrag(const widgets::PointerEvent& e) {
  if (onDrag) onDrag(e);
}

void EventTriggerListener::OnEndDrag(const widgets::PointerEvent& e) {
  if (onEndDrag) onEndDrag(e);
}

}  // namespace kestrune
