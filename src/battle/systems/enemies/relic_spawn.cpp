/*
 * Turns a relic spawner's timer into waves of single enemies. Spawn checks that the template
 * exists, and Create then places, poses and equips the enemies one by one. The aspect works
 * directly on the spawner's component, so random values drawn for one enemy are written there
 * first and remain until the next draw replaces them.
 */
#include "battle/systems/enemies/relic_spawn.h"

#include <cmath>

#include "battle/systems/enemies/rotations.h"
#include "platform/ecs/transform.h"
#include "platform/host/log.h"

namespace kestrune::battle::enemies {

void SpawnRelicAspect::Spawn(SpawnContext& ctx, float deltaTime) {
  SpawnRelicComp& c = m_SpawnWaveComp;
  if (!SpawnDue(c.CurTime, c.IntervalTime, deltaTime)) return;
  if (!GetEntityPrefab(c.PrefabIndex, ctx)) {
    // Destroying the spawner keeps the same error from being logged again at every interval.
    log::Error("relic spawner: no entity template {}; the wave is dropped", c.PrefabIndex);
    ctx.ecb.Destroy(m_Entity);
    return;
  }
  Create(ctx);
  c.CumulativeNum += 1;
  // The count is checked after a wave, so SpawnTimes of 0 or 1 both give one wave.
  if (c.CumulativeNum >= c.SpawnTimes) ctx.ecb.Destroy(m_Entity);
}

void SpawnRelicAspect::Create(SpawnContext& ctx) {
  SpawnRelicComp& c = m_SpawnWaveComp;
  int n = std::max(c.PerNum, 0);
  ctx.gvc.SpawnEnemyNum += n;
  const SpawnEntityPrefab& element = *GetEntityPrefab(c.PrefabIndex, ctx);
  for (int i = 0; i < n; ++i) {
    ecs::Entity e = ctx.ecb.Instantiate(element.Entity);
    glm::vec3 pos = GetPosition(ctx.random, ctx.gvc.MainPositon);
    SetEntity(e, pos, element, ctx);
    AddEnemyComponent(ctx, e);
  }
}

glm::vec3 SpawnRelicAspect::GetPosition(ecs::Xorshift32& random, glm::vec3 mainpos) {
  SpawnRelicComp& c = m_SpawnWaveComp;
  // This is stored in the component and must precede the read of S. With y at 50 the start is not
  // zero, so layer 2 does not centre on mainpos.
  if (c.BoidComp.Layer == 2) c.StartPosition.y = 50.f;
  const glm::vec3 S = c.StartPosition, P1 = c.SpawnParam1;
  const glm::vec3 centre = S == glm::vec3(0.f) ? mainpos : S;
  switch (c.SpawnType) {
    case 1: {
      float x = random.Uniform(-P1.x / 2, P1.x / 2);
      float y = random.Uniform(-P1.y / 2, P1.y / 2);
      float z = random.Uniform(-P1.z / 2, P1.z / 2);
      return centre + glm::vec3(x, y, z);
    }
    case 2:
    case 3: {
      // A ring at the centre's height: P1.y and P1.x bound the radius, and the angle covers a full
      // circle.
      float a = 2.f * 3.14159265f * random.Uniform();
      float r = random.Uniform(P1.y, P1.x);
      return centre + glm::vec3(r * float(std::cos(double(a))), 0.f, r * float(std::sin(double(a))));
    }
    // Other types use the start as it stands, even when it is zero.
    default:
      return S;
  }
}

void SpawnRelicAspect::SetEntity(ecs::Entity entityroot, glm::vec3 pos, const SpawnEntityPrefab& Sep,
                                 SpawnContext& ctx) {
  SpawnRelicComp& c = m_SpawnWaveComp;
  RelicEnemyMoveComp& m = c.MoveComp;
  float s = c.PrefabScale * SizeFactor(c.PrefabIndex, ctx.random);
  glm::quat q(1, 0, 0, 0);
  if (m.RotateType == uint8_t(eRotateType::Fixed)) q = Euler(c.RotateAxis * kDegToRad);
  SetColliderScale(ctx.ecb, entityroot, c.PrefabScale, c.ColliderType, s);
  AddTransform(ctx.ecb, entityroot, Sep, {pos, s, q});
  // Rates are drawn in degrees and stored in radians: axis (0, 1, 0) at 90 gives about 1.57 around
  // y. The draw must come before the component is added below.
  switch (m.RotateType) {
    case 0:
      m.AngularVelocity = RandomSpin(c.AngularVelocity, ctx.random);
      break;
    case 1:
      m.AngularVelocity.x = float(DrawRate(c.AngularVelocity, ctx.random)) * kDegToRad;
      break;
    case 2:
      m.AngularVelocity = c.RotateAxis * kDegToRad * float(DrawRate(c.AngularVelocity, ctx.random));
      break;
    case 3:
      m.AngularVelocity.x = 0.f;
      break;
    default:
      break;
  }
  ctx.ecb.Add(entityroot, m);
  ctx.ecb.Add(entityroot, ForceFielcdEnterComp{});
  ctx.ecb.Add(entityroot, c.BoidComp);
}

void SpawnRelicAspect::AddEnemyComponent(SpawnContext& ctx, ecs::Entity entity) {
  SpawnRelicComp& c = m_SpawnWaveComp;
  AddEnemyData(ctx.ecb, entity, c.EnemyComp, c.EnemyType);
  // Attack types below 2 get no attack component. The search interval is drawn afresh for each
  // enemy.
  if (c.AttackComp.AttackType >= 2) {
    c.AttackComp.SearchIntervalTime = DrawSearchInterval(c.AttackComp.AttackType, ctx.random);
    ctx.ecb.Add(entity, c.AttackComp);
  }
}

}  // namespace kestrune::battle::enemies
