/*
 * Drives a CameraManager over a small hand-built scene and checks which virtual camera is live,
 * where it stands and what a screen shows through it. The fixture creates the camera nodes first;
 * a test then constructs the manager and switches views by dispatching events on the global bus.
 * Results are read back from the manager's cameras and public fields. The framing tests repeat
 * their checks over several screen shapes, since field of view and pitch change with the shape.
 */
#include "services/camera/camera_manager.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "fixture.h"
#include "services/camera/top_framing.h"

namespace kestrune {
namespace {

// The start scene's cameras, as the game entry carries them.
struct CameraTest : testing_support::ServiceTest {
  scene::Stage stage;
  scene::Node* station = nullptr;
  // Runs before a test constructs its manager, so the nodes are in place by then. The rig on the
  // main camera is what the blend checks read.
  CameraTest() {
    auto* entry = stage.NewRoot("GameEntry");
    auto* main = entry->NewChild("MainCamera");
    main->tag = "MainCamera";
    main->Add<scene::Camera>();
    main->Add<scene::CameraRig>();
    entry->NewChild("Builtin")->NewChild("UI")->NewChild("UICamera")->Add<scene::Camera>();
    auto* root = entry->NewChild("CameraRoot");
    for (auto name : {"TopVirtualCamera", "ShipVirtualCamera", "TurretVirtualCamera", "CustomVirtualCamera",
                      "SpacecraftVirtualCamera"})
      root->NewChild(name)->Add<scene::VirtualCamera>();
    station = stage.NewRoot("Station");
  }
  // The id is fixed at 7, which the LookAtId and resolver checks expect. The same node goes into
  // both node arguments.
  void Change(eCameraType type, scene::Node* follow = nullptr, glm::vec3 offset = {}) {
    EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, type, uint64_t{7}, follow, follow, offset);
  }
  static bool Live(scene::VirtualCamera* c) { return c->IsActiveAndEnabled(); }
};

// Compares axis by axis, so a failure names the one that is off.
void ExpectNear(glm::vec3 a, glm::vec3 b, float within = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, within);
  EXPECT_NEAR(a.y, b.y, within);
  EXPECT_NEAR(a.z, b.z, within);
}

// The chosen view gets priority 100 and the one it replaces falls back to 10 and goes inactive.
TEST_F(CameraTest, ViewsTakeTheirPrioritiesAndTheTopCameraItsStep) {
  CameraManager cams(stage, {1080, 1920});
  ASSERT_NE(cams.MainCamera(), nullptr);
  ASSERT_NE(cams.UICamera(), nullptr);
  for (auto* c : {cams.TopVirtualCamera(), cams.ShipVirtualCamera(), cams.TurretVirtualCamera(),
                  cams.SpacecraftVirtualCamera(), cams.CustomVirtualCamera()})
    EXPECT_FALSE(Live(c));

  // Set before the switch, so the top view lands on entry 4 of TopCameraPosition.
  player.camera = 4;
  Change(eCameraType::Top);
  EXPECT_TRUE(Live(cams.TopVirtualCamera()));
  EXPECT_EQ(cams.TopVirtualCamera()->priority, 100);
  EXPECT_EQ(cams.ShipVirtualCamera()->priority, 10);
  ExpectNear(cams.TopVirtualCamera()->node().WorldPosition(), cams.TopCameraPosition[4]);
  EXPECT_EQ(cams.TopVirtualCamera()->fov_y, cams.TopCameraFov);

  Change(eCameraType::Ship, station, {0, 100, -78});
  EXPECT_FALSE(Live(cams.TopVirtualCamera()));
  EXPECT_TRUE(Live(cams.ShipVirtualCamera()));
  EXPECT_EQ(cams.ShipVirtualCamera()->priority, 100);
  EXPECT_EQ(cams.TopVirtualCamera()->priority, 10);
  EXPECT_EQ(cams.ShipVirtualCamera()->follow.get(), station);
  EXPECT_EQ(cams.ShipVirtualCamera()->follow_offset, glm::vec3(0, 100, -78));
  EXPECT_EQ(cams.LookAtId, 7u);

  Change(eCameraType::Turret, station, {0, 30, -40});
  EXPECT_EQ(cams.TurretVirtualCamera()->priority, 100);
  EXPECT_EQ(cams.CurCameraType, eCameraType::Turret);
  EXPECT_EQ(cams.MainCamera()->node().Get<scene::CameraRig>()->default_blend.seconds, 1.f);

  // Into and out of the spacecraft view both cut.
  Change(eCameraType::Spacecraft, station);
  EXPECT_TRUE(Live(cams.SpacecraftVirtualCamera()));
  EXPECT_EQ(cams.MainCamera()->node().Get<scene::CameraRig>()->default_blend.seconds, 0.f);
  // The step changes while another view is live and is picked up on the return to the top view.
  player.camera = 0;
  Change(eCameraType::Top);
  EXPECT_EQ(cams.MainCamera()->node().Get<scene::CameraRig>()->default_blend.seconds, 0.f);
  ExpectNear(cams.TopVirtualCamera()->node().WorldPosition(), cams.TopCameraPosition[0]);
  Change(eCameraType::Ship, station);
  // Neither end of this switch is the spacecraft view, so the one-second blend is back.
  EXPECT_EQ(cams.MainCamera()->node().Get<scene::CameraRig>()->default_blend.seconds, 1.f);

  // Key value 0 turns the custom view on and 1 turns it off. Its 101 outranks the 100 of whichever
  // view was chosen.
  EventMgr::Dispatch(EventDefine::KeyChangeCamera, 0);
  EXPECT_TRUE(Live(cams.CustomVirtualCamera()));
  EXPECT_EQ(cams.CustomVirtualCamera()->priority, 101);
  EventMgr::Dispatch(EventDefine::KeyChangeCamera, 1);
  EXPECT_FALSE(Live(cams.CustomVirtualCamera()));
}

TEST_F(CameraTest, TheStationSitsOnTheBottomPanelAtEveryStepAndScreen) {
  CameraManager cams(stage, {1080, 1920});
  float widest_far = 0;
  // 1440x3200 has the same shape as 1080x2400 and differs only in pixel count; 1200x1920 is wider
  // than 9:16.
  for (glm::vec2 screen : {glm::vec2{1080, 1920}, glm::vec2{1080, 2160}, glm::vec2{1080, 2400},
                           glm::vec2{1440, 3200}, glm::vec2{1200, 1920}}) {
    cams.InitTopCameraPos(screen);
    TopFraming framing = TopFraming::For(screen);
    // Canvas height for a width of 1080, but at least 1920: 1440x3200 gives 2400, while 1200x1920
    // would give 1728 and is raised to 1920.
    float canvas = std::max(1920.f, 1080.f * screen.y / screen.x);
    for (size_t step = 0; step < cams.TopCameraPosition.size(); ++step) {
      glm::vec3 at = cams.TopCameraPosition[step];
      SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " step " << step);
      EXPECT_NEAR(framing.RowOf(at, TopFraming::StationBack, screen), TopFraming::PanelTop, 0.5f);
      // The station's front edge and the approach are above the panel, in the picture.
      float front = framing.RowOf(at, TopFraming::StationBack + 86, screen);
      EXPECT_GT(front, TopFraming::PanelTop + 250);
      EXPECT_LT(front, canvas * 0.7f);
      // Its whole width shows: the deck is 120 across.
      float distance = glm::length(glm::vec2(at.y, at.z));
      // Distance times the tangent of half the vertical angle is half the visible height, and 9/16
      // of that is half the width. It must exceed 62: half the deck's 120, plus a margin of 2.
      EXPECT_GT(distance * std::tan(glm::radians(TopFraming::WideFov) / 2) * 9 / 16, 62.f);
    }
    // The three 1080-wide screens come in order of rising height, so the field of view may not
    // shrink from one to the next.
    if (screen.x == 1080) {
      // Taller screens keep the width, and tilt down so their top edge looks as far up the
      // approach as on 9:16.
      EXPECT_GE(cams.TopCameraFov, widest_far);
      widest_far = cams.TopCameraFov;
      // Pitch minus half the field of view is the angle of the picture's top edge. If the field of
      // view grows by 10 degrees, the pitch must grow by 5 to hold that edge.
      EXPECT_NEAR(cams.TopCameraPitch - cams.TopCameraFov / 2, TopFraming::Pitch - TopFraming::WideFov / 2,
                  1e-3f);
    }
  }
  // The check inside the loop would also pass with a constant field of view; this one proves that
  // it grew.
  EXPECT_GT(widest_far, TopFraming::WideFov);
}

TEST_F(CameraTest, TheLookedAtObjectGivesTheSkillFiringPoint) {
  CameraManager cams(stage, {1080, 1920});
  EXPECT_FALSE(cams.GetSkillFiringPoint());  // nothing to look at yet

  std::vector<std::pair<eCameraType, uint64_t>> asked;
  // Records each question before answering with the station, so the last check can tell which
  // views asked.
  cams.SetLookResolver([&](eCameraType view, uint64_t id) {
    asked.emplace_back(view, id);
    return CameraManager::LookTarget{nullptr, station};
  });
  Change(eCameraType::Top);
  ExpectNear(*cams.GetSkillFiringPoint(), {0, 10, 30});
  // Moved between the two queries: the x of the second point follows the station, while the ship
  // view's own offset is (0, 10, 25) instead of (0, 10, 30).
  station->position = {10, 0, 0};
  Change(eCameraType::Ship, station);
  ExpectNear(*cams.GetSkillFiringPoint(), {10, 10, 25});
  Change(eCameraType::Spacecraft, station);
  EXPECT_FALSE(cams.GetSkillFiringPoint());
  // Two entries for three switches: the spacecraft view gave no point and did not ask the
  // resolver.
  EXPECT_EQ(asked,
            (std::vector<std::pair<eCameraType, uint64_t>>{{eCameraType::Top, 7}, {eCameraType::Ship, 7}}));
}

TEST_F(CameraTest, TheCraftViewShowsASentrysRangeOnEverySideOfEveryScreen) {
  // The craft's look-at point slants the view down by 70 degrees; the scene puts the view 500
  // behind it.
  scene::Node* look = stage.NewRoot("LookAtRoot");
  look->rotation = glm::angleAxis(glm::radians(70.f), glm::vec3(1, 0, 0));
  auto* view = stage.Find("GameEntry/CameraRoot/SpacecraftVirtualCamera")->Get<scene::VirtualCamera>();
  view->follow_offset = {0, 0, -500};
  // A plain camera that copies the virtual camera's pose and lens, so that world points can be
  // projected to pixels.
  scene::Node* eye = stage.NewRoot("Eye");
  auto& lens = eye->Add<scene::Camera>();
  for (glm::vec2 screen : {glm::vec2{1080, 1920}, glm::vec2{1080, 2400}, glm::vec2{1200, 1920}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    // The screen size is a constructor argument, so each shape gets a fresh manager on the same
    // stage.
    CameraManager cams(stage, screen);
    Change(eCameraType::Spacecraft, look);
    // Copied after the switch, so that the pose and field of view are those of the live spacecraft
    // view.
    eye->position = view->Position();
    eye->rotation = view->Rotation();
    lens.fov_y = view->fov_y;
    lens.screen = screen;
    float height = 1080 * screen.y / screen.x;
    // A sentry at its range of 100, its span of 12 included, shows whole in any direction,
    // between the top bar (240 high) and the card shop (320).
    for (int degrees = 0; degrees < 360; degrees += 15) {
      // A unit vector on the ground plane: 0 degrees points along +z and 90 along +x.
      glm::vec3 side(std::sin(glm::radians(float(degrees))), 0, std::cos(glm::radians(float(degrees))));
      // Scales pixels to a 1080-wide canvas, the unit of the bar heights; on a 1200-wide screen,
      // 1200 becomes 1080.
      glm::vec3 at = lens.WorldToScreen(side * 112.f) * (1080 / screen.x);
      EXPECT_GT(at.x, 0) << degrees;
      EXPECT_LT(at.x, 1080) << degrees;
      // Screen y counts up from the bottom, so the card shop sets the lower limit and the top bar
      // the upper one.
      EXPECT_GT(at.y, 320) << degrees;
      EXPECT_LT(at.y, height - 240) << degrees;
    }
    // ...and the view is no wider than it needs to be: the craft stays large.
    EXPECT_GT(lens.WorldToScreen({150, 0, 0}).x, screen.x);
  }
}

// The extra camera is added after the manager is built, so the scene-change event has to be what
// switches its node off.
TEST_F(CameraTest, CamerasOfALoadedSceneGoQuiet) {
  CameraManager cams(stage, {1080, 1920});
  auto* level = stage.NewRoot("SceneLevel_1");
  auto* extra = level->NewChild("Camera");
  extra->Add<scene::Camera>();
  EventMgr::Dispatch(EventDefine::SceneChangeAfter, "0");
  EXPECT_FALSE(extra->active_self());
  EXPECT_TRUE(cams.MainCamera()->node().active_self());
  EXPECT_TRUE(cams.UICamera()->node().active_self());
}

}  // namespace
}  // namespace kestrune
