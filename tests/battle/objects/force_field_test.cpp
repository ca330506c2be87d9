/*
 * Checks how a force field bubble answers the flicker, impregnable and show events sent through
 * EventMgr. Bubbles installs a stub world and turns the simulation off, and Make then builds
 * bubbles tagged with the owner id that the events are matched against. The tests dispatch an
 * event, advance frames of a chosen length and read back the colour, the timer or the node's
 * visibility.
 */
#include "battle/objects/entities/force_field.h"

#include <cmath>

#include <gtest/gtest.h>

#include "battle/objects/entities/battle_objects.h"
#include "battle_fixture.h"
#include "core/app/world.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/render/components/model_view.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

struct Switch : kestrune::World {
  bool IsRun() const override { return true; }
  void OnUpdate(float, float) override {}
};

struct Bubbles : BattleFixture {
  Switch battle;
  Bubbles() {
    runSimulation = false;
    GameApp::SetCurWorld(&battle);
  }
  ForceField* Make(uint64_t owner) {
    ForceField* f = CreateForceField();
    f->SetParentId(owner);
    // The scene node may not exist right after creation, so frames run until it does; the tests
    // dereference SceneNode() without a check.
    EXPECT_TRUE(FramesUntil([&] { return f->SceneNode() != nullptr; }));
    return f;
  }
  // Brightness is an exponent: at rest a colour is scaled by 2^4.9, about 29.857, so a blue
  // channel of 0.75 becomes 22.3928.
  static glm::vec4 Rest(const glm::vec4& base) { return base * std::exp2(4.9f); }
};

TEST_F(Bubbles, AHardHitFlashesOnceAndReturnsToRest) {
  ForceField* f = Make(7);
  ForceFieldControl& c = *f->Control;
  EXPECT_EQ(c.ShieldColor(), Rest(ForceFieldControl::Blue));
  EXPECT_NEAR(Rest(ForceFieldControl::Blue).b, 22.392794f, 1e-4f);
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, uint64_t{7}, -10.f, false);  // no flicker asked
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, uint64_t{8}, -10.f, true);   // another owner
  EXPECT_FALSE(c.Flashing());
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, uint64_t{7}, -10.f, true);
  ASSERT_TRUE(c.Flashing());
  Frame(0.02f);
  // 0.02 s added 1.2, a rise of 60 per second.
  EXPECT_NEAR(c.Value(), 4.9f + 1.2f, 1e-4f);
  EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, uint64_t{7}, -10.f, true);  // not restarted
  EXPECT_NEAR(c.Value(), 6.1f, 1e-4f);
  Frame(0.04f);
  // Another 0.04 s would reach 6.1 + 2.4 = 8.5, so the value is held at 8.0.
  EXPECT_EQ(c.Value(), 8.0f);  // peak: clamped, now falling
  Frames(4, 0.02f);
  EXPECT_EQ(c.Value(), 4.9f);
  EXPECT_FALSE(c.Flashing());
  EXPECT_EQ(c.ShieldColor(), Rest(ForceFieldControl::Blue));
  // The picture follows: the bubble's flash is what lies above rest.
  std::vector<render::ModelView*> views;
  f->SceneNode()->GetInChildren(views);
  ASSERT_FALSE(views.empty());
  EXPECT_EQ(views[0]->values().flash, 0);
}

TEST_F(Bubbles, TheImpregnableTintLastsItsTimeAndASecondCastRestartsIt) {
  ForceField* f = Make(7);
  ForceFieldControl& c = *f->Control;
  EventMgr::Dispatch(EventDefine::ImpregrableForceField, uint64_t{8}, 3.f);  // not this owner
  EXPECT_EQ(c.ImpregnableTime(), 0);
  EventMgr::Dispatch(EventDefine::ImpregrableForceField, uint64_t{7}, 1.f);
  EXPECT_EQ(c.ShieldColor(), Rest(ForceFieldControl::Orange));
  Frames(25, 0.02f);
  EventMgr::Dispatch(EventDefine::ImpregrableForceField, uint64_t{7}, 2.f);
  // The new time replaces the old one; adding it to the 0.5 s still left would give 2.5.
  EXPECT_EQ(c.ImpregnableTime(), 2.f);
  Frames(99, 0.02f);
  EXPECT_EQ(c.BaseColor(), ForceFieldControl::Orange);
  // 99 frames cover 1.98 s of the 2 s; two more reach 2.02 s, leaving a frame to spare for float
  // rounding.
  Frames(2, 0.02f);
  EXPECT_EQ(c.ImpregnableTime(), 0);
  EXPECT_EQ(c.ShieldColor(), Rest(ForceFieldControl::Blue));
}

TEST_F(Bubbles, HidingNamesOneOwnerAndShowingBringsBackEvery) {
  ForceField* a = Make(7);
  ForceField* b = Make(8);
  EventMgr::Dispatch(EventDefine::ShowForceField, uint64_t{7}, false);
  EXPECT_FALSE(a->SceneNode()->active_self());
  EXPECT_TRUE(b->SceneNode()->active_self());
  EventMgr::Dispatch(EventDefine::ShowForceField, uint64_t{8}, false);
  EventMgr::Dispatch(EventDefine::ShowForceField, uint64_t{0}, true);
  EXPECT_TRUE(a->SceneNode()->active_self());
  EXPECT_TRUE(b->SceneNode()->active_self());
}

}  // namespace
}  // namespace kestrune::battle
