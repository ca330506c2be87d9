/*
 * Checks how spawner entities turn into enemies: how many appear per frame, when a spawner goes,
 * and which data and positions the new enemies receive. A test fills a spawn component, adds it to
 * the world and steps the frame; the fixture's play switch decides whether spawners run. Results
 * are read through queries and through the running total in the globals.
 */
#include <algorithm>
#include <set>

#include "battle/systems/enemies/enemy_fixture.h"
#include "battle/systems/enemies/spawn_common.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle::enemies {
namespace {

using Vecs = std::vector<glm::vec3>;

// Queries promise no useful order here, so both sides of a comparison are sorted by x, then y,
// then z.
Vecs Sorted(Vecs v) {
  std::sort(v.begin(), v.end(),
            [](glm::vec3 a, glm::vec3 b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); });
  return v;
}

TEST_F(EnemyFrame, AWaveSpawnsExactlyItsCountOneEventAFrame) {
  SpawnWaveComp c = Wave(4, 3);
  c.IntervalTime = 0.5f;
  ecs::Entity spawner = AddSpawner(c);
  frame.Update(2.f);  // several intervals long: still one event
  EXPECT_EQ(Count<EnemyComp>(), 4u);
  EXPECT_EQ(Globals().SpawnEnemyNum, 4);
  // The first long step leaves time owed, so even updates of zero length bring the next events,
  // one in each.
  frame.Update(0.f);  // CurTime is still below 0
  EXPECT_EQ(Count<EnemyComp>(), 8u);
  frame.Update(0.f);
  EXPECT_EQ(Count<EnemyComp>(), 12u);
  EXPECT_FALSE(w.Exists(spawner));
  Run(5);
  EXPECT_EQ(Count<EnemyComp>(), 12u);
  EXPECT_EQ(Globals().SpawnEnemyNum, 12);
}

TEST_F(EnemyFrame, CountOnlyEventsAndPausedSpawners) {
  SpawnWaveComp boss = Wave(1, 1);
  // A Boss event raises the total but makes no EnemyComp entity, which is why the counts below are
  // 1 and 0.
  boss.SpawnType = uint8_t(eSpawnType::Boss);
  AddSpawner(boss);
  // A wave of zero enemies still has to use up its two events, so its spawner goes in the second
  // playing frame and not the first.
  SpawnWaveComp empty = Wave(0, 2);
  ecs::Entity e = AddSpawner(empty);
  Play(false);
  Run(3);
  EXPECT_EQ(Globals().SpawnEnemyNum, 0);
  Play(true);
  Run(1);
  EXPECT_EQ(Globals().SpawnEnemyNum, 1);
  EXPECT_EQ(Count<EnemyComp>(), 0u);
  Run(1);
  EXPECT_FALSE(w.Exists(e));
}

TEST_F(EnemyFrame, AMissingTemplateDropsTheWaveWithAnError) {
  SpawnWaveComp c = Wave(3, 5);
  // No template answers to this index. The spawner goes in its first frame, not after its five
  // events.
  c.PrefabIndex = 1004;
  ecs::Entity spawner = AddSpawner(c);
  Run(1);
  EXPECT_FALSE(w.Exists(spawner));
  EXPECT_EQ(Count<EnemyComp>(), 0u);
}

TEST_F(EnemyFrame, OrderedBoxFillsLayersAndEveryEnemyGetsItsData) {
  SpawnWaveComp c = Wave(7, 1);
  c.SpawnType = uint8_t(eSpawnType::OrderedBox);
  // Three columns by two rows make a layer of 6, centred on x and y. The seventh enemy opens the
  // next layer, 30 further on z.
  c.SpawnParam1 = {3, 2, 0};
  c.SpawnParam2 = {10, 20, 30};
  c.EnemyType = uint8_t(eEnemyType::Elite);
  c.AttackComp.AttackType = 22;
  c.PrefabIndex = 10;
  c.PrefabScale = 2;
  c.ColliderType = 2;
  c.MoveComp.RotateType = uint8_t(eRotateType::MoveDir);
  c.AngularVelocity = {90, 90};
  AddSpawner(c);
  Run(1);
  Vecs origins;
  // An enemy lacking any of these components would be left out of origins, and the comparison
  // below would fail on the missing entry.
  w.Query<EnemyMoveComp, ecs::LocalTransform, EnemyAttackComp, EnemyColliderScaleComp>()
      .With<EnemyEliteComp>()
      .ForEach([&](EnemyMoveComp& m, ecs::LocalTransform& t, EnemyAttackComp& a, EnemyColliderScaleComp& s) {
        origins.push_back(m.OriginPosition - glm::vec3(0, 0, 500));
        EXPECT_EQ(t.position, kParkingPosition);
        // The range is 0.8 to 1.3 times the PrefabScale of 2. The collider request must carry the
        // very scale that was drawn, or body and collider would differ in size.
        EXPECT_GE(t.scale, 1.6f);
        EXPECT_LT(t.scale, 2.6f);
        EXPECT_EQ(s.Scale, t.scale);
        EXPECT_GE(a.SearchIntervalTime, 1.f);
        EXPECT_LT(a.SearchIntervalTime, 1.5f);
        EXPECT_FLOAT_EQ(m.AngularVelocity.x, 90 * 0.017453292f);
        EXPECT_EQ(m.DirNormalize, glm::vec3(0, 0, -1));
      });
  EXPECT_EQ(
      Sorted(origins),
      Sorted(
          {{-10, -10, 0}, {0, -10, 0}, {10, -10, 0}, {-10, 10, 0}, {0, 10, 0}, {10, 10, 0}, {-10, -10, 30}}));
  ecs::Entity any = w.Query<EnemyComp>().Entities().front();
  EXPECT_TRUE(w.Has<HasSigilTag>(any));
  EXPECT_FALSE(w.IsEnabled<HasSigilTag>(any));
}

TEST_F(EnemyFrame, RelicEnemiesRingTheFlagshipOrTheLayerTwoCentre) {
  for (uint8_t layer : {1, 2}) {
    SpawnRelicComp c;
    c.SpawnType = 2;
    c.SpawnParam1 = {120, 80, 0};
    c.PerNum = 20;
    c.SpawnTimes = 1;
    c.BoidComp = {layer, 50};
    c.EnemyType = 2;
    c.MoveComp.RotateType = 3;
    c.AngularVelocity = {10, 20};
    // Placed off the origin so that the flagship's centre and the layer-two centre cannot be
    // mistaken for each other.
    Globals().MainPositon = {10, 0, -50};
    w.Create(c, CToEComponent{});
    Play(false);  // place them, then look before the flock moves them
    Play(true);
    frame.Initialization().OnUpdate(w);
    Play(false);
    glm::vec3 centre = layer == 2 ? glm::vec3(0, 50, 0) : glm::vec3(10, 0, -50);
    int seen = 0;
    w.Query<ecs::LocalTransform, RelicEnemyMoveComp, BoidComp>().With<EnemyEliteComp>().ForEach(
        [&](ecs::LocalTransform& t, RelicEnemyMoveComp& m, BoidComp& b) {
          // The enemies of the first pass are still in the world during the second, so they are
          // told apart by layer to keep the count at 20.
          if (b.Layer != layer) return;
          ++seen;
          glm::vec3 d = t.position - centre;
          EXPECT_FLOAT_EQ(d.y, 0.f);
          float r = std::sqrt(d.x * d.x + d.z * d.z);
          // The ring runs from 80 to 120, the two values of SpawnParam1, with 0.01 left for
          // rounding.
          EXPECT_GE(r, 79.99f);
          EXPECT_LE(r, 120.01f);
          EXPECT_EQ(m.AngularVelocity.x, 0.f);
        });
    EXPECT_EQ(seen, 20);
    Play(true);
  }
}

}  // namespace
}  // namespace kestrune::battle::enemies
