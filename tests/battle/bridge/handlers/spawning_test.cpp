/*
 * Posts spawn, fortress and drop commands and checks the entities the handlers build. The hooks
 * answer from fixture members: bosses are counted, fortress parts take the next prepared index,
 * and treasure offsets draw from run. Updates use a time step of zero, so positions can be
 * compared with where the entities were placed. Two tests also compare generator states before and
 * after, because these handlers must not use up the battle's random sequence.
 */
#include "battle/bridge/handlers/spawning.h"

#include <gtest/gtest.h>

#include "battle/bridge/components/drops.h"
#include "battle/bridge/components/links.h"
#include "battle/bridge/simulation_frame.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {
namespace {

using ecs::Entity;

// Wave rows, bosses, treasures, fortress parts and drops as the handlers build them, with
// four baked and thirty converted templates.
struct Spawning : testing::Test {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  // Answers for the fortress hook, taken from the front. A test needs one entry for each fortress
  // command, since the hook does not check for an empty list.
  std::vector<int> fortress_index{8};
  int bosses = 0;
  ecs::Xorshift32 run{0x1234567u};

  Spawning() {
    std::vector<Entity> baked;
    for (int i = 0; i < 4; ++i)
      baked.push_back(w.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{}));
    BakeSpawnAuthoring(w, baked, {}, 5);
    ConvertTemplates(w, std::vector<TemplateObject>(30));
    SpawnServices s;
    // Counts the call and returns no object, so the handler has to build its boss entity without
    // one.
    s.boss = [this](int, int, int, glm::vec3, float, Entity, const CommandBase&) -> EntityBase* {
      ++bosses;
      return nullptr;
    };
    // Returned by reference, so that draws made by the handler advance run itself and can be
    // checked afterwards.
    s.treasure_random = [this]() -> ecs::Xorshift32& { return run; };
    s.fortress = [this](EnemyFortress*, Entity, float) {
      int i = fortress_index.front();
      fortress_index.erase(fortress_index.begin());
      return i;
    };
    RegisterSpawnHandlers(frame.commands(), std::move(s));
  }
  template <class T>
  T& Post() {
    T& c = queue.Acquire<T>();
    queue.CToECommand(c);
    return c;
  }
  SpawnWaveComp Row(uint8_t spawn_type, uint8_t enemy_type, int prefab, float scale) {
    SpawnWaveComp c;
    c.SpawnType = spawn_type;
    c.EnemyType = enemy_type;
    c.EnemyComp.EnemyType = enemy_type;
    c.PrefabIndex = prefab;
    c.PrefabScale = scale;
    c.SpawnTimes = 1;
    c.PerNum = 1;
    c.StartPosition = {0, 0, 1000};
    c.DestPosition = {0, 0, 0};
    // Extents of the start and end areas, centred on their points: 100, 20, 100 allows offsets of
    // 50, 10 and 50 either way.
    c.SpawnParam1 = c.SpawnParam2 = {100, 20, 100};
    c.AttackComp.AttackType = 22;
    return c;
  }
};

TEST_F(Spawning, BossAndTreasureRowsMakeTheirEnemyBesideTheSpawner) {
  Post<ctoe_SpawnWave>().SpawnWaveComp = Row(100, 3, 1012, 2.f);
  Post<ctoe_SpawnWave>().SpawnWaveComp = Row(0, 5, 1013, 2.f);
  Post<ctoe_SpawnWave>().SpawnWaveComp = Row(0, 4, 1012, 1.f);
  frame.Update(0.f);
  EXPECT_EQ(bosses, 2);
  // One spawner for each row remains, bosses and treasure included.
  EXPECT_EQ(w.Query<SpawnWaveComp>().Count(), 3u);
  EXPECT_EQ(w.Query<EnemyBossComp>().Count(), 2u);
  EXPECT_EQ(w.Query<EnemyAttackComp>().Count(), 2u);
  // Only the boss on a template of unfixed size has its collider rebuilt.
  std::vector<EnemyColliderScaleComp> rescales;
  w.Query<EnemyColliderScaleComp>().ForEach([&](EnemyColliderScaleComp& c) { rescales.push_back(c); });
  ASSERT_EQ(rescales.size(), 1u);
  EXPECT_FLOAT_EQ(rescales[0].Scale, 2.f);

  // Checks inside ForEach run only for matching entities; the counter proves that the body ran
  // once.
  int treasures = 0;
  w.Query<EnemyTreasureComp, LifeTimeComp, ecs::LocalTransform, EnemyMoveComp>().ForEach(
      [&](Entity e, EnemyTreasureComp&, LifeTimeComp& life, ecs::LocalTransform& t, EnemyMoveComp& m) {
        ++treasures;
        EXPECT_FLOAT_EQ(life.LifeTime, 300.f);
        EXPECT_FALSE(w.Has<EnemyEliteComp>(e));
        EXPECT_LE(std::abs(t.position.x), 50.f);
        EXPECT_LE(std::abs(t.position.y), 10.f);
        EXPECT_NEAR(t.position.z, 1000.f, 50.f);
        // Start and end areas alike: the path runs parallel to the row's line.
        EXPECT_NEAR(m.DirNormalize.z, -1.f, 1e-5f);
      });
  EXPECT_EQ(treasures, 1);
}

// The offset takes three draws from the run's generator, in axis order; the battle's own
// sequence is left as it was, so a treasure row does not shift what the battle draws next.
TEST_F(Spawning, ATreasureOffsetDrawsFromTheRunNotTheBattle) {
  const uint32_t battle = w.Singleton<RandomSingleton>().random.state;
  // A copy taken before the update, so the test can replay the handler's draws without touching
  // run.
  ecs::Xorshift32 expect = run;
  SpawnWaveComp row = Row(0, 4, 1012, 1.f);
  row.AngularVelocity = {10, 20};
  row.RotateAxis = {0, 1, 0};
  Post<ctoe_SpawnWave>().SpawnWaveComp = row;
  frame.Update(0.f);
  EXPECT_EQ(w.Singleton<RandomSingleton>().random.state, battle);
  glm::vec3 o;
  // One statement for each axis fixes the order of the draws. Writing the sum as the handler does
  // matters too, because the position is compared exactly.
  o.x = -50 + 100 * expect.Uniform();
  o.y = -10 + 20 * expect.Uniform();
  o.z = -50 + 100 * expect.Uniform();
  EXPECT_EQ(run.state, expect.state) << "three steps, no more";
  int treasures = 0;
  w.Query<EnemyTreasureComp, ecs::LocalTransform, EnemyMoveComp>().ForEach(
      [&](EnemyTreasureComp&, ecs::LocalTransform& t, EnemyMoveComp& m) {
        ++treasures;
        EXPECT_EQ(t.position, row.StartPosition + o);
        EXPECT_EQ(m.OriginPosition, row.StartPosition + o);
        // 0.017453292 is pi / 180, so this turns radians back into degrees. The spin lies within
        // the row's 10 to 20, yet it came from neither generator, as both states were accounted
        // for above.
        const float spin = m.AngularVelocity.y / 0.017453292f;
        EXPECT_GE(spin, 10.f - 1e-3f);
        EXPECT_LE(spin, 20.f + 1e-3f);
      });
  EXPECT_EQ(treasures, 1);
}

TEST_F(Spawning, FortressPartsStandInTheirRingAndUnknownPartsAtTheOrigin) {
  // 8 is a part with a place in the ring; 9 and -1 are not, so they land at the origin with scale
  // 50. The prefab is the same for all three, so the hook's index decides the place.
  fortress_index = {8, 9, -1};
  for (int i = 0; i < 3; ++i) Post<ctoe_CreateFortress>().PrefabIndex = 1001;
  frame.Update(0.f);
  std::vector<ecs::LocalTransform> parts;
  w.Query<ecs::LocalTransform, EnemyComp>().ForEach(
      [&](ecs::LocalTransform& t, EnemyComp&) { parts.push_back(t); });
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].position, glm::vec3(1000, -33, 1000));
  EXPECT_FLOAT_EQ(parts[0].scale, 130.f);
  for (int i : {1, 2}) {
    EXPECT_EQ(parts[size_t(i)].position, glm::vec3(0.f));
    EXPECT_FLOAT_EQ(parts[size_t(i)].scale, 50.f);
  }
}

TEST_F(Spawning, MixedDropsScatterOneGoldFiftyBlueAndPurpleByTheConfig) {
  const uint32_t battle = w.Singleton<RandomSingleton>().random.state;
  // The two numbers lie on either side of the step for type 1 drops: 1999 gives none, 2002 gives
  // five.
  for (int num : {1999, 2002}) {
    auto& c = Post<ctoe_CreateDropItem>();
    c.itemType = 100;
    c.num = num;
    c.pos = {500, 7, 500};
    frame.Update(0.f);
    std::map<int, int> kinds;
    w.Query<DropItemComp, ecs::LocalTransform>().ForEach([&](DropItemComp& d, ecs::LocalTransform& t) {
      ++kinds[d.itemType];
      // The single type 2 drop is exempt from the scatter checks; the others keep the height and
      // stay within 200 on the ground plane.
      if (d.itemType == 2) return;
      EXPECT_FLOAT_EQ(t.position.y, 7.f);
      EXPECT_LT(glm::length(glm::vec2(t.position.x - 500, t.position.z - 500)), 200.f);
    });
    EXPECT_EQ(kinds[2], 1);
    EXPECT_EQ(kinds[0], 50);
    EXPECT_EQ(kinds[1], num == 1999 ? 0 : 5);
    // The handles are collected first, so the world is not changed while it is being walked.
    // Clearing the drops also lets the next count start from zero.
    std::vector<Entity> drops = w.Query<DropItemComp>().Entities();
    for (Entity e : drops) w.Destroy(e);
  }
  auto& one = Post<ctoe_CreateDropItem>();
  // A drop of a single type is not scattered: it lies exactly at the given position.
  one.itemType = 2, one.num = 200, one.PrefabIndex = 1027, one.pos = {1, 2, 3};
  frame.Update(0.f);
  w.Query<DropItemComp, ecs::LocalTransform>().ForEach(
      [](DropItemComp&, ecs::LocalTransform& t) { EXPECT_EQ(t.position, glm::vec3(1, 2, 3)); });
  EXPECT_EQ(w.Singleton<RandomSingleton>().random.state, battle) << "loot leaves the battle's draws alone";
}

}  // namespace
}  // namespace kestrune::battle
