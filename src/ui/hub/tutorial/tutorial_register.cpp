/*
 * Registers the two tutorial windows and the guide mask, and installs the hook through which hub
 * windows pass their name to the guide manager.
 */
#include "ui/hub/tutorial/tutorial_register.h"

#include "core/app/game_app.h"
#include "core/ui/ui_extension.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/tutorial/dialog_win.h"
#include "ui/hub/tutorial/guide_manager.h"
#include "ui/hub/tutorial/guide_panel.h"
#include "ui/hub/tutorial/guide_win.h"

namespace kestrune {

void RegisterTutorial() {
  UIExtension::Register<DialogWin>();
  UIExtension::Register<GuideWin>();
  // The hub's windows call the engine when they open.
  hub::GuideCheck = [](std::string_view window) {
    // Without an installed guide the call does nothing.
    if (GameApp::Installed().guide) GameApp::GuideManager().CheckExecute(std::string(window));
  };
  RegisterGuideMask();
}

}  // namespace kestrune
