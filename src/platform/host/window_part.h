#pragma once
// Shows one changed part of the window's back buffer without a swap. A swap sends the whole
// picture to the display each time; on X11 the window's own surface puts only the pixels of a
// rectangle, which makes a screen where one small thing moves almost free to show.
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace kestrune::host {

class WindowPart {
 public:
  // Asks SDL for a plain window surface when one is made; call before the video starts.
  static void Prepare();
  // Whether parts may be sent to this window: X11, with a back buffer kept across swaps so that
  // it always holds the whole picture for the next full swap.
  void Enable(SDL_Window* window, bool back_buffer_kept);
  bool Enabled() const { return window_ != nullptr; }
  // Reads `part` (x, y from the bottom left, width, height in pixels) of the current context's
  // back buffer and puts it into the window. False when it cannot: then the frame needs a swap,
  // and parts are not tried again.
  bool Show(const SDL_Rect& part);

 private:
  SDL_Window* window_ = nullptr;
  std::vector<uint8_t> pixels_;
};

}  // namespace kestrune::host
