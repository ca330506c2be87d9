/*
 * Copies a rectangle of the GL back buffer into the window's SDL surface and puts just that on
 * screen. Enable keeps the window only where this can work, and Show clears it on failure, so
 * later calls return false at once until Enable sets it again.
 */
#include "platform/host/window_part.h"

#include <string_view>

#include <epoxy/gl.h>

#include "platform/host/log.h"

namespace kestrune::host {

void WindowPart::Prepare() {
  // A surface drawn through SDL's own renderer would be one more GL context on the window.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void WindowPart::Enable(SDL_Window* window, bool back_buffer_kept) {
  const char* driver = SDL_GetCurrentVideoDriver();
  window_ = back_buffer_kept && driver && std::string_view(driver) == "x11" ? window : nullptr;
}

bool WindowPart::Show(const SDL_Rect& part) {
  if (!window_) return false;
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Pixels are copied one to one, so the surface has to match the drawable and the part must lie
  // inside both.
  if (!s || s->w != w || s->h != h || part.x < 0 || part.y < 0 || part.x + part.w > w ||
      part.y + part.h > h) {
    log::Info("changed parts are shown by swaps: {}",
              s ? "the window surface is not the drawable's size" : SDL_GetError());
    window_ = nullptr;
    return false;
  }
  if (part.w <= 0 || part.h <= 0) return true;
  const size_t row = static_cast<size_t>(part.w) * 4;
  pixels_.resize(row * static_cast<size_t>(part.h));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // Rows are read without padding, as the offsets into pixels_ assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(part.x, part.y, part.w, part.h, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  // GL counts rows from the bottom, the window from the top.
  const SDL_Rect shown{part.x, h - part.y - part.h, part.w, part.h};
  auto* to = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(shown.y) * s->pitch +
             static_cast<ptrdiff_t>(shown.x) * s->format->BytesPerPixel;
  // Rows are flipped on the way: in a window 1000 pixels high, a part at y 100 and 50 high lands
  // at 850, and the last row read is written first.
  for (int y = 0; y < part.h; ++y)
    SDL_ConvertPixels(part.w, 1, SDL_PIXELFORMAT_RGBA32, &pixels_[row * static_cast<size_t>(part.h - 1 - y)],
                      static_cast<int>(row), s->format->format, to + static_cast<ptrdiff_t>(y) * s->pitch,
                      s->pitch);
  if (SDL_UpdateWindowSurfaceRects(window_, &shown, 1) == 0) return true;
  log::Info("changed parts are shown by swaps: {}", SDL_GetError());
  window_ = nullptr;
  return false;
}

}  // namespace kestrune::host
