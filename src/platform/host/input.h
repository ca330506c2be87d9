#pragma once
// What the player did this frame: pointer and touches, keys, typed text and the wheel, in
// canvas units with the origin at the bottom left. The host fills it from the window's
// events; the script driver pushes the same events itself. The interface reads the event
// queue in order; game code that polls reads the state.
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace kestrune::host {

// The canvas is 1080 units wide and at least 1920 tall; a window wider than 9:16 shows the
// 1080 x 1920 canvas centred with bars at the sides.
struct CanvasMap {
  static constexpr float kWidth = 1080;
  static constexpr float kMinHeight = 1920;

  int window_w = 1080, window_h = 1920;  // drawable pixels
  float scale = 1;                       // pixels per canvas unit
  float offset_x = 0;                    // pixels left of the canvas
  float height = kMinHeight;             // canvas units

  static CanvasMap ForWindow(int w, int h);
  // Window pixels (origin top left, y down) to canvas units (origin bottom left, y up).
  glm::vec2 ToCanvas(float px, float py) const;
  glm::vec2 ToWindow(glm::vec2 canvas) const;
};

enum class InputKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Wheel };

struct InputEvent {
  InputKind kind = InputKind::PointerMove;
  int pointer = 0;  // 0 is the mouse or first finger
  glm::vec2 position{0, 0};
  int key = 0;  // SDL key code
  bool repeat = false;
  std::string text;       // UTF-8 for Text
  glm::vec2 wheel{0, 0};  // scroll steps; y > 0 scrolls up

  static InputEvent Pointer(InputKind kind, glm::vec2 position, int pointer = 0);
  static InputEvent Key(InputKind kind, int key, bool repeat = false);
  static InputEvent Typed(std::string text);
  static InputEvent Scroll(glm::vec2 steps);
};

struct Touch {
  int id = 0;
  glm::vec2 position{0, 0};
  glm::vec2 start{0, 0};
  bool began = false;  // this frame
};

class Input {
 public:
  // Forgets what happened last frame (presses, releases, text, wheel, the queue).
  void BeginFrame();
  // Adds an event to this frame and updates the state.
  void Push(const InputEvent& e);

  const std::vector<InputEvent>& Events() const { return events_; }

  // The primary pointer (mouse or first finger).
  glm::vec2 PointerPosition() const { return pointer_; }
  bool PointerHeld() const { return FindTouch(0) != nullptr; }
  bool PointerPressed() const { return pressed_.count(0) > 0; }
  bool PointerReleased() const { return released_.count(0) > 0; }
  const std::vector<Touch>& Touches() const { return touches_; }

  bool KeyHeld(int key) const { return keys_.count(key) > 0; }
  bool KeyPressed(int key) const { return keys_pressed_.count(key) > 0; }
  bool KeyReleased(int key) const { return keys_released_.count(key) > 0; }
  const std::string& Text() const { return text_; }
  glm::vec2 Wheel() const { return wheel_; }

  // Drops held keys and touches, as when the window loses focus mid-press.
  void ReleaseAll();

 private:
  const Touch* FindTouch(int id) const;

  std::vector<InputEvent> events_;
  std::vector<Touch> touches_;
  glm::vec2 pointer_{0, 0};
  std::set<int> pressed_, released_;
  std::set<int> keys_, keys_pressed_, keys_released_;
  std::string text_;
  glm::vec2 wheel_{0, 0};
};

}  // namespace kestrune::host
