/*
 * Runs a wave spawner: when its timer is due, Spawn counts a handler-made entity, builds a group
 * or creates single enemies. Single enemies and group roots share GetPosition and SetEntity, which
 * store the flight's origin and direction in the move component. Values drawn for one entity are
 * written into the spawner's own component before being added to the entity, so the draw must come
 * before the add.
 */
#include "battle/systems/enemies/spawn_aspect.h"

#include "battle/systems/enemies/rotations.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"

namespace kestrune::battle::enemies {

namespace {
// A zero extent gives 0, so the offset on that axis vanishes and the destination's own coordinate
// is used.
float Ratio(float a, float b) { return b == 0.f ? 0.f : a / b; }
}  // namespace

void SpawnAspect::Spawn(SpawnContext& ctx, float deltaTime) {
  SpawnWaveComp& c = m_SpawnWaveComp;
  if (!SpawnDue(c.CurTime, c.IntervalTime, deltaTime)) return;
  // These kinds must be tested before the template lookup, since they need no template. The count
  // rises by one per wave, whatever PerNum says.
  if (c.SpawnType == uint8_t(eSpawnType::Boss) || c.EnemyType == uint8_t(eEnemyType::Treasure) ||
      c.EnemyType == uint8_t(eEnemyType::Instance_Boss)) {
    ctx.gvc.SpawnEnemyNum += 1;  // the handler made the entity itself
  } else if (!GetEntityPrefab(c.PrefabIndex, ctx)) {
    log::Error("wave spawner: no entity template {}; the wave is dropped", c.PrefabIndex);
    ctx.ecb.Destroy(m_Entity);
    return;
  } else if (c.GroupType != 0) {
    CreateEnemyGroup(ctx);
  } else {
    Create(ctx);
  }
  c.CumulativeNum += 1;
  // SpawnTimes of 0 or 1 both give one wave, as the check follows the count.
  if (c.CumulativeNum >= c.SpawnTimes) ctx.ecb.Destroy(m_Entity);
}

void SpawnAspect::Create(SpawnContext& ctx) {
  SpawnWaveComp& c = m_SpawnWaveComp;
  int n = std::max(c.PerNum, 0);
  ctx.gvc.SpawnEnemyNum += n;
  const SpawnEntityPrefab& element = *GetEntityPrefab(c.PrefabIndex, ctx);
  for (int i = 0; i < n; ++i) {
    ecs::Entity e = ctx.ecb.Instantiate(element.Entity);
    glm::vec3 pos = GetPosition(ctx.random, i);
    SetEntity(e, pos, element, ctx);
    AddEnemyComponent(ctx, e);
  }
}

// The draws happen in a fixed order. The two sphere cases use the same formula but draw radius and
// direction in opposite order, so the same generator state gives different places.
glm::vec3 SpawnAspect::GetPosition(ecs::Xorshift32& random, int index) const {
  const SpawnWaveComp& c = m_SpawnWaveComp;
  glm::vec3 S = c.StartPosition, P1 = c.SpawnParam1, P2 = c.SpawnParam2;
  switch (eSpawnType(c.SpawnType)) {
    case eSpawnType::RandomBox: {
      float x = random.Uniform(-P1.x / 2, P1.x / 2);
      float y = random.Uniform(-P1.y / 2, P1.y / 2);
      float z = random.Uniform(-P1.z / 2, P1.z / 2);
      return S + glm::vec3(x, y, z);
    }
    case eSpawnType::RandomSphere: {
      float r = random.Uniform(P1.y, P1.x);
      glm::vec3 d = random.Direction();
      return S + d * r;
    }
    case eSpawnType::RandomSolidSphere: {
      glm::vec3 d = random.Direction();
      float r = random.Uniform(P1.y, P1.x);
      return S + d * r;
    }
    // Fills columns, then rows, then layers. With P1 (3, 2) a layer holds 6, so index 7 is layer
    // 1, row 0, column 1: the middle column, half a P2.y below the centre and one P2.z further on.
    case eSpawnType::OrderedBox: {
      int L = int(P1.x * P1.y), cols = int(P1.x);
      if (L < 1 || cols < 1) return S;
      int layer = index / L, k = index - layer * L;
      int row = k / cols, col = k - row * cols;
      return {S.x + (float(col) - (P1.x - 1) / 2) * P2.x, S.y + (float(row) - (P1.y - 1) / 2) * P2.y,
              S.z + float(layer) * P2.z};
    }
    default:
      return S;
  }
}

// Carries a start offset over to the destination, scaled by the ratio of the two extents: with
// P1.x 100 and P2.x 50, an enemy 20 to the side arrives 10 to the side. Depth is not carried over;
// z is the destination's.
glm::vec3 SpawnAspect::GetDestPosition(glm::vec3 pos) const {
  const SpawnWaveComp& c = m_SpawnWaveComp;
  glm::vec3 S = c.StartPosition, D = c.DestPosition, P1 = c.SpawnParam1, P2 = c.SpawnParam2;
  switch (eSpawnType(c.SpawnType)) {
    case eSpawnType::RandomBox:
      return {D.x + (pos.x - S.x) * Ratio(P2.x, P1.x), D.y + (pos.y - S.y) * Ratio(P2.y, P1.y), D.z};
    case eSpawnType::RandomSphere:
    // Spheres use the x ratio for both axes, because P1.y is the other radius limit and not a
    // height.
    case eSpawnType::RandomSolidSphere:
      return {D.x + (pos.x - S.x) * Ratio(P2.x, P1.x), D.y + (pos.y - S.y) * Ratio(P2.x, P1.x), D.z};
    case eSpawnType::OrderedBox:
      return {D.x + (pos.x - S.x) * 0.5f, D.y + (pos.y - S.y) * 0.5f, D.z};
    default:
      return D;
  }
}

void SpawnAspect::SetEntity(ecs::Entity entityroot, glm::vec3 pos, const SpawnEntityPrefab& Sep,
                            SpawnContext& ctx) {
  SpawnWaveComp& c = m_SpawnWaveComp;
  EnemyMoveComp& m = c.MoveComp;
  float s = 1.f;
  // Group roots stay at scale 1, because a root's scale would carry over to its members.
  if (c.GroupType == 0) s = c.PrefabScale * SizeFactor(c.PrefabIndex, ctx.random);
  glm::quat q(1, 0, 0, 0);
  if (m.RotateType == uint8_t(eRotateType::Fixed)) q = Euler(c.RotateAxis * kDegToRad);
  if (c.GroupType == 0) SetColliderScale(ctx.ecb, entityroot, c.PrefabScale, c.ColliderType, s);
  // The entity is parked at first; its real start is kept in OriginPosition.
  AddTransform(ctx.ecb, entityroot, Sep, {kParkingPosition, s, q});
  m.OriginPosition = pos;
  // With equal, an enemy heads for its own scaled destination; otherwise the whole wave flies
  // parallel to the line from start to destination.
  glm::vec3 dir = c.ScaleType == uint8_t(eScaleType::equal) ? GetDestPosition(pos) - pos
                                                            : c.DestPosition - c.StartPosition;
  // Start and destination may coincide, and normalising a zero vector would give values that are
  // not numbers.
  m.DirNormalize = glm::dot(dir, dir) > 0.f ? glm::normalize(dir) : glm::vec3(0.f);
  switch (eRotateType(m.RotateType)) {
    case eRotateType::Random:
      m.AngularVelocity = RandomSpin(c.AngularVelocity, ctx.random);
      break;
    case eRotateType::MoveDir:
    case eRotateType::LookDir:
      m.AngularVelocity.x = float(DrawRate(c.AngularVelocity, ctx.random)) * kDegToRad;
      break;
    case eRotateType::RotateAxis:
      m.AngularVelocity = c.RotateAxis * kDegToRad * float(DrawRate(c.AngularVelocity, ctx.random));
      break;
    // Shake draws into Param2, overwriting its y and z but keeping x.
    case eRotateType::Shake:
      m.Param2.y = ctx.random.Uniform(1.8f, 2.2f);
      m.Param2.z = ctx.random.Uniform(0.04f, 0.08f);
      break;
    default:
      break;
  }
  ctx.ecb.Add(entityroot, m);
}

void SpawnAspect::AddEnemyComponent(SpawnContext& ctx, ecs::Entity entity) {
  SpawnWaveComp& c = m_SpawnWaveComp;
  AddEnemyData(ctx.ecb, entity, c.EnemyComp, c.EnemyType);
  // Group members come through here as well, so each draws its own search interval. Types below 2
  // get no attack component.
  if (c.AttackComp.AttackType >= 2) {
    c.AttackComp.SearchIntervalTime = DrawSearchInterval(c.AttackComp.AttackType, ctx.random);
    ctx.ecb.Add(entity, c.AttackComp);
  }
}

}  // namespace kestrune::battle::enemies
