/*
 * Checks the layouts that spawned enemy groups take, and the colour, motion and attack data their
 * members and roots receive. Spawn clears the previous group, runs only the initialization step on
 * a new spawner and stops play, so the members are read exactly where they were placed. It leaves
 * the battle stopped, which is why a test calls Play(true) before it spawns again. A root that
 * stays null means the shape produced no group.
 */
#include <algorithm>
#include <set>

#include "battle/bridge/components/render.h"
#include "battle/systems/enemies/enemy_fixture.h"

namespace kestrune::battle::enemies {
namespace {

struct Members {
  ecs::Entity root;
  std::vector<ecs::Entity> list;
};

struct GroupShapes : EnemyFrame {
  // Spawns one group and returns its root and members, before anything moves them.
  Members Spawn(SpawnWaveComp c) {
    // Earlier members and roots must go first, since the root is looked up below as the first one
    // found.
    for (ecs::Entity e : w.Query<EnemyComp>().Entities()) w.Destroy(e);
    for (ecs::Entity e : w.Query<EnemyMoveComp>().With<EnemyGroupComp>().Entities()) w.Destroy(e);
    AddSpawner(c);
    frame.Initialization().OnUpdate(w);
    // Stopping play here keeps later frames from moving the group while a test inspects it.
    Play(false);
    Members m;
    auto roots = w.Query<EnemyMoveComp>().With<EnemyGroupComp>().Entities();
    if (roots.empty()) return m;
    m.root = roots.front();
    auto kids = w.Children(m.root);
    m.list.assign(kids.begin(), kids.end());
    return m;
  }
  static SpawnWaveComp Group(eGroupType type, glm::vec3 p1) {
    SpawnWaveComp c = Wave(1, 1);
    c.GroupType = uint8_t(type);
    c.GroupParam1 = p1;
    return c;
  }
  // Collects the distinct coordinates along one axis. Members that share a coordinate collapse
  // into one entry, so the number of members has to be checked separately.
  std::set<float> Axis(const Members& m, int axis) {
    std::set<float> s;
    for (ecs::Entity e : m.list) s.insert(w.Get<ecs::LocalTransform>(e).position[axis]);
    return s;
  }
};

using Set = std::set<float>;

TEST_F(GroupShapes, GridShapesLayOutTheirMembers) {
  struct Case {
    eGroupType type;
    glm::vec3 p1, p3;
    size_t count;
    Set x, y, z;
  };
  // The first cube has 3 by 3 places on 2 levels, which makes 18. Its places are 10 apart at -10,
  // 0 and 10, and an offset of 4 between the levels, split evenly, moves one to -12, -2, 8 and the
  // other to -8, 2, 12.
  const Case cases[] = {
      // A cube's rows run along the approach and its levels upwards; each level sits 0.4 of a
      // place across from the one under it, the block centred. A single level is a flat square.
      {eGroupType::Cube, {3, 2, 10}, {}, 18, {-12, -8, -2, 2, 8, 12}, {-5, 5}, {-10, 0, 10}},
      {eGroupType::Cube, {3, 1, 14}, {}, 9, {-14, 0, 14}, {0}, {-14, 0, 14}},
      {eGroupType::Plane, {4, 2, 1}, {0, 5, 0}, 8, {-7.5f, -2.5f, 2.5f, 7.5f}, {-2.5f, 2.5f}, {0}},
      {eGroupType::Wave, {2, 3, 10}, {}, 12, {-5, 5}, {-10, 0, 10}, {-5, 5}},
      {eGroupType::MultiWave, {3, 2, 4}, {}, 6, {-4, 0, 4}, {4}, {0, 4}},
      {eGroupType::Sphere, {3, 0, 2}, {}, 9, {-2, 0, 2}, {0}, {-2, 0, 2}},
      {eGroupType::Cylinder, {2, 2, 6}, {}, 4, {-3, 3}, {6}, {0, 6}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.type));
    SpawnWaveComp c = Group(k.type, k.p1);
    c.GroupParam3 = k.p3;
    // The counter keeps growing from case to case, so only the difference belongs to this group.
    int before = Globals().SpawnEnemyNum;
    Members m = Spawn(c);
    ASSERT_TRUE(m.root);
    EXPECT_EQ(m.list.size(), k.count);
    EXPECT_EQ(Globals().SpawnEnemyNum - before, int(k.count));
    EXPECT_EQ(Axis(m, 0), k.x);
    EXPECT_EQ(Axis(m, 1), k.y);
    EXPECT_EQ(Axis(m, 2), k.z);
    // The members of a cube of several levels carry their level from the top, for the drawer.
    const bool stacked = k.type == eGroupType::Cube && k.p1.y > 1;
    for (ecs::Entity e : m.list) {
      const StackLevel* level = w.TryGet<StackLevel>(e);
      ASSERT_EQ(level != nullptr, stacked);
      if (level) {
        float y = w.Get<ecs::LocalTransform>(e).position.y;
        // The added 0.5 rounds to the nearest level. With levels at 5 and -5 and a spacing of 10,
        // the upper gives 0.5, cut to 0, and the lower 1.5, cut to 1.
        EXPECT_EQ(level->below_top, int((*k.y.rbegin() - y) / k.p1.z + 0.5f));
      }
    }
    EXPECT_FALSE(w.Has<EnemyComp>(m.root));
    // The root is at z 2000, although the wave itself starts at z 500.
    EXPECT_EQ(w.Get<ecs::LocalTransform>(m.root).position, glm::vec3(0, 0, 2000));
    Play(true);
  }
}

TEST_F(GroupShapes, ColoursAndWaveMotion) {
  SpawnWaveComp cube = Group(eGroupType::Cube, {3, 2, 10});
  cube.GroupParam2 = {-1, 0, 0};
  Members m = Spawn(cube);
  EXPECT_EQ(w.Get<EnemyColorComp>(m.list.front()).EmissionColor, glm::vec4(0));
  // The colour holds the member's place divided by the number of places on that axis: the last of
  // three gives 2 / 3, the last of two levels 1 / 2.
  EXPECT_EQ(w.Get<EnemyColorComp>(m.list.back()).EmissionColor, glm::vec4(2.f / 3, 2.f / 3, 0.5f, 0));
  EXPECT_FALSE(w.Has<EnemyChildMoveComp>(m.list.front()));
  Play(true);

  SpawnWaveComp wave = Group(eGroupType::Wave, {2, 3, 10});
  wave.GroupParam2 = {4, 2, 0};
  Members v = Spawn(wave);
  auto& cm = w.Get<EnemyChildMoveComp>(v.list.front());
  // The wavelength of 20 matches two places of 10, so one full wave spans the block.
  EXPECT_FLOAT_EQ(cm.WaveScale, 2 * 3.14159265f / 20);
  EXPECT_EQ(cm.Swing, 4);
  // Indices are centred on the block: two places give -0.5 and 0.5, three give -1, 0 and 1. The
  // first member has the lowest on each axis.
  EXPECT_EQ(cm.Index, glm::vec3(-0.5f, -1, -0.5f));
  Play(true);

  SpawnWaveComp cyl = Group(eGroupType::Cylinder, {2, 2, 6});
  cyl.GroupParam2 = {3, 0, 0.5f};
  cyl.MoveComp.Param2 = {1, 2, 3};
  cyl.HdrFactor = 1;
  Members y = Spawn(cyl);
  for (ecs::Entity e : y.list) {
    // With a factor of 1, the colour 1, 2, 3 comes out doubled, and the fourth component is -1.
    EXPECT_EQ(w.Get<EnemyColorComp>(e).EmissionColor, glm::vec4(2, 4, 6, -1));
    EXPECT_EQ(w.Get<EnemyChildMoveComp>(e).HdrFactor, -1);
  }
}

TEST_F(GroupShapes, RandomSpheresKeepTheirShellAndGroupAttackData) {
  SpawnWaveComp c = Group(eGroupType::RandomSphere, {80, 40, 0});
  // The inner radius is 50 and the outer 80, so all 40 members must lie in the shell between them.
  // The checks below allow 0.01 for rounding.
  c.MoveComp.Param2 = {50, 0, 1};
  c.GroupParam3 = {1, 4, 3};  // random spheres never attack as a group
  Members m = Spawn(c);
  ASSERT_EQ(m.list.size(), 40u);
  EXPECT_FALSE(w.Has<EnemyGroupAttackComp>(m.root));
  for (ecs::Entity e : m.list) {
    float r = glm::length(w.Get<ecs::LocalTransform>(e).position);
    EXPECT_GE(r, 49.99f);
    EXPECT_LE(r, 80.01f);
    EXPECT_EQ(w.Get<EnemyColorComp>(e).EmissionColor, glm::vec4(0));
    // The length of Index is an angle in radians, and dividing by pi / 180 turns it into degrees.
    float spin = glm::length(w.Get<EnemyChildMoveComp>(e).Index) / 0.017453292f;
    EXPECT_LT(spin, 30.f);
  }
  Play(true);

  SpawnWaveComp cube = Group(eGroupType::Cube, {1, 1, 1});
  // The same values do take effect on a cube: the cooldown of 4 is spread by a fifth either way,
  // from 3.2 up to 4.8, and 3 members go at a time.
  cube.GroupParam3 = {1, 4, 3};
  Members g = Spawn(cube);
  auto& attack = w.Get<EnemyGroupAttackComp>(g.root);
  EXPECT_GE(attack.CoolTime, 3.2f);
  EXPECT_LT(attack.CoolTime, 4.8f);
  EXPECT_EQ(attack.AttackNum, 3);
}

TEST_F(GroupShapes, ShapesWithoutALayoutMakeNothing) {
  for (eGroupType type : {eGroupType::TriPyramid, eGroupType::Octahedron}) {
    Members m = Spawn(Group(type, {3, 3, 3}));
    EXPECT_FALSE(m.root);
    // The counter must not move either, because no enemy was made.
    EXPECT_EQ(Globals().SpawnEnemyNum, 0);
    Play(true);
  }
}

TEST_F(GroupShapes, OrderedGroupsEachGetAGridPosition) {
  SpawnWaveComp c = Group(eGroupType::Cube, {1, 1, 1});
  c.PerNum = 2;
  c.SpawnType = uint8_t(eSpawnType::OrderedBox);
  // Two groups on a grid of two places 100 apart, centred on zero, land at -50 and 50.
  c.SpawnParam1 = {2, 1, 1};
  c.SpawnParam2 = {100, 0, 0};
  Spawn(c);
  // Spawn returns only the first root, so the positions are read from all roots in the world.
  std::set<float> xs;
  w.Query<EnemyMoveComp>().With<EnemyGroupComp>().ForEach(
      [&](EnemyMoveComp& m) { xs.insert(m.OriginPosition.x); });
  EXPECT_EQ(xs, (std::set<float>{-50, 50}));
}

}  // namespace
}  // namespace kestrune::battle::enemies
