/*
 * Passes the lower layers' requests on to the message box, the async loop, the host, the battle
 * commands and the SDK. SavedPlayerView asks the archives for the save on every call and keeps no
 * copy, so a save loaded later shows at once. With no save it answers with the PlayerView default,
 * zero or false. The screen methods return a default ScreenSize when there is no host.
 */
#include "launcher/host_hooks.h"

#include <string_view>

#include <SDL.h>

#include "battle/bridge/command_help.h"
#include "core/app/game_app.h"
#include "core/ui/message_box.h"
#include "platform/async/loop.h"
#include "platform/host/host.h"
#include "platform/host/log.h"
#include "platform/host/wall_clock.h"
#include "services/sdk/sdk_manager.h"

namespace kestrune::launcher {

void GameHooks::ShowTip(const std::string& text) { MessageBox::Instance().ShowTip(text); }

double GameHooks::RealTimeSinceStartup() const { return async::Current().RealTime(); }

// The time passed in plays no part: the offset is the one the wall clock reports.
int64_t GameHooks::LocalUtcOffset(int64_t) const { return host::Wall().UtcOffset(); }

// Does no checking itself: it acquires a command object from CommandHelp and sends it to the
// battle through the same instance.
void GameHooks::CheckVictory() {
  auto& commands = battle::CommandHelp::Instance();
  commands.CToECommand(commands.Acquire<battle::ctoe_CheckVictory>());
}

void GameHooks::GetStatistics(bool fresh) {
  // Tests the installed part before using the accessor, so a request made before Game::Init has
  // run is dropped.
  if (GameApp::Installed().sdk) GameApp::SdkMgr().GetStatistics(fresh);
}

// For a 1280x720 window on a 1920x1080 desktop this gives 1920x1080. Under the offscreen driver,
// without a window, or when SDL cannot read the mode, it gives the drawable size instead.
ScreenSize GameHooks::DisplayResolution() const {
  host::Host* host = host::Host::Current();
  if (!host) return {};
  // The offscreen driver's made-up display is no screen a player has: there, as on a phone,
  // the window is the whole display, so the quality setting caps nothing narrower than it.
  const char* driver = SDL_GetCurrentVideoDriver();
  // SDL returns null while no video driver is initialised, and a string_view must not be built
  // from null.
  if (driver && std::string_view(driver) == "offscreen") return CurrentScreen();
  SDL_DisplayMode mode;
  // Headless is tested first, so the window is not asked for its display when there is none. SDL
  // reports success as 0.
  if (!host->Headless() && SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(host->Window()), &mode) == 0)
    return {mode.w, mode.h};
  return CurrentScreen();
}

ScreenSize GameHooks::CurrentScreen() const {
  host::Host* host = host::Host::Current();
  if (!host) return {};
  ScreenSize size;
  host->DrawableSize(&size.width, &size.height);
  return size;
}

// The frames are drawn at the width asked and scaled into the window, which keeps its size
// and mode: a desktop player's window never turns full screen.
void GameHooks::SetResolution(ScreenSize size, bool) {
  host::Host* host = host::Host::Current();
  if (!host) return;
  // Only the width reaches the host; the height asked for goes no further than the log.
  host->SetRenderWidth(size.width);
  log::Debug("frames drawn {}x{}, scaled into the window", size.width, size.height);
}

void GamePrompts::ShowTip(const std::string& text) { MessageBox::Instance().ShowTip(text); }

float SavedPlayerView::SoundValue() const {
  auto* d = archives_.Data();
  return d ? d->msetting().soundvalue() : PlayerView::SoundValue();
}

float SavedPlayerView::BgmValue() const {
  auto* d = archives_.Data();
  return d ? d->msetting().bgmvalue() : PlayerView::BgmValue();
}

// Either record is enough: exemptads at 0 with isdayads set still gives true. The null test comes
// first, so no save means no exemption.
bool SavedPlayerView::IsExemptAds() const {
  auto* d = archives_.Data();
  return d && (d->mtask().exemptads() == 1 || d->mtask().isdayads());
}

int32_t SavedPlayerView::CameraId() const {
  auto* d = archives_.Data();
  return d ? d->mguide().topcameraid() : 0;
}

int32_t SavedPlayerView::CurLevelId() const {
  auto* d = archives_.Data();
  return d ? d->mplayer().curlevelid() : 0;
}

// Falls back to the PlayerView default, unlike the level id and the resources, which fall back to
// 0.
int32_t SavedPlayerView::RoleLevel() const {
  auto* d = archives_.Data();
  return d ? d->mrole().level() : PlayerView::RoleLevel();
}

int64_t SavedPlayerView::Metal() const {
  auto* d = archives_.Data();
  return d ? d->mbag().basicres().mmetal() : 0;
}

int64_t SavedPlayerView::Energy() const {
  auto* d = archives_.Data();
  return d ? d->mbag().basicres().menergy() : 0;
}

// The 0 given without a save also keeps ProcedureChangeScene from opening its loading window,
// which needs a guide id above 3.
int32_t SavedPlayerView::GuideId() const {
  auto* d = archives_.Data();
  return d ? d->mguide().curguideid() : 0;
}

}  // namespace kestrune::launcher
