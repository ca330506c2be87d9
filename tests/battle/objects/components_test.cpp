#include <gtest/gtest.h>

#include "battle/objects/entities/battle_components.h"
#include "battle/objects/entities/entity_factory.h"
#include "battle/objects/entities/timed_effect.h"
#include "battle_fixture.h"
#include "core/app/world.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/render/components/model_view.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

// A plain shown object with the shared components, on the station's template (it has the
// flame points and a model to outline).
struct Hull : EntityBase {
  Hull() {
    EntityGroup = "Hull";
    PrefabPath = "Assets/Res/HotRes/WeaponsPlatForm/Prefabs/WeaponsPlatform";
  }
  void Init() override {
    EntityBase::Init();
    AddComponent<CompLife>();
    AddComponent<CompFlame>();
    AddComponent<HightLightComponent>();
  }
};

// Plays or pauses through a world stand-in.
struct Switch : kestrune::World {
  bool run = false;
  bool IsRun() const override { return run; }
  void OnUpdate(float, float) override {}
};

struct Components : BattleFixture {
  Switch battle;
  std::vector<uint64_t> removals;
  Scope s;
  Components() {
    runSimulation = false;
    GameApp::SetCurWorld(&battle);
    Listen(s, EventDefine::RemoveEntity, [this](uint64_t id) { removals.push_back(id); });
  }
  Hull* Make() {
    auto* hull = static_cast<Hull*>(EntityExtension::SetEntity(EntityExtension::Take<Hull>(), 0));
    EntityExtension::Show(*hull);
    EXPECT_TRUE(FramesUntil([&] { return hull->SceneNode() != nullptr; }));
    return hull;
  }
};

TEST_F(Components, LifeRunsDownOnlyWhileTheBattleRunsAndAsksForRemovalUntilRemoved) {
  Hull* hull = Make();
  auto* life = hull->GetComponent<CompLife>();
  life->SetDefaultlife(0.1f);
  hull->bForceRun = true;  // updated while paused, as effects are
  Frames(20);
  EXPECT_EQ(life->LifeTime, 0.1f);
  battle.run = true;
  Frames(4);
  EXPECT_TRUE(removals.empty());
  Frames(3);
  ASSERT_GE(removals.size(), 2u);  // from 0.1 s on, at every update
  EXPECT_EQ(removals[0], hull->Id);
  life->SetDefaultlife(5);  // restarts the countdown
  removals.clear();
  Frames(10);
  EXPECT_TRUE(removals.empty());
}

TEST_F(Components, ALongFirstFrameIgnitesAllThreeFlamePointsInOrder) {
  Hull* hull = Make();
  battle.run = true;
  size_t before = EntityExtension::DicEntity().size();
  hull->GetComponent<CompFlame>()->ShowFlame(0);
  Frame(1.5f);
  EXPECT_FALSE(hull->GetComponent<CompFlame>()->Burning());
  std::vector<const EntityBase*> made;
  for (auto& [id, e] : EntityExtension::DicEntity())
    if (id > hull->Id) made.push_back(e.get());
  ASSERT_EQ(made.size(), 6u);
  EXPECT_EQ(EntityExtension::DicEntity().size(), before + 6);
  // A blast, then a fire, at each point in turn; the fires take the scale of their row.
  EXPECT_EQ(made[0]->EntityGroup, "Explosion_001");
  EXPECT_EQ(made[1]->EntityGroup, "WildFire");
  EXPECT_EQ(made[5]->EntityGroup, "WildFire");
  Frames(3);
  EXPECT_EQ(made[5]->SceneNode()->scale, CompFlame::Scales[0][2]);
  EXPECT_EQ(made[4]->SceneNode()->scale, glm::vec3(3));
  EXPECT_EQ(made[1]->Position(), hull->SceneNode()->FindDeep("FlameDummy0")->WorldPosition());
}

TEST_F(Components, SelectingSwitchesTheOutlineAndTellsTheBattle) {
  Hull* hull = Make();
  std::vector<std::pair<EntityBase*, bool>> told;
  Listen(s, EventDefine::SelectEntity, [&](EntityBase* e, bool on) { told.emplace_back(e, on); });
  std::vector<render::ModelView*> views;
  hull->SceneNode()->GetInChildren(views);
  ASSERT_FALSE(views.empty());
  // The station brings its own frame: picking it lights the frame and outlines none of its
  // many parts, which would lay a wireframe over the deck.
  scene::Node* frame = hull->SceneNode()->Find("Highlight");
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(frame->active_self());
  hull->Dispatch(EntityEvent::Select, true);
  EXPECT_TRUE(frame->active_self());
  for (auto* v : views) EXPECT_FALSE(v->values().outline);
  hull->Dispatch(EntityEvent::Select, false);
  EXPECT_FALSE(frame->active_self());
  ASSERT_EQ(told.size(), 2u);
  EXPECT_EQ(told[0], std::make_pair(static_cast<EntityBase*>(hull), true));
  EXPECT_EQ(told[1].second, false);
}

TEST_F(Components, APooledObjectComesBackCleanAndSubscribedOnce) {
  Hull* hull = Make();
  auto* first = hull->GetComponent<HightLightComponent>();
  uint64_t id = hull->Id;
  EntityExtension::RemoveEntity(id);
  EntityExtension::LateRemoveEntity();
  Hull* again = Make();
  EXPECT_EQ(again->GetComponent<HightLightComponent>(), first);  // the same pooled component
  int told = 0;
  Listen(s, EventDefine::SelectEntity, [&](EntityBase*, bool) { ++told; });
  again->Dispatch(EntityEvent::Select, true);
  EXPECT_EQ(told, 1);
}

TEST_F(Components, TheFactoryServesOnlyItsFamiliesIds) {
  EXPECT_EQ(EntityFactory::GetForceField(0), nullptr);
  EXPECT_EQ(EntityFactory::GetForceField(2), nullptr);
  EXPECT_NE(EntityFactory::GetForceField(1), nullptr);
  EXPECT_EQ(EntityFactory::GetTurret(99), nullptr);
  EXPECT_EQ(EntityFactory::GetTurret(109), nullptr);
  EXPECT_EQ(EntityFactory::GetSkill(311), nullptr);
  EXPECT_EQ(EntityFactory::GetZhenfa(1001), nullptr);
  auto ship = EntityFactory::GetSpaceShip(5);
  ASSERT_NE(ship, nullptr);
  EntityBase* raw = ship.get();
  EntityBase::Pool().Release(std::move(ship));
  EXPECT_EQ(EntityFactory::GetSpaceShip(6).get(), raw);  // reused before a new one is made
}

}  // namespace
}  // namespace kestrune::battle
