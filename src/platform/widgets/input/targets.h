#pragma once
// What the tap router talks to. Components that react to the pointer implement these; the
// router finds them on the node it hit or its ancestors, nearest first.
#include <string_view>

#include <glm/glm.hpp>

namespace kestrune::widgets {

struct PointerEvent {
  glm::vec2 position{0};        // canvas units, from the bottom left
  glm::vec2 press_position{0};  // where the press began
};

// Presses, releases and taps. The first target up the chain that takes presses gets the
// press; when it cannot react (a disabled button) it still keeps the tap from going further.
class PressTarget {
 public:
  virtual ~PressTarget() = default;
  virtual bool TakesPress() const { return true; }
  virtual bool CanReact() const { return true; }
  // A drag that starts on this target goes to the drag target above it (a scroll view)
  // instead; a slider keeps it.
  virtual bool YieldsToDrag() const { return true; }
  virtual void OnPress(const PointerEvent& e) {}
  virtual void OnPressMove(const PointerEvent& e, bool inside) {}
  // inside: released over the target, which makes the press a tap.
  virtual void OnRelease(const PointerEvent& e, bool inside) {}
  virtual void OnCancel() {}
};

class DragTarget {
 public:
  virtual ~DragTarget() = default;
  virtual bool CanDrag() const { return true; }
  virtual void OnBeginDrag(const PointerEvent& e) {}
  virtual void OnDrag(const PointerEvent& e) {}
  virtual void OnEndDrag(const PointerEvent& e) {}
  // Wheel notches, positive away from the user.
  virtual void OnWheel(float notches) {}
};

// Keys the interface understands; everything printable arrives as text.
enum class Key { Backspace, Enter, Escape };

// A component that takes typed text while focused.
class FocusTarget {
 public:
  virtual ~FocusTarget() = default;
  virtual void OnFocus() {}
  virtual void OnBlur() {}
  virtual void OnText(std::string_view utf8) {}
  virtual void OnKey(Key key) {}
};

}  // namespace kestrune::widgets
