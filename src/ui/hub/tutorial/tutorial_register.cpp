#include "ui/hub/tutorial/tutorial_register.h"

#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "core/ui/message_win.h"
#include "core/ui/ui_extension.h"
#include "platform/scene/template.h"
#include "ui/common/item_parts.h"
#include "ui/hub/hub_state.h"
#include "ui/hub/tutorial/dialog_win.h"
#include "ui/hub/tutorial/guide_manager.h"
#include "ui/hub/tutorial/guide_mask.h"
#include "ui/hub/tutorial/guide_win.h"

namespace kestrune {

void RegisterTutorial() {
  UIExtension::Register<DialogWin>();
  UIExtension::Register<GuideWin>();
  // The hub's windows call the engine when they open.
  hub::GuideCheck = [](std::string_view window) {
    if (GameApp::Installed().guide) GameApp::GuideManager().CheckExecute(std::string(window));
  };
  // The announcements of new weapons and skills show the item's own icon.
  MessageWin::ItemIcon = [](int id) {
    const auto* row = GameApp::Config().Tables().TbItemData().GetOrDefault(id);
    return row ? ItemSprite(row->Icon) : std::string();
  };
  scene::RegisterComponent("guide-controller",
                           [](scene::Node& n, const scene::Attributes&) { n.GetOrAdd<GuideController>(); });
}

}  // namespace kestrune
