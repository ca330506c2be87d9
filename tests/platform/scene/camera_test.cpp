/*
 * Exercises cameras, ray casts against colliders, the camera rig and the scene elements that build
 * them, each on a small stage set up in the test. The fixture supplies an async loop, a stage and
 * one camera on a node named Eye. Rays start either from fixed points, whose hit distances can be
 * worked out by hand, or from the camera through a screen point. Rig results are read after a full
 * Update and LateUpdate pass, since changes to priorities or nodes show up in the view only then.
 */
#include <gtest/gtest.h>

#include "platform/async/loop.h"
#include "platform/scene/camera_rig.h"
#include "platform/scene/collider.h"
#include "platform/scene/template.h"

namespace kestrune::scene {
namespace {

// Member order matters: the stage is built after the loop and its override and destroyed before
// them, and eye and cam are initialised from the members above them.
struct CameraFixture : testing::Test {
  async::Loop loop;
  async::LoopOverride use{loop};
  Stage stage;
  Node* eye = stage.NewRoot("Eye");
  Camera& cam = eye->Add<Camera>();

  CameraFixture() {
    eye->position = {0, 10, -20};
    eye->rotation = glm::angleAxis(glm::radians(20.f), glm::vec3(1, 0, 0));  // looking down a little
  }
  // Runs both passes of one frame with the same step, without advancing the async loop.
  void Late(float dt) {
    stage.Update(dt);
    stage.LateUpdate(dt);
  }
};

TEST_F(CameraFixture, WorldAndScreenRoundTripForBothLenses) {
  for (auto lens : {Camera::Lens::Perspective, Camera::Lens::Orthographic}) {
    cam.lens = lens;
    for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(3, -2, 5), glm::vec3(-7, 4, 30)}) {
      // The z of the result is the depth, which ScreenToWorld needs to undo the projection; x and
      // y alone would give only a ray.
      glm::vec3 s = cam.WorldToScreen(world);
      EXPECT_GT(s.z, 0);
      glm::vec3 back = cam.ScreenToWorld(s);
      EXPECT_NEAR(glm::distance(back, world), 0, 1e-3) << static_cast<int>(lens);
      Ray ray = cam.ScreenToRay(glm::vec2(s));
      glm::vec3 to = world - ray.origin;
      // For a unit direction, the length of this cross product is the distance from the point to
      // the ray's line.
      EXPECT_NEAR(glm::length(glm::cross(to, ray.direction)), 0, 1e-3);  // the ray passes through it
    }
  }
  // The point straight ahead is the screen centre.
  glm::vec3 centre = cam.WorldToScreen(eye->WorldPosition() + eye->Forward() * 10.f);
  // Half of a 1080 by 1920 screen, the size in effect here as the fixture sets none.
  EXPECT_NEAR(centre.x, 540, 1e-2);
  EXPECT_NEAR(centre.y, 960, 1e-2);
}

TEST_F(CameraFixture, TapRaysHitBoxesAndSpheresNearestFirstWithinTheMask) {
  Node* box = stage.NewRoot("Box");
  box->position = {0, 0, 10};
  box->rotation = glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0));
  box->scale = glm::vec3(2);
  box->Add<BoxCollider>();  // 2 wide after scaling, corner towards us at z = 10 - sqrt(2)
  Node* ball = stage.NewRoot("Ball");
  ball->position = {0, 0, 20};
  ball->layer = layers::Enemy;
  ball->Add<SphereCollider>().radius = 1;
  Node* hidden = stage.NewRoot("Hidden");
  hidden->position = {0, 0, 5};
  hidden->Add<SphereCollider>();
  // At z = 5 this sphere would be the nearest hit, so the count of two below shows that inactive
  // nodes are left out.
  hidden->SetActive(false);

  Ray ray{{0, 0, 0}, {0, 0, 1}};
  auto hits = RaycastAll(stage, ray);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].node, box);
  EXPECT_NEAR(hits[0].distance, 10 - std::sqrt(2.f), 1e-4);
  EXPECT_EQ(hits[1].node, ball);
  EXPECT_NEAR(hits[1].distance, 19, 1e-4);

  // The mask lets the ray pass the nearer box. The next call fails on range instead: the box
  // starts at about 8.59, beyond the limit of 5.
  EXPECT_EQ(Raycast(stage, ray, 1000, layers::Mask(layers::Enemy))->node, ball);
  EXPECT_FALSE(Raycast(stage, ray, 5));
  EXPECT_FALSE(Raycast(stage, {{0, 5, 0}, {0, 0, 1}}));
  EXPECT_FALSE(Raycast(stage, {{0, 0, 30}, {0, 0, 1}}));  // everything is behind

  // A tap at the screen point of the ball from a real camera finds it.
  eye->rotation = glm::quat(1, 0, 0, 0);
  // The ball is a root, so its local position is also its world position and can go straight to
  // WorldToScreen.
  auto tap = Raycast(stage, cam.ScreenToRay(glm::vec2(cam.WorldToScreen(ball->position))), 1000,
                     layers::Mask(layers::Enemy));
  ASSERT_TRUE(tap);
  EXPECT_EQ(tap->node, ball);
}

TEST_F(CameraFixture, TapRaysHitAnUprightCapsuleOnItsSideAndItsRoundedEnds) {
  Node* column = stage.NewRoot("Column");
  column->position = {0, 0, 10};
  column->scale = glm::vec3(2);
  auto& capsule = column->Add<CapsuleCollider>();
  // The height covers only the straight core, so the rounded ends add the radius and the scaled
  // capsule reaches from y -6 to 6.
  capsule.radius = 1, capsule.height = 4;  // after scaling: radius 2, core from y -4 to 4
  struct Case {
    Ray ray;
    std::optional<float> distance;
  };
  // At y = 5 the ray is 1 above the core's end, where the radius 2 sphere is sqrt(4 - 1) deep,
  // hence 10 - sqrt(3). From y = 20 down to the top at 6 is 14. A ray that starts inside reports
  // 0, not the distance to the way out.
  const Case cases[] = {
      {{{0, 3, 0}, {0, 0, 1}}, 8.f},                  // the side
      {{{0, 5, 0}, {0, 0, 1}}, 10 - std::sqrt(3.f)},  // the top's rounding
      {{{0, 20, 10}, {0, -1, 0}}, 14.f},              // down onto the top
      {{{0, 6.5f, 0}, {0, 0, 1}}, std::nullopt},      // over it
      {{{0, 0, 20}, {0, 0, 1}}, std::nullopt},        // behind
      {{{0, 0, 10}, {1, 0, 0}}, 0.f},                 // from inside
  };
  for (const Case& c : cases) {
    auto hit = Raycast(stage, c.ray);
    // This must stop the test on a mismatch, because the distance is dereferenced below whenever
    // there is a hit.
    ASSERT_EQ(hit.has_value(), c.distance.has_value()) << c.ray.origin.y;
    if (hit) {
      EXPECT_NEAR(hit->distance, *c.distance, 1e-4) << c.ray.origin.y;
    }
  }
}

TEST_F(CameraFixture, RigTakesTheHighestPriorityAndBlendsOrCuts) {
  auto& rig = eye->Add<CameraRig>();
  Node* top = stage.NewRoot("Top");
  top->position = {0, 100, 0};
  auto& top_cam = top->Add<VirtualCamera>();
  top_cam.priority = 100;
  Node* ship = stage.NewRoot("Ship");
  Node* target = stage.NewRoot("Target");
  target->position = {50, 0, 0};
  auto& ship_cam = ship->Add<VirtualCamera>();
  ship_cam.priority = 10;
  ship_cam.follow = target;
  ship_cam.look_at = target;
  // With the target at (50, 0, 0) this places the view at (50, 0, -10), looking along +z.
  ship_cam.follow_offset = {0, 0, -10};

  Late(0.1f);
  EXPECT_EQ(rig.live(), &top_cam);  // the first view is taken at once
  EXPECT_EQ(eye->WorldPosition(), glm::vec3(0, 100, 0));

  // One above the top camera's 100 is enough to take over. The default blend then runs for one
  // second, which the two steps of 0.5 split in half.
  ship_cam.priority = 101;
  Late(0.5f);
  EXPECT_TRUE(rig.blending());
  glm::vec3 half = eye->WorldPosition();
  EXPECT_NEAR(half.x, 25, 1e-3);  // ease in and out is half way at half time
  Late(0.5f);
  EXPECT_FALSE(rig.blending());
  EXPECT_NEAR(glm::distance(eye->WorldPosition(), glm::vec3(50, 0, -10)), 0, 1e-4);
  EXPECT_NEAR(glm::dot(eye->Forward(), glm::vec3(0, 0, 1)), 1, 1e-4);

  // With a cut, a single short frame must land exactly on the top camera's position, with no blend
  // left over.
  rig.default_blend = Blend::Cut();
  ship->SetActive(false);
  Late(0.1f);
  EXPECT_EQ(rig.live(), &top_cam);
  EXPECT_EQ(eye->WorldPosition(), glm::vec3(0, 100, 0));

  // Equal priorities: the one activated last.
  ship_cam.priority = 100;
  // Both cameras now have priority 100, and switching the node on again makes this one the latest
  // to be activated.
  ship->SetActive(true);
  Late(0.1f);
  EXPECT_EQ(rig.live(), &ship_cam);

  // A camera on another stage is never chosen; a removed or destroyed one no longer is.
  Stage other;
  auto& stranger = other.NewRoot("Elsewhere")->Add<VirtualCamera>();
  stranger.priority = 1000;
  Late(0.1f);
  EXPECT_EQ(rig.live(), &ship_cam);
  ship->RemoveComponent(&ship_cam);
  Late(0.1f);
  EXPECT_EQ(rig.live(), &top_cam);
  top->DestroyNow();
  Late(0.1f);
  // With no virtual camera left on the stage, the rig must drop its pointer instead of keeping the
  // destroyed one.
  EXPECT_EQ(rig.live(), nullptr);
}

TEST_F(CameraFixture, MainIsTheFirstMainCameraInSceneOrder) {
  // Cameras enabled in an order unlike the scene's: a battle's camera comes up over the hub's.
  Node* hub = stage.NewRoot("Hub");
  Node* rig = hub->NewChild("Rig");
  Node* deep = rig->NewChild("Deep");
  Node* later = hub->NewChild("Later");
  Stage other;
  Node* stranger = other.NewRoot("Stranger");
  // Scene order is depth first: Rig, Deep, Later. Cameras are added in another order so that
  // picking by creation would fail. The fixture's Eye is an earlier root with a camera but without
  // this tag, so it must not be chosen.
  for (Node* n : {later, deep, rig, stranger}) {
    n->tag = "MainCamera";
    n->Add<Camera>();
  }
  EXPECT_EQ(&Camera::Main(stage)->node(), rig);
  // Only the component is switched off; the node stays active, so the camera on its child can take
  // over.
  rig->Get<Camera>()->SetEnabled(false);
  EXPECT_EQ(&Camera::Main(stage)->node(), deep);
  rig->SetActive(false);  // takes its child along
  EXPECT_EQ(&Camera::Main(stage)->node(), later);
  // Moves Later ahead of Rig under Hub, so it stays the main camera even once Rig's is enabled
  // again.
  later->SetSiblingIndex(0);
  rig->SetActive(true);
  rig->Get<Camera>()->SetEnabled(true);
  EXPECT_EQ(&Camera::Main(stage)->node(), later);
  // Nothing but the tag changes, so Main has to go by the tag's present value.
  later->tag = "Untagged";
  EXPECT_EQ(&Camera::Main(stage)->node(), rig);
  EXPECT_EQ(&Camera::Main(other)->node(), stranger);
}

TEST_F(CameraFixture, SceneElementsBuildCamerasCollidersAndTheRig) {
  // The element names used in the markup below must be registered before a template with them is
  // instantiated.
  RegisterSceneComponents();
  // The function passed last throws if called, so this template has to build without asking for
  // any other source.
  auto t = Template::Parse("rig.xml", R"(<template><node name="Root">
      <node name="Main" tag="MainCamera"><camera lens="orthographic" size="8"/><camera-rig blend="0.5"/></node>
      <node name="Top" position="0 50 0"><virtual-camera priority="100" offset="0 0 -3"/></node>
      <node name="Crate" layer="Enemy"><box-collider size="2 2 2"/><sphere-collider radius="3"/></node>
    </node></template>)",
                           [](const std::string&) -> std::string { throw std::runtime_error("none"); });
  Node* root = stage.Add(t->Instantiate());
  Camera* main = Camera::Main(stage);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->node().name(), "Main");
  EXPECT_EQ(main->lens, Camera::Lens::Orthographic);
  EXPECT_FLOAT_EQ(main->ortho_size, 8);
  EXPECT_FLOAT_EQ(main->node().Get<CameraRig>()->default_blend.seconds, 0.5f);
  EXPECT_EQ(root->Find("Top")->Get<VirtualCamera>()->priority, 100);
  EXPECT_EQ(root->Find("Crate")->Get<BoxCollider>()->size, glm::vec3(2));
  // An unknown lens name must raise an error rather than fall back to a default. Parsing and
  // instantiating sit in one expression, so either step may throw it.
  EXPECT_THROW(
      Template::Parse("bad.xml", R"(<template><node><camera lens="fisheye"/></node></template>)", nullptr)
          ->Instantiate(),
      TemplateError);
}

}  // namespace
}  // namespace kestrune::scene
