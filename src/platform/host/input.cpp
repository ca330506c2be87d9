/*
 * Maps window pixels to the canvas and turns input events into state that can be polled. Push both
 * queues an event and updates the state, so the queue and the polled view agree. BeginFrame has to
 * run before a frame's first Push, since it empties the queue and the per-frame sets but keeps
 * what is still held.
 */
#include "platform/host/input.h"

#include <algorithm>

namespace kestrune::host {

// The smaller ratio becomes the scale, so the whole minimum canvas fits. A 1080 x 2400 window
// gives scale 1 and height 2400; a 1920 x 1080 one gives scale 0.5625 and offset_x 656.25. Raising
// sizes to at least 1 keeps the scale above zero for the divisions in ToCanvas.
CanvasMap CanvasMap::ForWindow(int w, int h) {
  CanvasMap m;
  m.window_w = std::max(1, w);
  m.window_h = std::max(1, h);
  float by_width = m.window_w / kWidth;
  float by_height = m.window_h / kMinHeight;
  if (by_width <= by_height) {
    // Tall enough: the canvas fills the width and grows taller.
    m.scale = by_width;
    m.height = m.window_h / m.scale;
  } else {
    m.scale = by_height;
    m.height = kMinHeight;
    m.offset_x = (m.window_w - kWidth * m.scale) / 2;
  }
  return m;
}

glm::vec2 CanvasMap::ToCanvas(float px, float py) const {
  return {(px - offset_x) / scale, (window_h - py) / scale};
}

glm::vec2 CanvasMap::ToWindow(glm::vec2 c) const { return {c.x * scale + offset_x, window_h - c.y * scale}; }

InputEvent InputEvent::Pointer(InputKind kind, glm::vec2 position, int pointer) {
  InputEvent e;
  e.kind = kind;
  e.position = position;
  e.pointer = pointer;
  return e;
}

InputEvent InputEvent::Key(InputKind kind, int key, bool repeat) {
  InputEvent e;
  e.kind = kind;
  e.key = key;
  e.repeat = repeat;
  return e;
}

InputEvent InputEvent::Typed(std::string text) {
  InputEvent e;
  e.kind = InputKind::Text;
  e.text = std::move(text);
  return e;
}

InputEvent InputEvent::Scroll(glm::vec2 steps) {
  InputEvent e;
  e.kind = InputKind::Wheel;
  e.wheel = steps;
  return e;
}

void Input::BeginFrame() {
  events_.clear();
  pressed_.clear();
  released_.clear();
  keys_pressed_.clear();
  keys_released_.clear();
  text_.clear();
  wheel_ = {0, 0};
  for (auto& t : touches_) t.began = false;
}

const Touch* Input::FindTouch(int id) const {
  auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

void Input::Push(const InputEvent& e) {
  events_.push_back(e);
  switch (e.kind) {
    case InputKind::PointerDown:
      // A second down for a held id keeps the first touch and its start, but still counts as
      // pressed.
      if (!FindTouch(e.pointer)) touches_.push_back(Touch{e.pointer, e.position, e.position, true});
      pressed_.insert(e.pointer);
      if (e.pointer == 0) pointer_ = e.position;
      break;
    case InputKind::PointerMove:
      for (auto& t : touches_)
        if (t.id == e.pointer) t.position = e.position;
      if (e.pointer == 0) pointer_ = e.position;
      break;
    case InputKind::PointerUp:
      // A tap that starts and ends in one frame leaves no touch, yet its id stays in both pressed_
      // and released_ until BeginFrame.
      std::erase_if(touches_, [&](const Touch& t) { return t.id == e.pointer; });
      released_.insert(e.pointer);
      if (e.pointer == 0) pointer_ = e.position;
      break;
    case InputKind::KeyDown:
      if (!e.repeat) keys_pressed_.insert(e.key);
      keys_.insert(e.key);
      break;
    case InputKind::KeyUp:
      keys_.erase(e.key);
      keys_released_.insert(e.key);
      break;
    case InputKind::Text:
      text_ += e.text;
      break;
    case InputKind::Wheel:
      wheel_ += e.wheel;
      break;
  }
}

// Loops over copies because Push erases from touches_ and keys_. Going through Push also queues
// the releases for readers of the events.
void Input::ReleaseAll() {
  for (auto& t : std::vector<Touch>(touches_))
    Push(InputEvent::Pointer(InputKind::PointerUp, t.position, t.id));
  for (int key : std::set<int>(keys_)) Push(InputEvent::Key(InputKind::KeyUp, key));
}

}  // namespace kestrune::host
