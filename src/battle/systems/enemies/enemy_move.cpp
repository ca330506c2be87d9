/*
 * Moves wave enemies in two parallel passes. The first flies and turns each enemy from the time,
 * speed and shape parameters it carries, and flags a single enemy past the defence line. The
 * second spins group members or places them on an animated surface inside their group, with
 * colours to match. Both scale the frame time by the global time scale and by the enemy's own,
 * which goes back to 1 after each step, so a slow-down must be written again every frame.
 */
#include "battle/systems/enemies/enemy_move.h"

#include <algorithm>
#include <cmath>

#include "battle/bridge/components/world.h"
#include "battle/systems/enemies/rotations.h"
#include "battle/systems/enemies/spawn_common.h"
#include "platform/ecs/query.h"

namespace kestrune::battle::enemies {

namespace {

constexpr float kPi = 3.14159265f;

// For Width the swing runs linearly from Param1.x at z = 0 to Param1.y at z = 600: with 2 and 6, z
// = 300 gives 4. Nothing clamps z, so the line carries on outside that span.
float SwayAmplitude(const EnemyMoveComp& m, float z) {
  if (m.FixType != uint8_t(eFixType::Width)) return m.Param1.x;
  return m.Param1.x + (z / 600.f) * (m.Param1.y - m.Param1.x);
}

// q turned by `angle` about the local axis; most enemies do not spin, and a turn by 0 is q.
glm::quat Spun(glm::quat q, glm::vec3 axis, float angle) {
  return angle == 0 ? q : q * AxisAngle(axis, angle);
}

// `dt` is the enemy's scaled step. Random and RotateAxis add a turn to the current rotation; the
// other cases rebuild it and overwrite whatever was there.
void Rotate(ecs::LocalTransform& t, const EnemyMoveComp& m, glm::vec3 old, float dt) {
  const float a = m.ElapsedTime * m.AngularVelocity.x;
  switch (eRotateType(m.RotateType)) {
    case eRotateType::Random:
    case eRotateType::RotateAxis:
      if (m.AngularVelocity != glm::vec3(0.f)) t.rotation = t.rotation * Euler(m.AngularVelocity * dt);
      break;
    case eRotateType::MoveDir: {
      // A shaking enemy goes back and forth or rests, so its displacement would flip or vanish;
      // its fixed direction is used instead.
      glm::quat look = Look(m.MoveType == uint8_t(eMoveType::Shake) ? m.DirNormalize : t.position - old);
      if (m.MeshRotate == 1)
        t.rotation = Spun(look * kQuarterX, {0, 1, 0}, a);
      else if (m.FixType == uint8_t(eFixType::Rotate_z))
        t.rotation = Spun(look * kQuarterZ, {0, 1, 0}, a);
      else if (m.FixType == uint8_t(eFixType::Rotate_y))
        t.rotation = Spun(look * kQuarterY, {1, 0, 0}, a);
      else if (m.FixType == uint8_t(eFixType::Rotate_x))
        t.rotation = Spun(look * kQuarterX, {0, 1, 0}, a);
      else
        t.rotation = Spun(look, {0, 0, 1}, a);
      break;
    }
    case eRotateType::LookDir:
      t.rotation = Spun(Look(m.DirNormalize), {0, 0, 1}, a);
      break;
    case eRotateType::Shake:
      t.rotation = Spun(Look(m.DirNormalize), {0, 0, 1}, m.Param2.z * Sin(m.ElapsedTime * m.Param2.y));
      break;
    default:
      break;
  }
}

}  // namespace

// GroupType decides how much of the step applies: up to 99 flies the path, up to 199 turns, and
// only 0 can report a breach. The result is true on every step past the line, not just the first.
bool MoveEnemy(ecs::LocalTransform& t, EnemyMoveComp& m, float dt) {
  // A paused step returns before TimeScale is reset, so a slow-down already set still applies to
  // the next real step.
  if (dt <= 0) return false;
  float step = dt * m.TimeScale;
  m.ElapsedTime += step;
  glm::vec3 old = t.position;
  m.Velocity += step * m.Acce;
  if (m.GroupType <= 99) {
    // The path point without sway. Wave and circular steps advance it and offset the position from
    // it afresh, so the sway does not build up.
    glm::vec3& O = m.OriginPosition;
    const glm::vec3 D = m.DirNormalize;
    switch (eMoveType(m.MoveType)) {
      case eMoveType::Line:
        O += D * m.Velocity * step;
        t.position = O;
        break;
      case eMoveType::Wave: {
        O += D * m.Velocity * step;
        t.position = O;
        float A = SwayAmplitude(m, t.position.z);
        t.position += AxisAngle(D, m.Param2.x) * glm::vec3(A * Sin(m.ElapsedTime * m.Param1.z), 0, 0);
        break;
      }
      case eMoveType::CirCular: {
        O += D * m.Velocity * step;
        t.position = O;
        float r = SwayAmplitude(m, t.position.z);
        t.position += AxisAngle(D, m.ElapsedTime * m.Param1.z + m.Param2.x) * glm::vec3(r, 0, 0);
        break;
      }
      case eMoveType::Shake:
        // Param1.y is the running phase here, driven at rate Param1.x. The clamp drops the sine's
        // negative half, so the enemy pushes up to 0.5 along D, returns, then rests for half a
        // cycle.
        m.Param1.y += m.Param1.x * step;
        t.position = O + D * 0.5f * std::clamp(Sin(m.Param1.y), 0.f, 1.f);
        break;
      default:
        break;
    }
  }
  if (m.GroupType <= 199) Rotate(t, m, old, step);
  m.TimeScale = 1.f;
  return t.position.z < kDefenceLineZ && m.GroupType == 0;
}

namespace {

// The height colour of the wave shapes; a zero swing leaves the colour alone.
void RefreshCol(EnemyColorComp& c, const EnemyChildMoveComp& m, float h) {
  if (m.HdrFactor >= 0 && m.Swing != 0) c.EmissionColor.z = h * m.HdrFactor / float(m.Swing);
}
void RefreshSphereCol(EnemyColorComp& c, const EnemyChildMoveComp& m, glm::vec3 dir) {
  if (m.HdrFactor >= 0) {
    glm::vec3 v = (dir + 1.f) * m.HdrFactor / 2.f;
    c.EmissionColor.x = v.x, c.EmissionColor.y = v.y, c.EmissionColor.z = v.z;
  }
}

// Index.x and Index.z times WaveScale give longitude and latitude, and -1..1 covers the sphere. At
// 0.5 and 0 the angles are pi/2 and 0, so case 0 puts the member at (Swing, 0, 0).
void SphereMove(glm::vec3& p, EnemyColorComp& col, const EnemyChildMoveComp& m) {
  const glm::vec3 I = m.Index;
  const float W = m.WaveScale, S = float(m.Swing), t = m.ElapsedTime;
  const float th = kPi * I.x * W, ph = kPi / 2 * I.z * W;
  glm::vec3 dir(Sin(th), Sin(ph), Cos(th));
  float r = S;
  switch (m.MoveType) {
    case 0:
      break;
    case 1:
      r = S * (0.9f + 0.1f * Sin(kPi * W * (6 * I.x + 4 * I.z + 4 * t)));
      break;
    case 2:
      r = S * (0.8f + 0.1f * Sin(kPi * W * (6 * I.x + 4 * t)) + 0.1f * Sin(kPi * W * (4 * I.z + 4 * t)));
      break;
    case 3:
      p = {S * Cos(ph) * Sin(th), 0.5f * S * Sin(2 * ph), S * Cos(ph) * Cos(th)};
      RefreshSphereCol(col, m, {Sin(th), Sin(2 * ph), Cos(th)});
      return;
    default:
      p = glm::vec3(0.f);
      RefreshSphereCol(col, m, glm::vec3(0.f));
      return;
  }
  p = r * glm::vec3(Cos(ph) * Sin(th), Sin(ph), Cos(ph) * Cos(th));
  RefreshSphereCol(col, m, dir);
}

// `th` goes round the axis and `ps` round the tube; each known case picks the distance `rho` from
// the axis and the height. `cy` feeds the green channel, and case 0 replaces it because its tube
// runs on half of `ps`.
void TorusMove(glm::vec3& p, EnemyColorComp& col, const EnemyChildMoveComp& m) {
  const glm::vec3 I = m.Index;
  const float W = m.WaveScale, S = float(m.Swing), t = m.ElapsedTime;
  const float th = kPi * W * I.x, ps = kPi * W * I.z;
  float rho = 0, height = 0, cy = Sin(ps);
  switch (m.MoveType) {
    case 0:
      rho = S * (Cos(ps / 2) + 0.5f), height = S * Sin(ps / 2), cy = Sin(ps / 2);
      break;
    case 1:
      rho = S * (Cos(ps) + 0.5f), height = S * Sin(ps);
      break;
    case 2:
      rho = S * (Cos(ps / 2) + 0.5f), height = S * Sin(ps);
      break;
    case 3:
      rho = S + 0.5f * S * Cos(ps), height = 0.5f * S * Sin(ps);
      break;
    case 4: {
      float mm = S * (0.25f + 0.05f * Sin(kPi * W * (4 * I.z + 4 * t)));
      rho = S * (0.6f + 0.1f * Sin(kPi * W * (6 * I.x + 4 * t))) + mm * Cos(ps), height = mm * Sin(ps);
      break;
    }
    case 5: {
      float mm = S * (0.27f + 0.05f * Sin(kPi * W * (8 * I.x + 4 * I.z + 12 * t)));
      rho = S * (0.58f + 0.1f * Sin(kPi * W * (6 * I.x + 3 * t))) + mm * Cos(ps), height = mm * Sin(ps);
      break;
    }
    default:
      p = glm::vec3(0.f);
      RefreshSphereCol(col, m, glm::vec3(0.f));
      return;
  }
  p = {rho * Sin(th), height, rho * Cos(th)};
  RefreshSphereCol(col, m, {Sin(th), cy, Cos(th)});
}

void CylinderMove(glm::vec3& p, EnemyColorComp& col, const EnemyChildMoveComp& m) {
  const glm::vec3 I = m.Index;
  const float W = m.WaveScale, S = float(m.Swing), t = m.ElapsedTime;
  const float th = kPi * W * I.x;
  float rho = S;
  bool known = true;
  switch (m.MoveType) {
    case 0:
      break;
    case 1:
      rho = S * (1 + 0.2f * Sin(2 * kPi * W * I.z + 2 * t));
      break;
    case 2:
      rho = S * (0.8f + 0.2f * Sin(kPi * W * (6 * I.x + 2 * I.z + 4 * t)));
      break;
    default:
      known = false;
  }
  // A known shape keeps the member's own z, its place along the axis. An unknown type zeroes that
  // too, and later steps do not restore it.
  p = known ? glm::vec3(rho * Sin(th), rho * Cos(th), p.z) : glm::vec3(0.f);
  if (m.HdrFactor >= 0) {
    col.EmissionColor.x = known ? (Sin(th) + 1) * m.HdrFactor / 2 : m.HdrFactor / 2;
    col.EmissionColor.y = known ? (Cos(th) + 1) * m.HdrFactor / 2 : m.HdrFactor / 2;
  }
}

}  // namespace

void MoveGroupMember(ecs::LocalTransform& tr, EnemyChildMoveComp& m, EnemyColorComp& col, float dt,
                     bool placed) {
  if (dt <= 0) return;
  m.ElapsedTime += m.TimeScale * dt;
  const glm::vec3 kept = tr.position;
  glm::vec3& p = tr.position;
  const float t = m.ElapsedTime, W = m.WaveScale, S = float(m.Swing);
  const float x = p.x, z = p.z;
  switch (m.GroupType) {
    case 2:
    case 3:
      tr.rotation = tr.rotation * Euler(m.Index * (m.TimeScale * dt));
      break;
    case 4: {
      float h = S * Sin((x + z) * W + t);
      RefreshCol(col, m, h);
      // The height comes from x and z alone, not from the old y, so the wave cannot drift. Index.y
      // stacks layers 15 apart.
      p = {x, h + 15 * m.Index.y, z};
      break;
    }
    case 5: {
      // The three waves sum to at most 2.5, and 0.4 brings the peak back to Swing, which keeps the
      // colour within HdrFactor.
      float h = 0.4f * S * (Sin(x * W + t) + 0.5f * Sin(2 * z * W + 2 * t) + Sin((x + z) * W + 0.5f * t));
      RefreshCol(col, m, h);
      p = {x, h + 15 * m.Index.y, z};
      break;
    }
    case 6: {
      float rho = std::sqrt(x * x + z * z);
      // The divisor flattens the ripple away from the centre: at rho = 25 it is half as high.
      float h = S * Sin(rho * W - 3 * t) / (1 + 0.04f * rho);
      RefreshCol(col, m, h);
      p = {x, h + 15 * m.Index.y, z};
      break;
    }
    case 7:
      SphereMove(p, col, m);
      break;
    case 8:
      TorusMove(p, col, m);
      break;
    case 9:
      CylinderMove(p, col, m);
      break;
    default:
      break;
  }
  // The shapes write the position along with the colour, so a member without a group frame gets
  // its old place back but keeps the new colour.
  if (!placed) tr.position = kept;
  m.TimeScale = 1.f;
}

void EnemyMoveSystem::OnCreate(ecs::World& w) { RequireForUpdate<EnemyMoveComp, TagWorldStartComp>(); }

void EnemyMoveSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta * w.Singleton<GlobalValueComponent>().TimeScale;
  w.Query<ecs::LocalTransform, EnemyMoveComp>().ParallelForEachChunk(
      ecb_, [dt](const ecs::Chunk& c, ecs::CommandBuffer& cb) {
        auto* t = c.Get<ecs::LocalTransform>();
        auto* m = c.Get<EnemyMoveComp>();
        // A killed enemy drifting through its dying phase is no breach.
        const bool dying = c.Has<EnemyDeadComp>();
        auto ents = c.Entities();
        for (uint32_t i = 0; i < c.size(); ++i) {
          if (!c.Passes(i)) continue;
          // Adding a component is a structural change, so it is recorded for later while the job
          // is still walking the chunks.
          if (MoveEnemy(t[i], m[i], dt) && !dying) cb.Add(ents[i], DestroyEntityComp{});
        }
      });
}

void EnemyChildMoveSystem::OnCreate(ecs::World& w) {
  RequireForUpdate<EnemyChildMoveComp, TagWorldStartComp>();
}

void EnemyChildMoveSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta * w.Singleton<GlobalValueComponent>().TimeScale;
  w.Query<ecs::LocalTransform, EnemyChildMoveComp, EnemyColorComp>().ParallelForChunks(
      [dt](const ecs::Chunk& c) {
        auto* t = c.Get<ecs::LocalTransform>();
        auto* m = c.Get<EnemyChildMoveComp>();
        auto* col = c.Get<EnemyColorComp>();
        const bool placed = c.Has<ecs::Parent>();
        for (uint32_t i = 0; i < c.size(); ++i)
          if (c.Passes(i)) MoveGroupMember(t[i], m[i], col[i], dt, placed);
      });
}

}  // namespace kestrune::battle::enemies
