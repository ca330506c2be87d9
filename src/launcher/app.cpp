/*
 * Starts the program, runs its frames and draws them. Open builds an App and runs Start, which
 * sets up the host, renderer, text, sprites, models, canvas and asset store in that order, since
 * later steps use the earlier ones, and then hands control to the launcher's phases. Those call
 * EnterGame, which creates the game. From then on each Step feeds input, advances phases, game,
 * scene and tweens, and calls Draw, which compares the new picture with the shown one to redraw
 * all, a part or nothing.
 */
#include "launcher/app.h"

#include <cstdlib>

#include <fmt/format.h>

#include "core/def/game_def.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "core/timer/timer_time_utility.h"
#include "core/utils/ui_texture_animation.h"
#include "launcher/game.h"
#include "launcher/scene_scripts.h"
#include "launcher/sprite_bridge.h"
#include "platform/framework/sprite_assets.h"
#include "platform/host/files.h"
#include "platform/host/log.h"
#include "platform/host/wall_clock.h"
#include "platform/render/components/scene_drawer.h"
#include "platform/scene/camera.h"
#include "platform/scene/template_assets.h"
#include "platform/tween/tween.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/components.h"
#include "ui/club/gift_bag_win.h"

namespace kestrune::launcher {
namespace fs = std::filesystem;

namespace {

// A packed file's text; throws naming the file when it cannot be read.
std::string ReadData(const fs::path& file) {
  auto bytes = host::ReadFile(file);
  if (!bytes) throw std::runtime_error("cannot read " + file.string());
  return std::move(*bytes);
}

}  // namespace

std::unique_ptr<App> App::Open(const Settings& settings, std::string* error) {
  std::unique_ptr<App> app(new App(settings));
  // A failed Start drops the half-built App, so the destructor must cope with members that were
  // never set.
  if (!app->Start(error)) return nullptr;
  return app;
}

App::App(const Settings& settings) : settings_(settings) {}

App::~App() {
  // The phases go first, while the game, the launcher's local state and the scene they work with
  // still exist. The sprite table is not a member of App, so it has to be emptied by hand.
  procedures_.Destroy();
  game_.reset();
  local_.reset();
  stage_.Clear();
  widgets::Sprites().Clear();
}

bool App::Start(std::string* error) {
  auto fail = [&](std::string what) {
    if (error) *error = std::move(what);
    return false;
  };
  host_ = host::Host::Open(settings_.host, error);
  if (!host_) return false;
  // Two games on one player folder would write over each other's saves.
  folder_lock_ = host::FolderLock::Take(host_->DataFolder(), error);
  if (!folder_lock_) return false;
  // With no display SDL falls back to an invisible window; a player would see nothing at all.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  // An invisible driver is accepted when the run is headless or when SDL_VIDEODRIVER is set; only
  // an unrequested fallback is refused.
  if (!host_->Headless() && driver && (!asked || !*asked) &&
      (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy"))
    return fail("no display: run under X11 or Wayland, or under Xvfb (xvfb-run kestrune)");
  if (host_->PackedFolder().empty())
    return fail("no game data next to the program: build it with `make` (or set KESTRUNE_DATA)");
  const fs::path data = host_->PackedFolder();
  try {
    renderer_ = std::make_unique<render::Renderer>();
    renderer_->SetWindowKept(host_->BackBufferKept());
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  try {
    text_ = std::make_unique<widgets::TextEngine>(widgets::Font::OpenDefault(), &renderer_->textures(),
                                                  host_->Canvas().scale);
  } catch (const widgets::FontError& e) {
    return fail(e.what());
  }

  std::error_code ec;
  for (auto& e : fs::directory_iterator(data / "atlases", ec)) {
    if (e.path().extension() != ".json") continue;
    std::string name = e.path().stem().string(), why;
    render::Atlas& atlas = atlases_.emplace_back();
    if (!atlas.Load(data / "atlases", name, renderer_->textures(), why)) return fail(why);
    AddAtlasSprites(name, atlas, widgets::Sprites());
  }
  // A missing folder sets ec and skips the loop, while a folder without .json files leaves the
  // list empty; both end in the same message.
  if (ec || atlases_.empty())
    return fail(fmt::format("no sprite atlases in {}: build the game with `make`", data.string()));
  std::vector<render::ContentError> errors;
  // Loading can collect several errors, but only the first is reported.
  if (!models_.LoadFolder(data / "models", errors)) return fail(errors.front().Text());
  models_.Upload(*renderer_);
  render::RegisterRenderComponents(
      [this](const std::string& name) -> const render::Model& { return models_.Get(name); });

  widgets::RegisterComponents();
  canvas_ = stage_.NewRoot("Canvas");
  canvas_->Add<widgets::Canvas>().size = {host::CanvasMap::kWidth, host_->Canvas().height};
  ui_.AddRoot(canvas_);
  // The width in canvas units is fixed, so a resize changes only the height and the text scale.
  // The connection is tied to scope_, which is declared last and therefore destroyed before the
  // canvas and text engine the callback touches.
  host_->on_resize.Connect(scope_, [this](const host::CanvasMap& c) {
    canvas_->Get<widgets::Canvas>()->size = {host::CanvasMap::kWidth, c.height};
    text_->SetPixelsPerUnit(c.scale);
  });

  store_ = std::make_unique<assets::Store>(data);
  // The game's asset paths start with this folder; the layouts that answer them are indexed.
  store_->AddPathPrefix("Assets/Res/HotRes/");
  try {
    store_->LoadAliases(data / "assets.index");
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  // Templates, sprites and component names are set up before the scene and the splash are
  // instantiated below, which look them up.
  scene::UseTemplates(*store_);
  framework::UseSprites(*store_, renderer_->textures());
  // use_store_ is declared after store_, so it is destroyed before the store it was made from.
  use_store_.emplace(*store_);
  scene::RegisterSceneComponents();
  RegisterSceneScripts();
  UITextureAnimation::Register();

  // These are process-wide settings, set before the first scene, splash or phase can read them.
  TimerTimeUtility::Settings().offline = settings_.offline;
  GameDef::IsDebug = settings_.debug;
  if (!settings_.time_server.empty()) TimerTimeUtility::Settings().sntp_servers = {settings_.time_server};
  if (settings_.offline) log::Info("offline: the device clock stands in for network time");

  try {
    stage_.Add(store_->Get<scene::Template>("scenes/game_entry")->Instantiate());
    scene::Node* splash = canvas_->AddChild(LoadTemplate("layouts/launcher/splash.xml")->Instantiate());
    splash->Add<GameSplash>();
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  log::Info("GameLocal star...{}", SDL_GetPlatform());
  // The first callback enters the game; the second posts its continuation to the current async
  // queue instead of calling it on the spot.
  local_ = std::make_unique<GameLocal>(
      [this] { EnterGame(); }, [](std::function<void()> done) { async::Current().Post(std::move(done)); });
  auto phases = LauncherPhases(*local_);
  // The pointer is taken before the vector is moved from. It stays good because moving the vector
  // moves the owners, not the phase objects.
  framework::Procedure* launch = phases.front().get();
  procedures_.Reset(std::move(phases), launch);
  return true;
}

void App::EnterGame() {
  GameHost game{*host_, stage_, *canvas_, *store_, procedures_, {}, false};
  // An empty client id or store address keeps the default already in sdk, whereas the token and
  // the gift address are assigned even when empty.
  game.sdk.client_id = settings_.client_id.empty() ? game.sdk.client_id : settings_.client_id;
  game.sdk.client_token = settings_.token;
  if (!settings_.store_url.empty()) game.sdk.server_url = settings_.store_url;
  GiftBagWin::ApiUrl = settings_.gift_url;
  if (!game.sdk.client_id.empty()) GiftBagWin::ClientId = game.sdk.client_id;
  // game_ is set before Main runs, so code reached from Main already finds it through CurrentGame.
  game_ = std::make_unique<Game>(game);
  game_->Main();
}

void App::SkipTime(double seconds) {
  host::Wall().Skip(seconds);
  // The wall clock has moved by now, so a skip made during the launcher still counts. The event is
  // held back until there is a game with models and a network time that is not negative.
  if (!game_ || !game_->Models() || game_->Models()->runTime.NetWorkTime < 0) return;
  EventMgr::Dispatch(EventDefine::GetNetworkTime, TimerTimeUtility::Now() / 1000);
}

std::vector<scene::Node*> App::Windows() const {
  std::vector<scene::Node*> windows;
  framework::Forms* forms = UIExtension::forms();
  for (auto& child : canvas_->children()) {
    if (child->destroying()) continue;
    // Before the forms exist, no child counts as a group and each one is listed as a window
    // itself.
    framework::UiGroup* group = forms ? forms->GetGroup(child->name()) : nullptr;
    // A matching name is not enough: the group's node must be this very child. Only then are its
    // children listed in its place.
    if (!group || &group->node() != child.get()) {
      windows.push_back(child.get());
      continue;
    }
    for (auto& window : child->children())
      if (!window->destroying()) windows.push_back(window.get());
  }
  return windows;
}

std::shared_ptr<const scene::Template> App::LoadTemplate(const std::string& path) {
  const fs::path data = host_->PackedFolder();
  std::string file = scene::TemplateFile(path);
  // Included templates are read from the same packed folder. The reader holds its own copy of the
  // path, and a missing file throws, which Start catches for the splash.
  return scene::Template::Parse(file, ReadData(data / file),
                                [data](const std::string& p) { return ReadData(data / p); });
}

bool App::Frame() {
  return host_->Frame([this](const host::FrameTime& t) { Step(t); });
}

void App::Run() {
  while (Frame()) {
  }
}

void App::Step(const host::FrameTime& t) {
  host::Input& input = host_->GetInput();
  // Queued events join the host's input before the interface handles it, so they act in this
  // frame, and the clear makes each count once.
  for (auto& e : queued_) input.Push(e);
  queued_.clear();
  ui_.Handle(input);
  auto dt = static_cast<float>(t.delta);
  auto real = static_cast<float>(t.unscaled_delta);
  // Screen points are canvas units: the battle camera sees the canvas's shape.
  if (auto* camera = scene::Camera::Main(stage_))
    camera->screen = {host::CanvasMap::kWidth, host_->Canvas().height};
  // Phases, game and tweens receive both the game time and the unscaled time; the scene receives
  // only the game time. Drawing comes last so that it shows the results of all of them.
  procedures_.Update(dt, real);
  if (game_) game_->Update(dt, real);
  stage_.Update(dt);
  stage_.LateUpdate(dt);
  tween::Current().Tick(dt, real);
  // A game drawn only when asked shows nothing new in between: no swap.
  if (draw_every_frame_)
    Draw(false);
  else
    host_->KeepShownFrame();
}

void App::Draw(bool always) {
  int w = 0, h = 0;
  host_->DrawableSize(&w, &h);
  const render::Frame3D& world = scene_drawer_.Fill(stage_);
  // A world that moved is drawn whatever the interface does: it goes to the rasteriser first,
  // which draws it while the interface is laid out.
  if (!world.Empty() && !(shown_.valid && shown_.world == world)) {
    // Reaching this point means the world differs from the shown one or nothing valid is shown, so
    // like_shown is false below and the full Draw is sure to follow.
    renderer_->SetRenderWidth(host_->RenderWidth());
    renderer_->DrawWorld(world, {w, h});
  }
  list_.Clear();
  ui_.Draw(text_.get(), list_);
  // Read after the interface has been laid out, so texture changes made during that step are
  // included.
  const uint64_t textures = renderer_->textures().Changes();
  // Fetched into a local on each call; inside the condition below, short-circuiting would skip it
  // whenever `always` is set.
  const bool lost = host_->TakeShownFrameLost();
  const host::CanvasMap& c = host_->Canvas();
  // Interface motion under a pixel is not worth a frame: an idle screen that only bobs slowly
  // is drawn a few times a second instead of sixty, each time a whole pixel on.
  const float still = 1.0f / (c.scale > 0 ? c.scale : static_cast<float>(w) / 1080.f);
  const bool like_shown = !always && !lost && shown_.valid && shown_.width == w && shown_.height == h &&
                          shown_.render_width == host_->RenderWidth() && shown_.textures == textures &&
                          shown_.world == world;
  // At a scale of 2, still is 0.5 canvas units. The comparison is with the last drawn list, not
  // the previous frame's, so slow drift adds up until it reaches a pixel and is drawn.
  if (like_shown && render::SamePicture(shown_.ui, list_, still)) {
    host_->KeepShownFrame();
    return;
  }
  // Where only a few quads moved, only their pixels are drawn again.
  std::optional<glm::vec4> changed;
  // A partial redraw is considered only when size, textures and world all match; otherwise changed
  // stays empty and the renderer gets a null area.
  if (like_shown) changed = render::ChangedArea(shown_.ui, list_);
  ++drawn_frames_;
  renderer_->SetRenderWidth(host_->RenderWidth());
  host_->ShowDrawn();
  // A world with nothing in it is only the backdrop, which the pages shown over it cover: not
  // drawing it halves the cost of each redraw of a hub page.
  renderer_->Draw(world.Empty() ? nullptr : &world, &list_, {w, h}, {c.scale, c.offset_x},
                  changed ? &*changed : nullptr);
  // Asked after Draw, because the part of the window to pass on to the host depends on what was
  // just drawn.
  const glm::ivec4 part = renderer_->WindowPart();
  host_->ChangedOnly({part.x, part.y, part.z, part.w});
  shown_.world = world;
  // The swap keeps the drawn list without copying it; the old one lands in list_ and is cleared by
  // the next Draw.
  std::swap(shown_.ui, list_);
  shown_.width = w;
  shown_.height = h;
  shown_.render_width = host_->RenderWidth();
  shown_.textures = textures;
  shown_.valid = true;
}

bool App::Shot(const fs::path& file) {
  // Forcing the draw rules out both the kept frame and the partial redraw, and works even while
  // drawing every frame is switched off. It also adds to DrawnFrames.
  Draw(true);
  int w = 0, h = 0;
  host_->DrawableSize(&w, &h);
  return renderer_->SaveScreenshot(file, {w, h});
}

}  // namespace kestrune::launcher
