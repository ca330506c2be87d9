// The enemy group shapes of the wave spawner: a group root that flies the wave path and members
// laid out in its frame, coloured, and for most shapes moving within the group.
#include <cmath>
#include <optional>

#include "battle/bridge/components/render.h"
#include "battle/systems/enemies/rotations.h"
#include "battle/systems/enemies/spawn_aspect.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle::enemies {

namespace {

constexpr float kPi = 3.14159265f;
const glm::quat kMeshQuarterTurn = kQuarterX;

struct GridIndex {
  int col = 0, row = 0, layer = 0;
};
// Numbers run along columns first, then rows, then layers. With c 4 and area 12, member 17 is
// layer 1 with 5 left over, so row 1, column 1. Both divisors must be at least 1.
GridIndex Cell(int m, int c, int area) {
  GridIndex g;
  g.layer = m / area;
  int r = m - g.layer * area;
  g.row = r / c;
  g.col = r - g.row * c;
  return g;
}
// Four places give -1.5, -0.5, 0.5 and 1.5; a single place gives 0.
float Centred(int i, int extent) { return float(i) - float(extent - 1) / 2.f; }
// From the top camera a level's height and a row's depth fall on the same screen direction, so
// each level of a cube sits this part of a place across from the one under it: the levels read
// as squares stepped sideways instead of merging into columns. The middle level stays centred.
constexpr float kCubeLevelShift = 0.4f;

// One channel per axis: b + (index + center) / size * (1 - b), scaled by f; alpha f. With b = -1
// the fixed colour `fixed` * f with alpha -1.
glm::vec4 GetCol(float f, float b, glm::vec3 fixed, glm::vec3 index, float cubeSize, float center,
                 float cubeSize_z, float center_z) {
  // Exactly -1 is a switch, not a brightness floor. The alpha of -1 later becomes the HdrFactor of
  // EnemyChildMoveComp, while f stays only in the colour.
  if (b == -1.f) return {f * fixed.x, f * fixed.y, f * fixed.z, -1.f};
  // Adding the centre turns a centred index back into 0, 1, 2 and so on. With f 1, b 0.2 and four
  // places a channel takes 0.2, 0.4, 0.6 and 0.8, so it stops short of 1.
  return {f * (b + (index.x + center) / cubeSize * (1 - b)),
          f * (b + (index.y + center) / cubeSize * (1 - b)),
          f * (b + (index.z + center_z) / cubeSize_z * (1 - b)), f};
}

}  // namespace

// PerNum counts groups here, not enemies, and zero or less makes none. Spawn must have found the
// template before this runs, because the pointer is dereferenced at once.
void SpawnAspect::CreateEnemyGroup(SpawnContext& ctx) {
  const SpawnWaveComp& c = m_SpawnWaveComp;
  const SpawnEntityPrefab& element = *GetEntityPrefab(c.PrefabIndex, ctx);
  for (int index = 0; index < c.PerNum; ++index) {
    switch (eGroupType(c.GroupType)) {
      case eGroupType::Cube:
      case eGroupType::Plane:
      case eGroupType::Wave:
      case eGroupType::Ripple:
      case eGroupType::MultiWave:
      case eGroupType::Sphere:
      case eGroupType::Torus:
      case eGroupType::Cylinder:
        CreateGroupGrid(ctx, index, element);
        break;
      case eGroupType::RandomSphere:
        CreateGroupRandomSphere(ctx, index, element, false);
        break;
      case eGroupType::RandomSolidSphere:
        CreateGroupRandomSphere(ctx, index, element, true);
        break;
      default:  // pyramids and octahedra have no layout: nothing is made or counted
        break;
    }
  }
}

// Makes the entity whose frame the members live in. It has no template, hence the empty prefab,
// and as GroupType is not zero SetEntity keeps its scale at 1. It is not counted in SpawnEnemyNum.
ecs::Entity SpawnAspect::CreateGroupRoot(SpawnContext& ctx, int index, bool with_attack) {
  SpawnWaveComp& c = m_SpawnWaveComp;
  ecs::Entity root = ctx.ecb.Create();
  glm::vec3 pos = GetPosition(ctx.random, index);
  ctx.ecb.Add(root, EnemyGroupComp{});
  SetEntity(root, pos, SpawnEntityPrefab{}, ctx);
  // GroupParam3.x is cut to a whole number, so 0.9 still means no attack. The cool time varies by
  // a fifth: 5 becomes 4 to 6.
  if (with_attack && int(c.GroupParam3.x) > 0) {
    EnemyGroupAttackComp attack;
    attack.CoolTime = c.GroupParam3.y * ctx.random.Uniform(0.8f, 1.2f);
    attack.AttackNum = int(c.GroupParam3.z);
    ctx.ecb.Add(root, attack);
  }
  return root;
}

// The group type decides a member's place in the root's frame, an optional colour and an optional
// motion; the shared code after the switch records whichever of them were set.
void SpawnAspect::CreateGroupGrid(SpawnContext& ctx, int index, const SpawnEntityPrefab& element) {
  SpawnWaveComp& c = m_SpawnWaveComp;
  const glm::vec3 P1 = c.GroupParam1, P2 = c.GroupParam2, P3 = c.GroupParam3;
  const auto type = eGroupType(c.GroupType);
  const float f = float(std::pow(2.0, double(c.HdrFactor)));
  const float b = P2.z;
  const glm::vec3 fixed = c.MoveComp.Param2;

  // Row length, rows, layers: members = cols * rows * layers.
  int cols = int(P1.x), rows = int(P1.x), layers = int(P1.y);
  // A plane takes all three sizes from P1, so its spacing comes from P3.y, which CreateGroupRoot
  // also reads as the cool time.
  if (type == eGroupType::Plane) rows = int(P1.y), layers = int(P1.z);
  if (type == eGroupType::MultiWave || type == eGroupType::Cylinder) rows = int(P1.y), layers = 1;
  if (type == eGroupType::Sphere || type == eGroupType::Torus) layers = 1;
  ecs::Entity root = CreateGroupRoot(ctx, index, true);
  // The root exists already; left childless, it is removed by EnemyGroupSystem. Returning here
  // also keeps the divisions below away from zero.
  if (cols < 1 || rows < 1 || layers < 1) return;
  const int n = cols * rows * layers, area = cols * rows;
  ctx.gvc.SpawnEnemyNum += n;

  const glm::quat mesh = c.MoveComp.MeshRotate == 1 ? kMeshQuarterTurn : glm::quat(1, 0, 0, 0);
  for (int m = 0; m < n; ++m) {
    ecs::Entity e = ctx.ecb.Instantiate(element.Entity);
    GridIndex g = Cell(m, cols, area);
    float cc = Centred(g.col, cols), rc = Centred(g.row, rows), lc = Centred(g.layer, layers);
    glm::vec3 pos(0.f);
    float scale = 1.f;
    std::optional<glm::vec4> colour;
    std::optional<EnemyChildMoveComp> motion;
    EnemyChildMoveComp cm;
    cm.GroupType = c.GroupType;
    switch (type) {
      case eGroupType::Cube:
      case eGroupType::Plane: {
        if (type == eGroupType::Cube) {
          // A cube lays its rows out along the approach and stacks its levels upwards, so from
          // the top camera even a single level reads as a square block.
          pos = P1.z * glm::vec3(cc + kCubeLevelShift * lc, lc, rc);
        } else {
          pos = P3.y * glm::vec3(cc, rc, lc);
        }
        scale = c.PrefabScale;
        // The sign of P2.x picks the colour: negative gives a ramp over the grid, positive uses P2
        // itself, and zero adds no EnemyColorComp.
        if (P2.x < 0)
          colour = f * glm::vec4(float(g.col) / cols, float(g.row) / rows, float(g.layer) / layers, 0.f);
        else if (P2.x > 0)
          colour = f * glm::vec4(P2, 0.f);
        break;
      }
      case eGroupType::Wave:
      case eGroupType::Ripple:
        pos = P1.z * glm::vec3(cc, lc, rc);
        colour = f * glm::vec4(b + float(g.col) / cols * (1 - b), b + float(g.row) / rows * (1 - b),
                               b + float(g.layer) / layers * (1 - b), 0.f);
        cm.Index = {cc, lc, rc};
        cm.Swing = int(P2.x);
        cm.WaveScale = P2.y * kPi / (P1.z * cols);
        cm.HdrFactor = f;
        motion = cm;
        break;
      case eGroupType::MultiWave:
        // Rows are not centred here: they start at the root and run towards +z.
        pos = {P1.z * cc, P1.z, P1.z * g.row};
        colour = glm::vec4(f * (b + float(g.col) / cols * (1 - b)), f * (b + float(g.row) / rows * (1 - b)),
                           f, 0.f);
        cm.Index = {cc, 1.f, float(g.row)};
        cm.Swing = int(P2.x);
        cm.WaveScale = P2.y * kPi / (P1.z * cols);
        cm.HdrFactor = f;
        motion = cm;
        break;
      case eGroupType::Sphere:
      case eGroupType::Torus:
        pos = {P1.z * cc, 0.f, P1.z * rc};
        // The sheet is flat, so green gets one middle value throughout. P2.z of -1 selects the
        // fixed colour.
        colour = GetCol(f, b, fixed, {cc, 0.f, rc}, float(cols), float(cols - 1) / 2, float(cols),
                        float(cols - 1) / 2);
        cm.Index = {cc, 0.f, rc};
        cm.Swing = int(P2.x);
        // Brings Index within -1 to 1: with 4 columns the outermost 1.5 becomes 0.75.
        cm.WaveScale = 2.f / cols;
        cm.HdrFactor = colour->w;
        cm.MoveType = uint8_t(int(P2.y));
        motion = cm;
        break;
      default:  // Cylinder
        pos = {P1.z * cc, P1.z, P1.z * g.row};
        // Any P2.z other than 0 means the fixed colour here. The z centre is 0 because rows count
        // up from 0.
        colour = b != 0.f ? GetCol(f, -1.f, fixed, {}, 1, 0, 1, 0)
                          : GetCol(f, 0.f, fixed, {cc, 1.f, float(g.row)}, float(cols), float(cols - 1) / 2,
                                   float(rows), 0.f);
        cm.Index = {cc, 1.f, float(g.row)};
        cm.Swing = int(P2.x);
        cm.WaveScale = 2.f / cols;
        cm.HdrFactor = colour->w;
        cm.MoveType = uint8_t(int(P2.y));
        motion = cm;
        break;
    }
    AddTransform(ctx.ecb, e, element, {pos, scale, mesh});
    // Levels count from the top: of three layers the bottom one gets 2 and the top one 0.
    if (type == eGroupType::Cube && layers > 1) ctx.ecb.Add(e, StackLevel{uint8_t(layers - 1 - g.layer)});
    if (type == eGroupType::Cube || type == eGroupType::Plane)
      SetColliderScale(ctx.ecb, e, c.PrefabScale, c.ColliderType, c.PrefabScale);
    ctx.ecb.SetParent(e, root);
    if (colour) ctx.ecb.Add(e, EnemyColorComp{*colour});
    if (motion) ctx.ecb.Add(e, *motion);
    AddEnemyComponent(ctx, e);
  }
}

// The order of the random draws (direction, radius, then size and rotation) fixes the layout for a
// given generator state, so moving one changes the members after it.
void SpawnAspect::CreateGroupRandomSphere(SpawnContext& ctx, int index, const SpawnEntityPrefab& element,
                                          bool solid) {
  SpawnWaveComp& c = m_SpawnWaveComp;
  const glm::vec3 P1 = c.GroupParam1, P2 = c.GroupParam2;
  const glm::vec3 MP2 = c.MoveComp.Param2;
  const float f = float(std::pow(2.0, double(c.HdrFactor)));
  ecs::Entity root = CreateGroupRoot(ctx, index, false);
  const int n = std::max(int(P1.y), 0);
  ctx.gvc.SpawnEnemyNum += n;
  const bool random_look = int(P1.z) == 1;
  const glm::quat mesh = c.MoveComp.MeshRotate == 1 ? kMeshQuarterTurn : glm::quat(1, 0, 0, 0);
  for (int m = 0; m < n; ++m) {
    ecs::Entity e = ctx.ecb.Instantiate(element.Entity);
    glm::vec3 d = ctx.random.Direction();
    // A factor below 1 flattens the ball, and zero or less leaves it round. After scaling, d need
    // not be a unit vector.
    if (MP2.y > 0) d.y *= MP2.y;
    glm::vec3 pos;
    if (solid) {
      float r = ctx.random.Uniform(0.f, float(int(P1.x)));
      float h = float(int(MP2.x));
      float flat = std::sqrt(d.x * d.x + d.z * d.z);
      pos = d * r;
      // Moves the member outwards by h in the horizontal plane, so a positive h opens a column
      // around the y axis. A direction straight up or down has no sideways part to divide by and
      // is left in place.
      if (flat > 0.f) pos += h * glm::vec3(d.x, 0.f, d.z) / flat;
    } else {
      pos = d * ctx.random.Uniform(float(int(MP2.x)), float(int(P1.x)));
    }
    float scale = 1.f;
    glm::quat rot = mesh;
    if (random_look) {
      scale = ctx.random.Uniform(0.8f, 1.3f);
      rot = ctx.random.Rotation();
    }
    AddTransform(ctx.ecb, e, element, {pos, scale, rot});
    ctx.ecb.SetParent(e, root);
    AddEnemyComponent(ctx, e);
    if (P2.x != 0) ctx.ecb.Add(e, EnemyColorComp{P2.x < 0 ? f * glm::vec4(d, 0.f) : f * glm::vec4(P2, 0.f)});
    if (MP2.z == 1.f) {
      if (P2.x == (solid ? 255.f : 0.f)) ctx.ecb.Add(e, EnemyColorComp{glm::vec4(0.f)});
      EnemyChildMoveComp cm;
      cm.GroupType = c.GroupType;
      // Index holds a random spin here, not a grid place, and a solid ball draws from the higher
      // range.
      cm.Index = RandomSpin(solid ? glm::ivec2(20, 40) : glm::ivec2(15, 30), ctx.random);
      ctx.ecb.Add(e, cm);  // without a colour the member stays still
    }
  }
}

}  // namespace kestrune::battle::enemies
