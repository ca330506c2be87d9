/*
 * Starts the zooming hole on the window's button and registers the two mask elements with the
 * scene's component factory.
 */
#include "ui/hub/tutorial/guide_panel.h"

#include "platform/host/log.h"
#include "platform/scene/template.h"
#include "ui/hub/tutorial/guide_mask.h"

namespace kestrune {

void GuidePanel::OnStart() {
  guideController = node().Get<GuideController>();
  scene::Node* parent = node().parent();
  scene::Node* target = parent ? parent->FindDeep("Button") : nullptr;
  if (!guideController || !target) return;
  // The hole opens at once at twice the button's size; with Direct, the last argument, the move
  // time, has no effect.
  const glm::vec2 center = guideController->Guide(target, GuideController::GuideType::Rect, 2, 0.5f,
                                                  GuideController::TranslateType::Direct, 1);
  log::Info("center=({}, {})", center.x, center.y);
}

void RegisterGuideMask() {
  scene::RegisterComponent("guide-controller",
                           [](scene::Node& n, const scene::Attributes&) { n.GetOrAdd<GuideController>(); });
  // The panel needs the controller on its own node when it starts, so this element adds both.
  scene::RegisterComponent("guide-panel", [](scene::Node& n, const scene::Attributes&) {
    n.GetOrAdd<GuideController>();
    n.GetOrAdd<GuidePanel>();
  });
}

}  // namespace kestrune
