/*
 * Builds a station through SiteManager and checks its site grid, shields, bubble, camera requests
 * and turret placement. Each test first writes the saved state it needs, then calls MakeStation,
 * which reads that state while creating the objects. Scene nodes arrive some frames later than
 * their objects, so tests run frames until a node exists before they read positions or scales.
 * Commands to the simulation stay queued for inspection, while events reach their listeners within
 * the dispatch call.
 */
#include <gtest/gtest.h>

#include "battle/objects/entities/battle_objects.h"
#include "battle/objects/entities/force_field.h"
#include "battle/objects/entities/station_platform.h"
#include "battle/objects/entities/turret_base.h"
#include "battle/objects/entities/turret_site.h"
#include "battle_fixture.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"

namespace kestrune::battle {
namespace {

using testing_support::BattleFixture;

// A turret kind as the factory hands it out; it stands on a site's template.
struct StubTurret : TurretBase {
  StubTurret() {
    EntityGroup = "StubTurret";
    PrefabPath = TurretSite::ShipPrefab;
  }
};

struct StationTest : BattleFixture {
  StationPlatfrom* station = nullptr;
  // The commands stay in the queue for the test to read.
  StationTest() { runSimulation = false; }
  // The SiteManager is local and gone on return; the station lives on without it, so the tests
  // keep using the plain pointer.
  void MakeStation() {
    SiteManager sites;
    sites.Init();
    station = sites.stationPlatfrom;
    ASSERT_NE(station, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return station->SceneNode() != nullptr; }));
  }
  // Cells of the grid may be null, so only filled ones count.
  int Sites() {
    int n = 0;
    for (auto& row : station->arrSite)
      for (auto* s : row) n += s != nullptr;
    return n;
  }
};

TEST_F(StationTest, AnEmptyGridStillGetsASiteForEveryMarkerAndNoTurret) {
  int ready = 0, shown = 0;
  Scope s;
  // The event's flag tells two stages apart: true counts as ready, false as shown. The listener
  // has to be in place before MakeStation, which raises both.
  Listen(s, EventDefine::TurretInitOK, [&](bool created, uint64_t) { (created ? ready : shown)++; });
  MakeStation();
  EXPECT_EQ(Sites(), 24);
  EXPECT_EQ(ready, 1);  // the station alone: no turret is made
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(station->SceneNode()->name(), std::to_string(station->Id));
  EXPECT_EQ(station->Position(), glm::vec3(0, 0, -18));
  for (auto& row : station->arrSite)
    for (auto* site : row) EXPECT_EQ(site->TurretId, 0u);
  // Row 2, column 7 stands at the front right of the deck.
  ASSERT_TRUE(FramesUntil([&] { return station->arrSite[2][7]->SceneNode() != nullptr; }));
  glm::vec3 corner = station->arrSite[2][7]->Position();
  EXPECT_NEAR(corner.x, 46.9f, 1e-3f);
  // The marker lies 17 ahead of the station's origin at z -18, so the site ends up at world z -1.
  EXPECT_NEAR(corner.z, -18 + 17, 1e-3f);
  EXPECT_EQ(station->arrSite[2][7]->SceneNode()->scale, glm::vec3(10, 0.5f, 12));
}

TEST_F(StationTest, TheShieldSpheresFollowTheStationsGrowth) {
  // Set before the station is made, because the sphere commands are posted during its creation and
  // take their sizes from this step.
  Save().mutable_mguide()->set_topcameraid(0);
  MakeStation();
  auto spheres = Pending<ctoe_ForceField>();
  ASSERT_EQ(spheres.size(), 2u);
  EXPECT_EQ(spheres[0]->Radius, 200);
  EXPECT_EQ(spheres[0]->Position, glm::vec3(-5, 0, -191));
  // Two spheres of different size share the front: the large one reaches z -191 + 200 = 9, this
  // one -58.3 + 75 = 16.7.
  EXPECT_EQ(spheres[1]->Radius, 75);
  EXPECT_EQ(spheres[1]->Position, glm::vec3(-5, 0, -58.3f));
  for (auto* s : spheres) {
    EXPECT_EQ(s->ForceFieldComp.Id, station->Id);
    EXPECT_EQ(s->ForceFieldComp.StatisticsIndex, 56);
    EXPECT_EQ(s->ForceFieldComp.Shield, static_cast<float>(game->station.GetShield()));
  }
  // Enemy guns choose their target from this shared table, so the station's slot must be enabled
  // and carry the station's own Id.
  auto& slot = game->runTime.ForceFieldStates[8];
  EXPECT_TRUE(slot.IsEnable);
  EXPECT_EQ(slot.ForceFieldId, station->Id);
  EXPECT_EQ(game->station.StationId, station->Id);
  ASSERT_NE(station->forceField, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return station->forceField->SceneNode() != nullptr; }));
  // The bubble wraps the whole station, core included, whatever the step: it reaches from
  // behind the core to just past the deck's front edge.
  glm::vec3 scale = station->forceField->SceneNode()->scale;
  // The scale is read as full widths: half of x is the reach to the sides, and half of y is the
  // reach along world z, measured from the bubble's own position.
  float center = station->forceField->Position().z;
  EXPECT_GT(scale.x / 2, 60.f);
  EXPECT_LT(center - scale.y / 2, -52.f);
  EXPECT_GT(center + scale.y / 2, 34.f);
}

TEST_F(StationTest, BombHidesOnlyTheStationsBubbleAndBurnsWhilePaused) {
  MakeStation();
  ASSERT_TRUE(FramesUntil([&] { return station->forceField->SceneNode() != nullptr; }));
  ForceField* other = CreateForceField();
  // A parent other than the station makes this field a control: hiding by the wrong id, or hiding
  // every field, would switch it off too.
  other->SetParentId(999);
  ASSERT_TRUE(FramesUntil([&] { return other->SceneNode() != nullptr; }));
  // Counted once both fields exist and before Bomb, so the difference is made up of Bomb's effects
  // alone.
  size_t before = EntityExtension::DicEntity().size();
  station->Bomb();
  EXPECT_FALSE(station->forceField->SceneNode()->active_self());
  EXPECT_TRUE(other->SceneNode()->active_self());
  Frames(60);  // no world runs: only the forced station updates
  EXPECT_EQ(EntityExtension::DicEntity().size(), before + 6);  // three blasts and three fires
  // An id of 0 names no particular owner, yet the station's bubble answers it and comes back.
  EventMgr::Dispatch(EventDefine::ShowForceField, uint64_t{0}, true);
  EXPECT_TRUE(station->forceField->SceneNode()->active_self());
}

TEST_F(StationTest, DoubleTappingAnEmptySiteLooksAtTheSite) {
  MakeStation();
  TurretSite* site = station->arrSite[1][3];
  ASSERT_TRUE(FramesUntil([&] { return site->SceneNode() != nullptr; }));
  std::vector<uint64_t> hidden;
  uint64_t looked = 0;
  glm::vec3 offset{0};
  Scope s;
  // Only hide requests are recorded, so the comparison below also proves that exactly one was
  // sent.
  Listen(s, EventDefine::ShowForceField, [&](uint64_t id, bool show) {
    if (!show) hidden.push_back(id);
  });
  Listen(s, EventDefine::ChangeVirtualCamera,
         [&](eCameraType, uint64_t id, scene::Node*, scene::Node*, glm::vec3 o) { looked = id, offset = o; });
  site->Dispatch(EntityEvent::DoubleSelect);
  // The two requests carry different ids: the bubble is hidden by the station's Id, while the
  // camera is given the site's.
  EXPECT_EQ(hidden, std::vector<uint64_t>{station->Id});
  EXPECT_EQ(looked, site->Id);
  EXPECT_EQ(offset, glm::vec3(0, 25, -34));
}

TEST_F(StationTest, ARocketStandsBetweenItsTwoCellsAndEitherSiteSelectsIt) {
  // Both kinds need a maker before MakeStation, since the station creates its saved turrets as it
  // is built.
  for (int type : {100, 104})
    EntityExtension::RegisterKind(eEntityKind::Turret, type,
                                  [](int64_t) { return EntityExtension::Take<StubTurret>(); });
  uint64_t rocket = game->bag.CreateOneTurret(104, 1);
  uint64_t gun = game->bag.CreateOneTurret(100, 1);
  // The layout names the rocket in its left cell only and leaves the right one at 0; the station
  // itself links the second cell to it.
  game->station.SetStationTurretID(1, 3, rocket);
  game->station.SetStationTurretID(1, 4, 0);
  game->station.SetStationTurretID(2, 0, gun);
  game->station.SetStationTurretID(0, 5, 77777);  // names no turret of the bag: skipped
  MakeStation();
  TurretSite* left = station->arrSite[1][3];
  TurretSite* right = station->arrSite[1][4];
  ASSERT_NE(left->Turret, nullptr);
  TurretBase* r = left->Turret;
  EXPECT_EQ(r->ConfigId, 104);
  // Location holds the row and column in y and z, here row 1 and column 3.
  EXPECT_EQ(r->Location, glm::ivec3(0, 1, 3));
  EXPECT_EQ(r->SiteId, left->Id);
  // The right site knows the rocket by entity id alone, which is enough to pass a selection on to
  // it.
  EXPECT_EQ(right->TurretId, r->Id);
  EXPECT_EQ(right->Turret, nullptr);
  EXPECT_EQ(station->arrSite[0][5]->TurretId, 0u);
  ASSERT_TRUE(FramesUntil([&] { return r->SceneNode() && station->arrSite[2][0]->Turret->SceneNode(); }));
  EXPECT_NEAR(r->Position().x, (left->Position().x + right->Position().x) / 2, 1e-3f);
  EXPECT_NEAR(r->Position().z, left->Position().z, 1e-3f);
  TurretBase* g = station->arrSite[2][0]->Turret;
  // An ordinary turret stands on its own cell, raised 0.1 above the site.
  EXPECT_NEAR(g->Position().y, station->arrSite[2][0]->Position().y + 0.1f, 1e-3f);

  int selected = 0, reticles = 0;
  Scope s;
  // Adding the flag counts selections and ignores deselections, so one from each site gives 2.
  r->ListenEvent(s, EntityEvent::Select, [&](bool on) { selected += on; });
  r->ListenEvent(s, EntityEvent::RecticleTurret, [&](bool) { ++reticles; });
  left->Dispatch(EntityEvent::Select, true);
  right->Dispatch(EntityEvent::Select, true);
  EXPECT_EQ(selected, 2);
  EventMgr::Dispatch(EventDefine::RecticleStation, true);
  EXPECT_EQ(reticles, 1);  // the right cell holds no object: the rocket hears it once
}

}  // namespace
}  // namespace kestrune::battle
