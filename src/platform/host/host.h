#pragma once
// The host: the window and its OpenGL ES 3.0 context, the frame loop, input, clocks, folders,
// preferences and the shared random source. A headless host has no window, for tests and the
// script driver; a simulated host steps a fixed frame time and never sleeps, so the driver
// plays the real game as fast as it can.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <SDL.h>

#include "platform/async/loop.h"
#include "platform/async/signal.h"
#include "platform/host/clock.h"
#include "platform/host/input.h"
#include "platform/host/prefs.h"
#include "platform/host/wall_clock.h"
#include "platform/host/window_part.h"

namespace kestrune::host {

struct HostOptions {
  bool headless = false;  // no window and no GL
  bool hidden = false;    // a window that is never shown: GL for screenshots, no display needed
  bool simulated = false;
  int width = 0, height = 0;  // window pixels (a headless canvas's size); 0: fit the display
  std::string title = "Kestrune";
  std::filesystem::path data_dir;  // the player's folder; empty: the user's data folder
  std::optional<uint64_t> seed;    // the shared random source; empty: from the clock
  int target_fps = 60;
  // The wall clock's start (seconds since 1970, UTC) and time zone (seconds east of UTC) in
  // place of the device's, from before the game reads them.
  std::optional<double> wall_start;
  std::optional<int> utc_offset;
};

class Host {
 public:
  using FrameFn = std::function<void(const FrameTime&)>;
  // After a frame that drew nothing new, a window's next frame comes this much later at the
  // earliest, or as soon as input arrives.
  static constexpr double kIdleFrameSeconds = 0.05;

  // nullptr and a one-line reason that says what to do when there is no display or no GL.
  static std::unique_ptr<Host> Open(const HostOptions& options, std::string* error);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // One frame: window events and input, posted callbacks, the clock and waits, the game's
  // frame, end-of-frame callbacks, the swap, then a sleep to the target frame rate (longer
  // after a frame that drew nothing new). While paused the game's frame does not run. False,
  // without running the frame, once quit.
  bool Frame(const FrameFn& frame);
  // Frames until quit.
  void Run(const FrameFn& frame);

  // Quit (also on SIGTERM or SIGINT) takes effect between frames: the frame in progress
  // finishes first.
  void RequestQuit() { quit_ = true; }
  bool QuitRequested() const;
  bool Paused() const { return paused_; }
  // As when the window loses or regains focus.
  void SetPaused(bool paused);

  Signal<bool> on_pause;  // true on losing focus, false on regaining it
  Signal<> on_quit;       // once, before Frame first returns false
  Signal<const CanvasMap&> on_resize;

  FrameClock& Clock() { return clock_; }
  Input& GetInput() { return input_; }
  async::Loop& Loop() { return loop_; }
  Prefs& GetPrefs() { return *prefs_; }
  const CanvasMap& Canvas() const { return canvas_; }
  const std::filesystem::path& DataFolder() const { return data_folder_; }
  const std::filesystem::path& CacheFolder() const { return cache_folder_; }
  // The packed content the game loads; empty when it was not found (see FindPackedData).
  const std::filesystem::path& PackedFolder() const { return packed_folder_; }
  bool Headless() const { return window_ == nullptr; }
  bool Simulated() const { return options_.simulated; }
  SDL_Window* Window() const { return window_; }
  // Pixels of the drawable area; the canvas map's size in headless mode.
  void DrawableSize(int* w, int* h) const;
  // Sets the canvas size of a headless host (the driver's --size).
  void SetHeadlessSize(int w, int h);
  // How many pixels across the frames are drawn before they are scaled into the window (0:
  // the window's own width). The window keeps its size and mode whatever the game asks.
  void SetRenderWidth(int width) { render_width_ = width; }
  int RenderWidth() const { return render_width_; }
  // This frame drew nothing new: the window keeps showing the last frame, with no swap.
  void KeepShownFrame() { keep_shown_ = true; }
  // This frame changed only `part` of the window's back buffer (x, y from the bottom left,
  // width and height in pixels): where the window allows, only that part is shown, with no swap.
  // Parts changed by several draws in one frame are shown together.
  void ChangedOnly(const SDL_Rect& part);
  // Shows the frame drawn before, if it still waits. A frame that runs late is shown only while
  // the next is worked out, so that the rasteriser finishes it meanwhile; the game calls this
  // before it draws into the window again.
  void ShowDrawn();
  // True once after the window's shown picture was lost (uncovered, resized, restored), so the
  // next frame must be drawn even if nothing in the game changed.
  bool TakeShownFrameLost() { return std::exchange(shown_lost_, false); }
  // The window's back buffer holds what was drawn into it before the last swap, so a frame
  // may redraw and copy only what changed.
  bool BackBufferKept() const { return back_buffer_kept_; }

  // Opens a link in the system's browser. A headless host only logs it, so that tests and
  // scripted runs never start a browser.
  bool OpenUrl(const std::string& url);

  // Text entry (and the input method's window) while a text field has the focus.
  void SetTextInput(bool on);

  // The host of the running game, or nullptr.
  static Host* Current();

 private:
  explicit Host(const HostOptions& options);
  bool OpenWindow(std::string* error);
  void PollEvents();
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void Translate(const SDL_Event& e);
  void UpdateCanvas();
  double MeasureStep();
  void SleepToTarget(bool drew_nothing);
  // Sleeps until the time on the steady clock, or until an event arrives where SDL can wait for one.
  void WaitUntil(uint64_t deadline_ns);
  bool ShowChangedPart(const SDL_Rect& part);
  bool Behind() const;

  HostOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext gl_ = nullptr;
  async::Loop loop_;
  std::optional<async::LoopOverride> loop_override_;
  FrameClock clock_;
  Input input_;
  CanvasMap canvas_;
  std::unique_ptr<Prefs> prefs_;
  std::filesystem::path data_folder_, cache_folder_, packed_folder_;
  int render_width_ = 0;
  WindowPart window_part_;
  std::optional<SDL_Rect> changed_part_;
  bool keep_shown_ = false;
  // A frame drawn and not yet shown, and the part of it that changed.
  bool drawn_unshown_ = false;
  std::optional<SDL_Rect> unshown_part_;
  bool offscreen_ = false;
  bool shown_lost_ = false;
  bool back_buffer_kept_ = false;
  bool wait_for_events_ = false;
  bool idle_waits_ = false;
  bool paused_ = false;
  bool quit_ = false;
  bool quit_announced_ = false;
  uint64_t last_frame_ns_ = 0;
  uint64_t frame_start_ns_ = 0;
};

}  // namespace kestrune::host
