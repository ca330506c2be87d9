/*
 * Checks the step functions that place enemies, mostly by direct calls with hand-made components
 * and no world. MoveEnemy advances the clock and speed in the move component, writes the transform
 * and returns whether the enemy has crossed the line; MoveGroupMember does the like for a member
 * relative to its group. The Movement tests at the end run whole frames, to cover what happens
 * between systems: breach flags and the release of members from their group.
 */
#include "battle/systems/enemies/enemy_fixture.h"
#include "battle/systems/enemies/enemy_move.h"
#include "battle/systems/enemies/rotations.h"

namespace kestrune::battle::enemies {
namespace {

// A straight path towards -z with no turning, the base from which the tests change single fields.
EnemyMoveComp Line(glm::vec3 origin, float velocity) {
  EnemyMoveComp m;
  m.MoveType = uint8_t(eMoveType::Line);
  m.RotateType = uint8_t(eRotateType::None);
  m.OriginPosition = origin;
  m.DirNormalize = {0, 0, -1};
  m.Velocity = velocity;
  return m;
}

TEST(EnemyMove, StepsFollowTheirPattern) {
  ecs::LocalTransform t;
  EnemyMoveComp m = Line({0, 0, 0}, 10);
  m.Acce = 2;
  // The speed grows before it is used: 10 + 2 x 0.5 = 11, then 11 x 0.5 s = 5.5 along -z. Moving
  // first would give 5.
  MoveEnemy(t, m, 0.5f);
  EXPECT_FLOAT_EQ(m.Velocity, 11);
  EXPECT_FLOAT_EQ(t.position.z, -5.5f);

  m.TimeScale = 0.5f;  // half the way for one step, then back to 1
  m.Acce = 0;
  MoveEnemy(t, m, 0.5f);
  // Speed 11 x 0.5 s x TimeScale 0.5 = 2.75.
  EXPECT_FLOAT_EQ(t.position.z, -5.5f - 2.75f);
  EXPECT_EQ(m.TimeScale, 1.f);

  m.TimeScale = 0.3f;
  float before = m.ElapsedTime;
  MoveEnemy(t, m, 0.f);  // a stopped clock changes nothing
  EXPECT_EQ(m.ElapsedTime, before);
  EXPECT_EQ(m.TimeScale, 0.3f);

  // A sway whose width follows the depth mirrors past z = 0.
  for (auto [z, amplitude] : {std::pair{300.f, 25.f}, {0.f, 10.f}, {-300.f, -5.f}}) {
    // The three expected widths lie on one line, 10 + 0.05 z: 25 at z = 300, 10 at 0 and -5 at
    // -300. The negative width is what mirrors the sway.
    EnemyMoveComp wave = Line({0, 0, z}, 0);
    wave.MoveType = uint8_t(eMoveType::Wave);
    wave.FixType = uint8_t(eFixType::Width);
    wave.Param1 = {10, 40, 3.14159265f};
    // Starts one step short of 0.5 s, so the call below lands on 0.5 s and the phase is pi x 0.5,
    // the peak of the sine, where x equals the width.
    wave.ElapsedTime = 0.5f - 0.001f;
    ecs::LocalTransform w;
    MoveEnemy(w, wave, 0.001f);  // sin(pi / 2) = 1
    EXPECT_NEAR(w.position.x, amplitude, 1e-3f) << z;
  }

  // At speed 1000 a step of 0.05 s would carry a Line enemy 50 units, so staying within half a
  // unit shows that the shake does not travel. t still holds z = -8.25 from the steps above, which
  // the first shake step must leave behind.
  EnemyMoveComp shake = Line({0, 0, 0}, 1000);
  shake.MoveType = uint8_t(eMoveType::Shake);
  shake.Param1 = {7, 0, 0};
  for (int i = 0; i < 50; ++i) {
    MoveEnemy(t, shake, 0.05f);
    EXPECT_LE(t.position.z, 0.f);
    EXPECT_GE(t.position.z, -0.5f);
  }
}

TEST(EnemyMove, OnlySingleEnemiesPastTheLineAreFlagged) {
  struct Case {
    float z;
    uint8_t group;
    bool flagged;
  };
  // Exactly -400 does not count as past. The two group cases lie far beyond the line and still
  // return false, since members of a group are not reported from here.
  for (Case k :
       {Case{-400.f, 0, false}, Case{-400.01f, 0, true}, Case{-500.f, 200, false}, Case{-500.f, 3, false}}) {
    ecs::LocalTransform t;
    EnemyMoveComp m = Line({0, 0, k.z}, 0);
    m.GroupType = k.group;
    EXPECT_EQ(MoveEnemy(t, m, 0.02f), k.flagged) << k.z << " " << int(k.group);
  }
}

TEST(EnemyMove, RotationsKeepOrFaceThePath) {
  ecs::LocalTransform t;
  t.rotation = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
  EnemyMoveComp fixed = Line({0, 0, 0}, 10);
  fixed.RotateType = uint8_t(eRotateType::Fixed);
  MoveEnemy(t, fixed, 0.1f);
  // Exact equality is meant: Fixed must leave the rotation untouched, not rebuild it with
  // rounding.
  EXPECT_EQ(t.rotation, glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));

  EnemyMoveComp dir = Line({0, 0, 0}, 10);
  dir.DirNormalize = {1, 0, 0};
  dir.RotateType = uint8_t(eRotateType::MoveDir);
  dir.MeshRotate = 1;
  t = {};
  MoveEnemy(t, dir, 0.1f);
  glm::vec3 up = t.rotation * glm::vec3(0, 1, 0);  // the quarter turn about x puts local up on the path
  EXPECT_NEAR(up.x, 1.f, 1e-5f);
}

// A look puts local +z on the heading, local +x level and local +y on the upper side, for every
// bearing: ahead, behind (where the crowd flies), across, steep, straight up and down, and tiny
// or huge headings alike.
TEST(EnemyMove, LooksAlongEveryHeading) {
  const glm::vec3 headings[] = {{0, 0, 1},          {0, 0, -1},         {1, 0, 0},     {-1, 0, 0},
                                {0.3f, 0, -5},      {-1e-4f, 0.2f, -1}, {2, -3, 0.5f}, {-0.7f, 0.9f, -0.01f},
                                {0, 1, 0},          {0, -1, 0},         {1e-7f, 1, 0}, {0, 0, -1e-8f},
                                {4e6f, 1e6f, -3e6f}};
  for (glm::vec3 h : headings) {
    const glm::quat q = Look(h);
    const glm::vec3 f = glm::normalize(h), x = q * glm::vec3(1, 0, 0), y = q * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1.f, 1e-6f);
    EXPECT_LT(glm::length(q * glm::vec3(0, 0, 1) - f), 1e-5f) << h.x << " " << h.y << " " << h.z;
    // Near straight up or down, local y lies almost level and its height is close to zero, so
    // "upper side" has no clear sign. Those headings are held to unit length and the right +z
    // alone.
    if (std::abs(f.y) < 0.999f) {
      EXPECT_NEAR(x.y, 0.f, 1e-5f) << h.x << " " << h.y << " " << h.z;
      EXPECT_GT(y.y, 0.f) << h.x << " " << h.y << " " << h.z;
    }
  }
  EXPECT_EQ(Look(glm::vec3(0.f)), glm::quat(1, 0, 0, 0));  // no heading: no turn
}

TEST(ChildMove, SurfacesAndWaves) {
  ecs::LocalTransform t;
  EnemyColorComp col;
  EnemyChildMoveComp m;
  m.GroupType = uint8_t(eGroupType::Sphere);
  m.Swing = 10;
  m.WaveScale = 0.4f;
  MoveGroupMember(t, m, col, 0.02f, true);
  // Index 0 sits at angle 0, which is straight along +z at the radius given by Swing.
  EXPECT_NEAR(t.position.z, 10.f, 1e-5f);
  EXPECT_NEAR(glm::length(t.position), 10.f, 1e-4f);
  m.Index = {2, 0, 0};
  MoveGroupMember(t, m, col, 0.02f, true);
  // Index.x 2 x WaveScale 0.4 = 0.8, taken as a share of pi, so the member stands at 10 x sin(0.8
  // pi) on x.
  EXPECT_NEAR(t.position.x, 10 * std::sin(0.8 * 3.14159265), 1e-4f);

  EnemyChildMoveComp wave;
  wave.GroupType = uint8_t(eGroupType::Wave);
  wave.Index = {0, -1, 0};
  wave.Swing = 4;
  wave.HdrFactor = -1;
  col.EmissionColor = glm::vec4(7);
  ecs::LocalTransform p{{3, 0, 5}};
  MoveGroupMember(p, wave, col, 0.1f, true);
  // Index.y = -1 puts the rest height at -15, and the first step of 0.1 s adds a swing of 4 x
  // sin(0.1). The x and z the transform came with are kept.
  EXPECT_NEAR(p.position.y, -15 + 4 * std::sin(0.1), 1e-4f);
  EXPECT_EQ(glm::vec2(p.position.x, p.position.z), glm::vec2(3, 5));
  EXPECT_EQ(col.EmissionColor, glm::vec4(7));  // a negative factor keeps the colour
}

TEST(ChildMove, AMemberWithoutAGroupKeepsItsWorldPosition) {
  ecs::LocalTransform t{{40, -7, 300}};
  EnemyColorComp col;
  EnemyChildMoveComp m;
  m.GroupType = uint8_t(eGroupType::Torus);
  m.Swing = 10;
  m.HdrFactor = 1;
  // The last argument says that the member has no group. Its position must then stay as it is,
  // although its clock still runs.
  MoveGroupMember(t, m, col, 0.02f, false);
  EXPECT_EQ(t.position, glm::vec3(40, -7, 300));
  EXPECT_EQ(m.ElapsedTime, 0.02f);
}

struct Movement : EnemyFrame {};

TEST_F(Movement, ADyingEnemyPastTheLineIsNoBreach) {
  // One unit short of the line at speed 100, so both enemies cross after 0.01 s. They differ in
  // EnemyDeadComp alone, which therefore decides who is flagged.
  EnemyMoveComp m = Line({0, 0, -399}, 100);
  ecs::Entity alive = w.Create(ecs::LocalTransform{}, ecs::LocalToWorld{}, m, EnemyComp{});
  ecs::Entity dying =
      w.Create(ecs::LocalTransform{}, ecs::LocalToWorld{}, m, EnemyComp{}, EnemyDeadComp{1.2f});
  Run(3);
  EXPECT_TRUE(w.Has<DestroyEntityComp>(alive));
  EXPECT_FALSE(w.Has<DestroyEntityComp>(dying));
}

TEST_F(Movement, ReleasedGroupMembersFlyOnAndStayWhereTheyWere) {
  SpawnWaveComp c = Wave(1, 1);
  c.GroupType = uint8_t(eGroupType::Sphere);
  c.GroupParam1 = {2, 0, 5};
  c.GroupParam2 = {10, 0, 0};
  c.GroupParam3 = {1, 0.1f, 1};  // one member every 0.1 s
  AddSpawner(c);
  Run(1);
  ecs::Entity root = w.Query<EnemyGroupAttackComp>().Entities().at(0);
  ASSERT_EQ(w.Children(root).size(), 4u);
  // The handle is taken while the member is still a child, because after its release it can no
  // longer be found through the root.
  ecs::Entity first = w.Children(root)[0];
  Run(10);
  ASSERT_FALSE(w.Has<ecs::Parent>(first));
  ASSERT_TRUE(w.Has<EnemyMoveComp>(first));
  glm::vec3 released = w.Get<ecs::LocalTransform>(first).position;
  EXPECT_GT(released.z, 400.f);  // near the group, not at the origin
  Run(2);
  glm::vec3 later = w.Get<ecs::LocalTransform>(first).position;
  EXPECT_LT(later.z, released.z);
  // The path runs along -z, so x and y must hold. A path restarted from some other origin would
  // show up here as a sideways jump.
  EXPECT_NEAR(later.x, released.x, 1e-3f);
  EXPECT_NEAR(later.y, released.y, 1e-3f);
}

}  // namespace
}  // namespace kestrune::battle::enemies
