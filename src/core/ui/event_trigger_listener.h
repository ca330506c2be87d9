#pragma once
// Relays the pointer events of one interface node to callbacks, for nodes that are not
// buttons (a map, a turret slot). Get adds the relay on first use and makes the node's graphic
// take taps.
#include <functional>

#include "platform/scene/node.h"
#include "platform/widgets/input/targets.h"

namespace kestrune {

class EventTriggerListener : public scene::Component, public widgets::PressTarget, public widgets::DragTarget {
 public:
  using VoidDelegate = std::function<void(scene::Node&)>;
  using PointerEventDelegate = std::function<void(const widgets::PointerEvent&)>;

  std::function<void()> onClick;
  PointerEventDelegate onDown;
  VoidDelegate onEnter, onExit, onUp, onSelect, onUpdateSelect;
  PointerEventDelegate onDrag, onEndDrag, onBeginDrag;
  // The pointer data of the last click.
  widgets::PointerEvent data;

  static EventTriggerListener& Get(scene::Node& node);

  void OnPress(const widgets::PointerEvent& e) override;
  void OnPressMove(const widgets::PointerEvent& e, bool inside) override;
  void OnRelease(const widgets::PointerEvent& e, bool inside) override;
  bool YieldsToDrag() const override { return !HasDrag(); }
  bool CanDrag() const override { return HasDrag(); }
  void OnBeginDrag(const widgets::PointerEvent& e) override;
  void OnDrag(const widgets::PointerEvent& e) override;
  void OnEndDrag(const widgets::PointerEvent& e) override;

 private:
  bool HasDrag() const { return onDrag || onBeginDrag || onEndDrag; }
  bool inside_ = false;
};

}  // namespace kestrune
