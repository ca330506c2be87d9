#include "ui/hub/tutorial/tutorial_register.h"

#include "core/ui/ui_extension.h"
#include "platform/scene/template.h"
#include "ui/hub/tutorial/dialog_win.h"
#include "ui/hub/tutorial/guide_mask.h"
#include "ui/hub/tutorial/guide_win.h"

namespace kestrune {

void RegisterTutorial() {
  UIExtension::Register<DialogWin>();
  UIExtension::Register<GuideWin>();
  scene::RegisterComponent("guide-controller",
                           [](scene::Node& n, const scene::Attributes&) { n.GetOrAdd<GuideController>(); });
}

}  // namespace kestrune
