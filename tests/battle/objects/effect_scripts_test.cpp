/*
 * Runs the scripts that make, fade and move effect objects, each on a bare node with no battle
 * entity behind it. Every test sets the script's public fields, steps frames of fixed length and
 * reads the node's children, position or material values. The shared running flag stands for the
 * battle's state, which shows which scripts wait during a pause.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "battle/objects/effects/object_makers.h"
#include "battle_fixture.h"
#include "core/app/game_app.h"
#include "platform/render/components/model_view.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

// Effect scripts on bare nodes; the battle runs unless a test pauses it.
struct EffectScripts : BattleFixture {
  bool running = true;
  EffectScripts() {
    runSimulation = false;
    // The scripts' question is answered from the flag at each call, so a test can pause and resume
    // between frames.
    EntityExtension::WorldRun = [this] { return running; };
  }
  scene::Node* Root(const char* name) { return stage.NewRoot(name); }
};

TEST_F(EffectScripts, ARingMakerFillsOnePlaceEachDelayUntilItsCountStands) {
  scene::Node* n = Root("Ring");
  n->position = {5, 0, 5};
  auto& ring = n->Add<MultiCircleObjectMake>();
  ring.m_makeObjs = {"Assets/Res/HotRes/Weapons/Bullet/Common/Explosion_001"};
  ring.m_makeCount = 4;
  ring.m_interval = 10;
  ring.m_makeDelay = 0.2f;
  Frame(0.01f);
  running = false;
  Frames(50, 0.02f);
  EXPECT_TRUE(n->children().empty());  // the ring waits while the battle is paused
  running = true;
  // These 50 frames last 1 s, enough for four delays of 0.2 s; the count of four then holds.
  Frames(50, 0.02f);
  ASSERT_EQ(n->children().size(), 4u);
  // The interval is the ring's radius: from the centre (5, 0, 5) the places lie 10 away, a quarter
  // turn apart, starting on +x and turning towards +z.
  const glm::vec3 want[] = {{15, 0, 5}, {5, 0, 15}, {-5, 0, 5}, {5, 0, -5}};
  for (int i = 0; i < 4; ++i) {
    glm::vec3 at = n->children()[size_t(i)]->WorldPosition();
    EXPECT_NEAR(glm::distance(at, want[i]), 0.f, 1e-3f) << i;
  }
}

TEST_F(EffectScripts, ASeriesMakerKeepsMakingWhileTheBattleIsPaused) {
  scene::Node* n = Root("Series");
  auto& series = n->Add<MultiObjectMake>();
  series.m_makeObjs = {"Assets/Res/HotRes/Weapons/Bullet/Common/Explosion_001"};
  series.m_makeCount = 3;
  series.m_makeDelay = 0.1f;
  running = false;
  Frames(30, 0.02f);
  EXPECT_EQ(n->children().size(), 3u);
}

TEST_F(EffectScripts, AFaderCutsOutFasterAndFasterThenDestroysItsObject) {
  scene::Node* n = Root("Fading");
  auto& view = render::ModelView::Attach(*n, models.Get("enemy_dart"));
  auto& fade = n->Add<Material_Change>();
  fade.m_timeToReduce = 0.5f;
  scene::NodeRef ref = n;
  // 20 frames are 0.4 s, still short of the 0.5 s wait, so nothing is cut out yet.
  Frames(20, 0.02f);
  EXPECT_FLOAT_EQ(view.values().cutout, 0.f);
  float last = 0, lastStep = 0;
  bool grew = true;
  // The reference is tested before the pointer, because n must not be read once its node is gone.
  // The 2000 frames only bound the loop.
  for (int i = 0; i < 2000 && ref && !n->destroying(); ++i) {
    Frame(0.02f);
    if (!ref || n->destroying()) break;
    float step = view.values().cutout - last;
    grew = grew && step >= lastStep;
    lastStep = step;
    last = view.values().cutout;
  }
  EXPECT_TRUE(grew);
  EXPECT_TRUE(!ref || n->destroying());
}

TEST_F(EffectScripts, AnOrbiterOpensToItsFullRadiusAndKeepsItsDepth) {
  scene::Node* n = Root("Orbit");
  n->position = {0, 0, 7};
  auto& orbit = n->Add<RadialMover>();
  orbit.fullRadiusTime = 0.5f;
  Frame(0.02f);
  float r0 = glm::length(glm::vec2(n->position));
  // Another 0.6 s outlasts the opening time of 0.5 s.
  Frames(30, 0.02f);
  float r = glm::length(glm::vec2(n->position));
  EXPECT_LT(r0, r);
  EXPECT_NEAR(r, orbit.radius, 1e-3f);
  EXPECT_FLOAT_EQ(n->position.z, 7.f);
  running = false;
  glm::vec3 held = n->position;
  Frames(5, 0.02f);
  EXPECT_EQ(n->position, held);
}

}  // namespace
}  // namespace kestrune::battle
