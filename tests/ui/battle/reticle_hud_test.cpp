/*
 * Checks that a screen point sent as an event puts the HUD's reticle on the matching point of the
 * overlay canvas. The fixture places a tagged camera with a 540 by 960 screen in the hub's stage
 * and installs that stage before a window opens. The test dispatches one point, steps, and reads
 * back where the node stands.
 */
#include <gtest/gtest.h>

#include "../hub/hub_fixture.h"
#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/scene/camera.h"
#include "ui/battle/battle_windows.h"
#include "ui/battle/overlay_space.h"
#include "ui/battle/reticle_hud.h"

namespace kestrune {
namespace {

struct Reticle : testing_support::HubWorld {
  scene::Camera* camera = nullptr;
  Reticle() {
    scene::Node* node = stage.NewRoot("Main Camera");
    node->tag = "MainCamera";
    node->position = {0, 230, -60};
    node->rotation = glm::angleAxis(glm::radians(57.f), glm::vec3(1, 0, 0));
    camera = &node->Add<scene::Camera>();
    camera->fov_y = 92;
    camera->far_plane = 3000;
    camera->screen = {540, 960};
    // The installed parts are read first and only the stage is replaced, so the rest stay.
    GameAppParts parts = GameApp::Installed();
    parts.stage = &stage;
    GameApp::Install(parts);
    RegisterBattleWindows();
  }
};

TEST_F(Reticle, TheReticleStandsOverTheReportedScreenPoint) {
  UIExtension::OpenUI("ReticleHud");
  Step();
  Step();
  auto* hud = dynamic_cast<ReticleHud*>(UIExtension::GetUI("ReticleHud"));
  ASSERT_TRUE(hud);
  EventMgr::Dispatch(EventDefine::UI_ReticlePos, glm::vec2(135, 720));
  Step();
  glm::vec2 at = overlay::CanvasPoint(*hud->node()->FindDeep("Reticle"));
  // A quarter across and three quarters up the screen, on a canvas of 1080 by 1920.
  EXPECT_NEAR(at.x, 270, 2);
  EXPECT_NEAR(at.y, 1440, 2);
}

}  // namespace
}  // namespace kestrune
