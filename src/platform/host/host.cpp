#include "platform/host/host.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <map>
#include <thread>

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include "platform/host/log.h"
#include "platform/host/paths.h"
#include "platform/math/random.h"

namespace kestrune::host {
namespace {

Host* g_current = nullptr;
std::atomic<bool> g_terminate{false};
struct sigaction g_previous_term {
}, g_previous_int{};

void OnTerminate(int) { g_terminate = true; }

uint64_t NowNs() {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                   std::chrono::steady_clock::now().time_since_epoch())
                                   .count());
}

// Fingers become pointers 0, 1, 2... in the order they touch, so the first finger acts as
// the mouse does.
std::map<SDL_FingerID, int> g_fingers;

int PointerForFinger(SDL_FingerID finger, bool add) {
  auto it = g_fingers.find(finger);
  if (it != g_fingers.end()) return it->second;
  if (!add) return -1;
  int id = 0;
  while (std::any_of(g_fingers.begin(), g_fingers.end(), [id](auto& f) { return f.second == id; })) ++id;
  g_fingers[finger] = id;
  return id;
}

}  // namespace

Host* Host::Current() { return g_current; }

Host::Host(const HostOptions& options) : options_(options) {
  loop_override_.emplace(loop_);
  clock_.SetTargetFrameRate(options.target_fps);
  canvas_ =
      CanvasMap::ForWindow(static_cast<int>(CanvasMap::kWidth), static_cast<int>(CanvasMap::kMinHeight));
  Wall() = WallClock();
  if (options.wall_start) Wall().Set(*options.wall_start);
  if (options.utc_offset) Wall().SetUtcOffset(*options.utc_offset);
  uint64_t seed = options.seed ? *options.seed : NowNs();
  math::SharedRandom().Seed(seed);
  math::LooksRandom().Seed(seed ^ 0x9e3779b97f4a7c15ull);
  data_folder_ = UserDataFolder(options.data_dir);
  cache_folder_ = data_folder_ / "cache";
  std::error_code ec;
  std::filesystem::create_directories(cache_folder_, ec);
  prefs_ = std::make_unique<Prefs>(data_folder_ / "prefs.json");
  std::string why;
  packed_folder_ = FindPackedData(&why);
  if (packed_folder_.empty()) log::Warn("{}", why);
  g_terminate = false;
  struct sigaction term {};
  term.sa_handler = OnTerminate;
  sigemptyset(&term.sa_mask);
  sigaction(SIGTERM, &term, &g_previous_term);
  sigaction(SIGINT, &term, &g_previous_int);  // Ctrl+C in a terminal quits as cleanly
  g_current = this;
}

Host::~Host() {
  if (g_current == this) g_current = nullptr;
  sigaction(SIGTERM, &g_previous_term, nullptr);
  sigaction(SIGINT, &g_previous_int, nullptr);
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  g_fingers.clear();
}

std::unique_ptr<Host> Host::Open(const HostOptions& options, std::string* error) {
  std::unique_ptr<Host> host(new Host(options));
  if (options.headless) {
    if (options.width > 0 && options.height > 0)
      host->canvas_ = CanvasMap::ForWindow(options.width, options.height);
  } else if (!host->OpenWindow(error)) {
    return nullptr;
  }
  return host;
}

namespace {
// Asks for swaps that leave the back buffer as drawn. EGL promises it where the surface allows;
// an offscreen window is a pixel buffer, which a swap leaves alone. Without either, what a swap
// leaves behind is undefined and each frame must be copied whole.
bool KeepBackBuffer() {
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") return true;
  if (!epoxy_has_egl()) return false;
  EGLDisplay display = eglGetCurrentDisplay();
  return display != EGL_NO_DISPLAY &&
         eglSurfaceAttrib(display, eglGetCurrentSurface(EGL_DRAW), EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED);
}
}  // namespace

bool Host::OpenWindow(std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // On X11 the context comes through EGL, which can keep the back buffer across swaps.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  WindowPart::Prepare();
  // Video and the GL library stay loaded for the rest of the process once opened: drivers
  // keep process-wide state that does not survive being unloaded and loaded again, and a
  // test opens many windows.
  static bool video_held = false;
  if (!video_held || !SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      return fail(fmt::format("no display ({}): run under Xvfb (xvfb-run) or set SDL_VIDEODRIVER=offscreen",
                              SDL_GetError()));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      std::string why = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return fail(fmt::format(
          "no OpenGL ES library ({}): install Mesa (libgles2 libegl-mesa0 libgl1-mesa-dri) or set "
          "SDL_VIDEODRIVER=offscreen",
          why));
    }
    video_held = true;
  }

  int w = options_.width, h = options_.height;
  if (w <= 0 || h <= 0) {
    // Portrait at nine tenths of the usable display height.
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h < 320) usable = {0, 0, 1920, 1080};
    h = usable.h * 9 / 10;
    w = h * 9 / 16;
    if (w > usable.w) {
      w = usable.w * 9 / 10;
      h = w * 16 / 9;
    }
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                 (options_.hidden ? SDL_WINDOW_HIDDEN : 0));
  if (!window_)
    return fail(
        fmt::format("cannot open a window ({}): run under Xvfb (xvfb-run) or set SDL_VIDEODRIVER=offscreen",
                    SDL_GetError()));
  gl_ = SDL_GL_CreateContext(window_);
  if (!gl_ || epoxy_gl_version() < 30)
    return fail(fmt::format(
        "no OpenGL ES 3.0 context ({}): install Mesa (libgles2 libegl-mesa0 libgl1-mesa-dri) or set "
        "SDL_VIDEODRIVER=offscreen",
        gl_ ? "version below 3.0" : SDL_GetError()));
  // The host paces frames itself; vsync would fight the target frame rate.
  SDL_GL_SetSwapInterval(0);
  back_buffer_kept_ = KeepBackBuffer();
  window_part_.Enable(window_, back_buffer_kept_);
  // Only on X11 does SDL wait on the display's events; elsewhere it would wake every millisecond.
  // An idle screen waits longer only where input ends the wait, or where none comes.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  offscreen_ = driver == "offscreen";
  wait_for_events_ = driver == "x11";
  idle_waits_ = wait_for_events_ || driver == "offscreen";
  UpdateCanvas();
  log::Info("window {}x{}, canvas {}x{}, {}{}{}", canvas_.window_w, canvas_.window_h, CanvasMap::kWidth,
            canvas_.height, reinterpret_cast<const char*>(glGetString(GL_VERSION)),
            back_buffer_kept_ ? ", back buffer kept" : "",
            window_part_.Enabled() ? ", changed parts shown alone" : "");
  return true;
}

void Host::DrawableSize(int* w, int* h) const {
  *w = canvas_.window_w;
  *h = canvas_.window_h;
}

void Host::SetHeadlessSize(int w, int h) {
  if (window_) return;
  canvas_ = CanvasMap::ForWindow(w, h);
  on_resize.Emit(canvas_);
}

void Host::UpdateCanvas() {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  canvas_ = CanvasMap::ForWindow(w, h);
  on_resize.Emit(canvas_);
}

bool Host::OpenUrl(const std::string& url) {
  log::Info("open link {}", url);
  if (!window_) return true;
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  log::Warn("cannot open {}: {}", url, SDL_GetError());
  return false;
}

void Host::SetTextInput(bool on) {
  if (!window_) return;
  on ? SDL_StartTextInput() : SDL_StopTextInput();
}

bool Host::QuitRequested() const { return quit_ || g_terminate.load(); }

void Host::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) input_.ReleaseAll();
  on_pause.Emit(paused);
}

void Host::PollEvents() {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT)
      quit_ = true;
    else if (e.type == SDL_WINDOWEVENT)
      HandleWindowEvent(e.window);
    else
      Translate(e);
  }
}

void Host::HandleWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      SetPaused(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      SetPaused(false);
      shown_lost_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      UpdateCanvas();
      shown_lost_ = true;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      shown_lost_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit_ = true;
      break;
    default:
      break;
  }
}

void Host::Translate(const SDL_Event& e) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // Mouse positions are in window points; the canvas map is in drawable pixels.
  float sx = static_cast<float>(canvas_.window_w) / std::max(1, ww);
  float sy = static_cast<float>(canvas_.window_h) / std::max(1, wh);
  auto mouse = [&](int x, int y) { return canvas_.ToCanvas(x * sx, y * sy); };
  auto finger = [&](float x, float y) {
    return canvas_.ToCanvas(x * canvas_.window_w, y * canvas_.window_h);
  };
  InputEvent out;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
      out.kind = e.type == SDL_MOUSEBUTTONDOWN ? InputKind::PointerDown : InputKind::PointerUp;
      out.position = mouse(e.button.x, e.button.y);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      out.kind = InputKind::PointerMove;
      out.position = mouse(e.motion.x, e.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = PointerForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      if (e.type == SDL_FINGERUP) g_fingers.erase(e.tfinger.fingerId);
      out.kind = e.type == SDL_FINGERDOWN ? InputKind::PointerDown
                 : e.type == SDL_FINGERUP ? InputKind::PointerUp
                                          : InputKind::PointerMove;
      out.pointer = id;
      out.position = finger(e.tfinger.x, e.tfinger.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      out.kind = InputKind::Wheel;
      out.wheel = {e.wheel.x * flip, e.wheel.y * flip};
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out.kind = e.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp;
      out.key = e.key.keysym.sym;
      out.repeat = e.key.repeat != 0;
      break;
    case SDL_TEXTINPUT:
      out.kind = InputKind::Text;
      out.text = e.text.text;
      break;
    default:
      return;
  }
  input_.Push(out);
}

double Host::MeasureStep() {
  double target = clock_.TargetFrameSeconds();
  if (options_.simulated) return target > 0 ? target : 1.0 / 60;
  uint64_t now = NowNs();
  frame_start_ns_ = now;
  double step = last_frame_ns_ ? (now - last_frame_ns_) * 1e-9 : target;
  last_frame_ns_ = now;
  return step;
}

void Host::SleepToTarget(bool drew_nothing) {
  double target = clock_.TargetFrameSeconds();
  if (options_.simulated || target <= 0) return;
  // A screen that showed nothing new is looked at again a little later: what moves on it moves
  // by less than half a pixel a frame, and a touch still wakes the loop at once.
  if (drew_nothing && idle_waits_) target = std::max(target, kIdleFrameSeconds);
  WaitUntil(frame_start_ns_ + static_cast<uint64_t>(target * 1e9));
}

void Host::WaitUntil(uint64_t deadline_ns) {
  if (wait_for_events_) {
    const uint64_t now = NowNs();
    // Whole milliseconds, the last part slept.
    if (deadline_ns > now + 1'000'000)
      SDL_WaitEventTimeout(nullptr, static_cast<int>((deadline_ns - now) / 1'000'000));
    if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return;
  }
  std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(deadline_ns)));
}

bool Host::Frame(const FrameFn& frame) {
  auto quit = [this] {
    if (!quit_announced_) {
      quit_announced_ = true;
      on_quit.Emit();
    }
    return false;
  };
  if (QuitRequested()) return quit();
  input_.BeginFrame();
  PollEvents();
  if (QuitRequested()) return quit();
  double step = MeasureStep();
  if (paused_) {
    // In the background: real time goes on, the game waits.
    clock_.AdvanceReal(step);
    Wall().SetRealTime(clock_.Now().real_time);
    if (!options_.simulated) WaitUntil(NowNs() + 50'000'000);
    return true;
  }
  const FrameTime& t = clock_.Step(step);
  Wall().SetRealTime(t.real_time);
  // An error that escapes a handler is logged and the game goes on with the next step.
  auto guarded = [&t](const char* what, const auto& fn) {
    try {
      fn();
    } catch (const std::exception& ex) {
      log::Error("frame {}, {}: {}", t.frame, what, ex.what());
    } catch (...) {
      log::Error("frame {}, {}: an unknown error", t.frame, what);
    }
  };
  guarded("posted callbacks", [this] { loop_.RunPosted(); });
  guarded("waits", [this, &t] { loop_.Advance(t.delta, t.unscaled_delta); });
  guarded("game", [&] {
    if (frame) frame(t);
  });
  guarded("frame end", [this] { loop_.RunFrameEnd(); });
  const bool drew_nothing = keep_shown_;
  // A game that drew again without showing the frame before has it shown now, with this one
  // over it, whole.
  const bool stale = drawn_unshown_;
  if (!drew_nothing) {
    drawn_unshown_ = true;
    unshown_part_ = stale ? std::nullopt : changed_part_;
  }
  keep_shown_ = false;
  changed_part_.reset();
  if (drew_nothing || stale || !Behind())
    ShowDrawn();
  else if (window_)
    glFlush();
  SleepToTarget(drew_nothing);
  return true;
}

bool Host::Behind() const {
  const double target = clock_.TargetFrameSeconds();
  if (options_.simulated || target <= 0) return true;
  return NowNs() >= frame_start_ns_ + static_cast<uint64_t>(target * 1e9);
}

void Host::ShowDrawn() {
  if (!std::exchange(drawn_unshown_, false) || !window_) return;
  const std::optional<SDL_Rect> part = std::exchange(unshown_part_, std::nullopt);
  if (!part || !ShowChangedPart(*part)) SDL_GL_SwapWindow(window_);
  // A pixel buffer's swap does not wait for the frame as a window's does.
  if (offscreen_) glFinish();
}

void Host::ChangedOnly(const SDL_Rect& part) {
  if (changed_part_)
    SDL_UnionRect(&*changed_part_, &part, &*changed_part_);
  else
    changed_part_ = part;
}

bool Host::ShowChangedPart(const SDL_Rect& p) {
  // A whole new picture goes by the swap.
  if (p.w >= canvas_.window_w && p.h >= canvas_.window_h) return false;
  return window_part_.Show(p);
}

void Host::Run(const FrameFn& frame) {
  while (Frame(frame)) {
  }
}

}  // namespace kestrune::host
