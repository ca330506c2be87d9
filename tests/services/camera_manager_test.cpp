#include "services/camera/camera_manager.h"

#include <gtest/gtest.h>

#include "core/events/event_define.h"
#include "fixture.h"

namespace kestrune {
namespace {

// The start scene's cameras, as the game entry carries them.
struct CameraTest : testing_support::ServiceTest {
  scene::Stage stage;
  scene::Node* station = nullptr;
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
  void Change(eCameraType type, scene::Node* follow = nullptr, glm::vec3 offset = {}) {
    EventMgr::Dispatch(EventDefine::ChangeVirtualCamera, type, uint64_t{7}, follow, follow, offset);
  }
  static bool Live(scene::VirtualCamera* c) { return c->IsActiveAndEnabled(); }
};

void ExpectNear(glm::vec3 a, glm::vec3 b, float within = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, within);
  EXPECT_NEAR(a.y, b.y, within);
  EXPECT_NEAR(a.z, b.z, within);
}

TEST_F(CameraTest, ViewsTakeTheirPrioritiesAndTheTopCameraItsStep) {
  CameraManager cams(stage, {1080, 1920});
  ASSERT_NE(cams.MainCamera(), nullptr);
  ASSERT_NE(cams.UICamera(), nullptr);
  for (auto* c : {cams.TopVirtualCamera(), cams.ShipVirtualCamera(), cams.TurretVirtualCamera(),
                  cams.SpacecraftVirtualCamera(), cams.CustomVirtualCamera()})
    EXPECT_FALSE(Live(c));

  player.camera = 4;
  Change(eCameraType::Top);
  EXPECT_TRUE(Live(cams.TopVirtualCamera()));
  EXPECT_EQ(cams.TopVirtualCamera()->priority, 100);
  EXPECT_EQ(cams.ShipVirtualCamera()->priority, 10);
  ExpectNear(cams.TopVirtualCamera()->node().WorldPosition(), {0, 230, -60.5f});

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
  player.camera = 0;
  Change(eCameraType::Top);
  EXPECT_EQ(cams.MainCamera()->node().Get<scene::CameraRig>()->default_blend.seconds, 0.f);
  ExpectNear(cams.TopVirtualCamera()->node().WorldPosition(), {-5, 90, -20});
  Change(eCameraType::Ship, station);
  EXPECT_EQ(cams.MainCamera()->node().Get<scene::CameraRig>()->default_blend.seconds, 1.f);

  EventMgr::Dispatch(EventDefine::KeyChangeCamera, 0);
  EXPECT_TRUE(Live(cams.CustomVirtualCamera()));
  EXPECT_EQ(cams.CustomVirtualCamera()->priority, 101);
  EventMgr::Dispatch(EventDefine::KeyChangeCamera, 1);
  EXPECT_FALSE(Live(cams.CustomVirtualCamera()));
}

TEST_F(CameraTest, TopPositionsFollowTheScreenShape) {
  CameraManager cams(stage, {1080, 1920});
  EXPECT_EQ(cams.TopCameraPosition, CameraManager::TopTableC);
  cams.InitTopCameraPos({1080, 2700});
  EXPECT_EQ(cams.TopCameraPosition, CameraManager::TopTableA);
  cams.InitTopCameraPos({1080, 3000});
  EXPECT_EQ(cams.TopCameraPosition, CameraManager::TopTableA);
  cams.InitTopCameraPos({1080, 2160});  // half-way from C to B
  ExpectNear(cams.TopCameraPosition[2], {0, 140, -24});
  cams.InitTopCameraPos({1080, 2520});  // r = 2.333: 40 % of the way from B to A
  ExpectNear(cams.TopCameraPosition[4], {0, 250 + 0.4f * 50, -58.3f + 0.4f * 2.3f}, 0.05f);
}

TEST_F(CameraTest, TheLookedAtObjectGivesTheSkillFiringPoint) {
  CameraManager cams(stage, {1080, 1920});
  EXPECT_FALSE(cams.GetSkillFiringPoint());  // nothing to look at yet

  std::vector<std::pair<eCameraType, uint64_t>> asked;
  cams.SetLookResolver([&](eCameraType view, uint64_t id) {
    asked.emplace_back(view, id);
    return CameraManager::LookTarget{nullptr, station};
  });
  Change(eCameraType::Top);
  ExpectNear(*cams.GetSkillFiringPoint(), {0, 10, 30});
  station->position = {10, 0, 0};
  Change(eCameraType::Ship, station);
  ExpectNear(*cams.GetSkillFiringPoint(), {10, 10, 25});
  Change(eCameraType::Spacecraft, station);
  EXPECT_FALSE(cams.GetSkillFiringPoint());
  EXPECT_EQ(asked,
            (std::vector<std::pair<eCameraType, uint64_t>>{{eCameraType::Top, 7}, {eCameraType::Ship, 7}}));
}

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
