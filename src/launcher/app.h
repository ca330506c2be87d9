#pragma once
// The running program: the host with its window, the renderer, the text engine, the sprites
// and models, the interface, the scene and the asset store, and the launcher's phases, which
// enter the game after the splash. The game and the script driver both start it here, so a
// scripted run plays exactly what a player sees.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/phases/launcher_phases.h"
#include "launcher/settings.h"
#include "platform/assets/store.h"
#include "platform/framework/procedure.h"
#include "platform/host/files.h"
#include "platform/host/host.h"
#include "platform/render/atlas.h"
#include "platform/render/components/scene_drawer.h"
#include "platform/render/model.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/template.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/text/font.h"

namespace kestrune::launcher {

class Game;

class App {
 public:
  // nullptr and a one-line reason that says what to do when the window, GL, the font or the
  // packed data is missing.
  static std::unique_ptr<App> Open(const Settings& settings, std::string* error);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // One frame; false once the game has quit.
  bool Frame();
  void Run();

  // Whether each frame is drawn; the script driver draws only for shots.
  void SetDrawEveryFrame(bool on) { draw_every_frame_ = on; }
  // The frames drawn anew so far: a frame that would look like the shown one is not.
  int64_t DrawnFrames() const { return drawn_frames_; }
  // Input for the next frame, as if the player had given it.
  void Queue(const host::InputEvent& e) { queued_.push_back(e); }
  // Moves the wall clock forward, and the network time with it once the game knows it:
  // offline the device clock is the network's, so the game hears the new time as if it had
  // asked again.
  void SkipTime(double seconds);
  // Draws the current state into a PNG file.
  bool Shot(const std::filesystem::path& file);

  host::Host& Host() { return *host_; }
  widgets::Interface& Ui() { return ui_; }
  widgets::TextEngine& Text() { return *text_; }
  // The interface's root; the window groups and the splash are its children.
  scene::Node& Canvas() { return *canvas_; }
  // The nodes of the open windows (and of the splash while it shows), bottom first.
  std::vector<scene::Node*> Windows() const;
  // The game once the launcher has entered it, else null.
  kestrune::launcher::Game* CurrentGame() const { return game_.get(); }
  GameLocal& Local() { return *local_; }
  framework::Procedures& Procedures() { return procedures_; }
  // A template by its path under the data folder ("layouts/kit/dialog.xml").
  std::shared_ptr<const scene::Template> LoadTemplate(const std::string& path);
  const render::ModelLibrary& Models() const { return models_; }
  render::Renderer& Renderer() { return *renderer_; }

 private:
  explicit App(const Settings& settings);
  bool Start(std::string* error);
  void Step(const host::FrameTime& t);
  // Draws the frame; unless `always`, only when it differs from the one shown.
  void Draw(bool always);
  void EnterGame();

  Settings settings_;
  // Before the host, so that it is let go last, after every file of the folder is written.
  std::unique_ptr<host::FolderLock> folder_lock_;
  std::unique_ptr<host::Host> host_;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<widgets::TextEngine> text_;
  std::vector<render::Atlas> atlases_;
  render::ModelLibrary models_;
  scene::Stage stage_;
  widgets::Interface ui_;
  scene::Node* canvas_ = nullptr;
  std::unique_ptr<assets::Store> store_;
  std::optional<assets::StoreOverride> use_store_;
  std::unique_ptr<GameLocal> local_;
  framework::Procedures procedures_;
  std::unique_ptr<kestrune::launcher::Game> game_;
  std::vector<host::InputEvent> queued_;
  bool draw_every_frame_ = true;
  int64_t drawn_frames_ = 0;
  render::SceneDrawer scene_drawer_;
  render::UiDrawList list_;
  // What the shown frame was drawn from, to tell when a frame would draw the same picture.
  struct Shown {
    render::Frame3D world;
    render::UiDrawList ui;
    int width = 0, height = 0, render_width = 0;
    uint64_t textures = 0;
    bool valid = false;
  } shown_;
  Scope scope_;
};

}  // namespace kestrune::launcher
