#pragma once
// The running program: the host with its window, the renderer, the text engine, the sprites
// and models, the interface and the scene, and what is shown on them. The game and the script
// driver both start it here, so a scripted run plays exactly what a player sees.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "launcher/settings.h"
#include "platform/host/host.h"
#include "platform/render/atlas.h"
#include "platform/render/model.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/template.h"
#include "platform/widgets/interface.h"
#include "platform/widgets/text/font.h"

namespace kestrune::launcher {

class Showcase;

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
  // Input for the next frame, as if the player had given it.
  void Queue(const host::InputEvent& e) { queued_.push_back(e); }
  // Draws the current state into a PNG file.
  bool Shot(const std::filesystem::path& file);

  host::Host& Host() { return *host_; }
  widgets::Interface& Ui() { return ui_; }
  // The interface's root; its children are the open windows.
  scene::Node& Canvas() { return *canvas_; }
  // A template by its path under the data folder ("layouts/kit/dialog.xml").
  std::shared_ptr<const scene::Template> LoadTemplate(const std::string& path);
  const render::ModelLibrary& Models() const { return models_; }

 private:
  explicit App(const Settings& settings);
  bool Start(std::string* error);
  void Step(const host::FrameTime& t);
  void Draw();

  Settings settings_;
  std::unique_ptr<host::Host> host_;
  std::unique_ptr<render::Renderer> renderer_;
  std::unique_ptr<widgets::TextEngine> text_;
  std::vector<render::Atlas> atlases_;
  render::ModelLibrary models_;
  scene::Stage stage_;
  widgets::Interface ui_;
  scene::Node* canvas_ = nullptr;
  std::unique_ptr<Showcase> showcase_;
  std::vector<host::InputEvent> queued_;
  bool draw_every_frame_ = true;
  render::Frame3D world_;
  render::UiDrawList list_;
  Scope scope_;
};

}  // namespace kestrune::launcher
