/*
 * Runs the enemies' attacks: guns on ordinary and relic enemies, contact damage on force fields,
 * and formations letting members go. The two gun systems step through the same states, from Move
 * to BeforeAttack while turning to aim, Attack while firing on a cooldown, and AfterAttack while
 * turning back. Ordinary enemies do this in two passes, a parallel one for their own state and a
 * serial one for random draws and shots. Relic enemies skip the field search and aim at one shared
 * position. New entities and changes of parent go through the command buffer.
 */
#include "battle/systems/enemies/enemy_attacks.h"

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/components/world.h"
#include "battle/systems/enemies/rotations.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/jobs/jobs.h"

namespace kestrune::battle::enemies {

namespace {

// How close a turn must come before the next state starts, both when aiming and when turning back.
constexpr float kAimedDegrees = 1.f;
constexpr int kMuzzleFlashPrefab = 6;

// Templates, the generator and the buffer a shot needs.
struct Armoury {
  // These are references into the world, made anew for each update. The generator is shared, so
  // the order of draws decides the results.
  ecs::CommandBuffer& ecb;
  const ecs::Buffer<SpawnEntityPrefab>& prefabs;
  ecs::Xorshift32& random;
};

template <class A>
void Fire(Armoury& arm, const ecs::LocalTransform& t, const A& a, glm::vec3 target) {
  // The muzzle offset turns with the enemy but is not scaled. The aim is taken from the muzzle,
  // not from the enemy's centre.
  glm::vec3 muzzle = t.position + t.rotation * a.AttackDummy;
  glm::quat aim = Look(target - muzzle);
  ecs::Entity bullet = arm.ecb.Instantiate(arm.prefabs.at(a.BulletPrefabIndex).Entity);
  arm.ecb.Add(bullet, ecs::LocalTransform{muzzle, a.Scale, aim});
  arm.ecb.Add(bullet, LifeTimeComp{a.BulletlifeTime});
  arm.ecb.Add(bullet, EnemyBullet1Comp{a.BulletType, float(a.BulletSpeed), a.Attack});
  // One draw per shot, used for the size of the flash: r 0.5 gives 0.95 times Scale.
  float r = arm.random.Uniform();
  ecs::Entity flash = arm.ecb.Instantiate(arm.prefabs.at(kMuzzleFlashPrefab).Entity);
  arm.ecb.Add(flash, ecs::LocalTransform{muzzle, a.Scale * (0.8f + 0.3f * r), aim});
  arm.ecb.Add(flash, LifeTimeComp{0.08f});
}

Armoury ArmouryOf(ecs::World& w, ecs::CommandBuffer& ecb) {
  ecs::Entity holder = w.SingletonEntity<RandomSingleton>();
  return {ecb, w.GetBuffer<SpawnEntityPrefab>(holder), w.Get<RandomSingleton>(holder).random};
}

// The world pose stands for life here: a target that has lost it counts as gone.
bool TargetAlive(ecs::World& w, ecs::Entity e) { return w.Has<ecs::LocalToWorld>(e); }

glm::quat AimAt(glm::vec3 from, glm::vec3 to, bool level) {
  glm::vec3 d = to - from;
  // Without the height difference the enemy turns towards the target but does not pitch.
  if (level) d.y = 0;
  return Look(d);
}

// The nearest force field within an enemy's range and short of its IgnoreZ, if any.
struct FieldInReach {
  // Null when nothing was found. z is that of the field's own position, while closest is the point
  // the query returned.
  ecs::Entity field;
  glm::vec3 closest{0.f};
  float z = 0;
};

FieldInReach NearestField(ecs::World& w, const physics::PhysicsWorld& physics, glm::vec3 at,
                          const EnemyAttackComp& a) {
  FieldInReach out;
  // A squared distance, so a field whose centre is 3000 units away or more is not chosen, whatever
  // the range.
  float best = 9000000.f;
  for (const physics::DistanceHit& hit :
       physics.PointDistanceAll(at, float(a.Range), CollisionDef::CollisionFilterEnemyBullet)) {
    const auto* pose = w.TryGet<ecs::LocalToWorld>(hit.entity);
    // The comparison is strict, so a field that set IgnoreZ when it was passed over is not found
    // again.
    if (!pose || !w.Has<ForceFieldComp>(hit.entity) || !(pose->position.z < a.IgnoreZ)) continue;
    // Nearest is judged by the field's centre, although the range query works on its shape.
    glm::vec3 d = at - pose->position;
    float q = glm::dot(d, d);
    if (q < best) best = q, out = {hit.entity, hit.position, pose->position.z};
  }
  return out;
}

}  // namespace

void EnemyAttackSystem::OnCreate(ecs::World& w) { RequireForUpdate<EnemyAttackComp, TagWorldStartComp>(); }

void EnemyAttackSystem::OnUpdate(ecs::World& w) {
  const float dt = w.time.delta;
  const double now = w.time.elapsed;
  Armoury arm = ArmouryOf(w, ecb_);
  auto attackers = w.Query<ecs::LocalTransform, EnemyAttackComp, EnemyMoveComp>();
  // Both passes use this list. Row numbers noted in the first still hold in the second, because
  // structural changes wait in the command buffer.
  const std::vector<ecs::Chunk> chunks = attackers.Chunks();
  // Each enemy's own state moves on the workers; what draws from the shared generator or
  // records a shot (a field found, a shot due) waits for a pass in query order, so the draws
  // come in the same order for any number of workers.
  struct Due {
    uint32_t row;
    FieldInReach near;  // none: a shot is due
  };
  // One list per chunk, so workers never write to the same one and need no lock.
  std::vector<std::vector<Due>> due(chunks.size());
  {
    ecs::IterationGuard guard(w);
    // A search for a field reads the physics grid: a row is worth several plain ones.
    jobs::ForIfWorthIt(chunks.size(), 4 * decltype(attackers)::Rows(chunks), [&](size_t c) {
      const ecs::Chunk& chunk = chunks[c];
      ecs::LocalTransform* poses = chunk.Get<ecs::LocalTransform>();
      EnemyAttackComp* attacks = chunk.Get<EnemyAttackComp>();
      EnemyMoveComp* moves = chunk.Get<EnemyMoveComp>();
      for (uint32_t r = 0; r < chunk.size(); ++r) {
        if (!chunk.Passes(r)) continue;
        ecs::LocalTransform& t = poses[r];
        EnemyAttackComp& a = attacks[r];
        EnemyMoveComp& m = moves[r];
        // Elite_421 aims without pitch; other types also tilt towards the target.
        const bool level = a.AttackType == uint8_t(eEnemyAttackType::Elite_421);
        switch (eEnemyState(a.State)) {
          case eEnemyState::Move: {
            a.SearchCurTime += dt;
            if (a.SearchCurTime < a.SearchIntervalTime) break;
            // The search timer restarts from zero whether or not a field is found.
            a.SearchCurTime = 0;
            FieldInReach near = NearestField(w, physics_, t.position, a);
            if (near.field) due[c].push_back({r, near});
            break;
          }
          case eEnemyState::BeforeAttack: {
            // A lost target sends the enemy to AfterAttack, so it still turns back before it moves
            // on. The Attack state does the same.
            if (!TargetAlive(w, a.TargetEntity)) {
              a.State = uint8_t(eEnemyState::AfterAttack);
              break;
            }
            glm::quat aim = AimAt(t.position, a.TargePos, level);
            // Turns by a share of the remaining angle, a tenth at dt 0.02, so the turn slows as it
            // nears the aim.
            t.rotation = Slerp(t.rotation, aim, dt * 5);
            if (AngleDegrees(t.rotation, aim) < kAimedDegrees) {
              a.State = uint8_t(eEnemyState::Attack);
              // A full timer makes the first shot due on the first frame in Attack.
              a.CurTime = a.CoolTime;
            }
            break;
          }
          case eEnemyState::Attack: {
            if (!TargetAlive(w, a.TargetEntity)) {
              a.State = uint8_t(eEnemyState::AfterAttack);
              break;
            }
            a.CurTime += dt;
            if (a.CurTime >= a.CoolTime) {
              a.CurTime = 0;
              // An empty field marks a shot for the second pass.
              due[c].push_back({r, {}});
              break;
            }
            // Rebuilt from the aim each frame, so the sway does not add up. The phase is
            // multiplied in double because elapsed time grows large.
            if (m.RotateType == uint8_t(eRotateType::Shake))
              t.rotation = AimAt(t.position, a.TargePos, level) *
                           AxisAngle({0, 0, 1}, m.Param2.z * Sin(float(double(m.Param2.y) * now)));
            break;
          }
          case eEnemyState::AfterAttack:
            t.rotation = Slerp(t.rotation, a.OriginalQuat, dt * 5);
            if (AngleDegrees(t.rotation, a.OriginalQuat) < kAimedDegrees) {
              // Undoes the subtraction made when the attack began. Both work in eight bits, so 3
              // becomes 203 and then 203 + 56 = 259 wraps back to 3.
              m.GroupType = uint8_t(m.GroupType + 56);
              a.State = uint8_t(eEnemyState::Move);
            }
            break;
          default:
            break;
        }
      }
    });
  }
  // Runs on one thread after the workers are done, in chunk order and then row order.
  for (size_t c = 0; c < chunks.size(); ++c) {
    const ecs::Chunk& chunk = chunks[c];
    for (const Due& d : due[c]) {
      const ecs::LocalTransform& t = chunk.Get<ecs::LocalTransform>()[d.row];
      EnemyAttackComp& a = chunk.Get<EnemyAttackComp>()[d.row];
      EnemyMoveComp& m = chunk.Get<EnemyMoveComp>()[d.row];
      if (!d.near.field) {
        Fire(arm, t, a, a.TargePos);
        continue;
      }
      const auto [chosen, closest, chosen_z] = d.near;
      // Drawn for each field found, before the positions are looked at, so where an enemy stands
      // does not change how many numbers are used.
      float r = arm.random.Uniform();
      // The enemy attacks on a draw above 0.8, or whenever it or the field is below z 55. With r
      // 0.5 and both at z 80 it lets the field pass.
      if (!(r > 0.8f || chosen_z < 55.f || t.position.z < 55.f)) {
        a.IgnoreZ = chosen_z;  // passed: only fields further down are considered again
        continue;
      }
      a.State = uint8_t(eEnemyState::BeforeAttack);
      // Saved before any aiming, because AfterAttack turns back to it.
      a.OriginalQuat = t.rotation;
      a.TargetEntity = chosen;
      // The aim point is fixed here and is not updated during the attack.
      a.TargePos = closest;
      // Values above 199 are left alone, so a number that has already wrapped is not shifted
      // twice.
      if (m.GroupType <= 199) m.GroupType = uint8_t(m.GroupType - 56);
    }
  }
}

void RelicEnemyAttackSystem::OnCreate(ecs::World& w) {
  // Also waits for a force field to exist, so relic enemies hold their state while there is none.
  RequireForUpdate<RelicEnemyAttackComp, TagWorldStartComp, ForceFieldComp>();
}

void RelicEnemyAttackSystem::OnUpdate(ecs::World& w) {
  const float dt = w.time.delta;
  const glm::vec3 target = w.Singleton<GlobalValueComponent>().MainPositon;
  Armoury arm = ArmouryOf(w, ecb_);
  w.Query<ecs::LocalTransform, RelicEnemyAttackComp, RelicEnemyMoveComp>().Without<EnemyDeadComp>().ForEach(
      [&](ecs::LocalTransform& t, RelicEnemyAttackComp& a, RelicEnemyMoveComp& m) {
        const float distance = glm::distance(t.position, target);
        // Ten units more than the range needed to start, so an enemy at the edge does not switch
        // back and forth: with range 100 it starts below 100 and gives up beyond 110.
        const float reach = float(a.Range) + 10.f;
        switch (eEnemyState(a.State)) {
          case eEnemyState::Move:
            a.SearchCurTime += dt;
            if (a.SearchCurTime < a.SearchIntervalTime) return;
            a.SearchCurTime = 0;
            if (distance < float(a.Range)) {
              a.State = uint8_t(eEnemyState::BeforeAttack);
              // A positive MoveType is kept; AfterAttack later sets it to 0 in either case.
              if (m.MoveType <= 0) m.MoveType = 1;
            }
            return;
          case eEnemyState::BeforeAttack: {
            if (distance > reach) {
              a.State = uint8_t(eEnemyState::AfterAttack);
              return;
            }
            glm::quat aim = AimAt(t.position, target, true);
            t.rotation = Slerp(t.rotation, aim, dt * 100);
            if (AngleDegrees(t.rotation, aim) < kAimedDegrees) {
              a.State = uint8_t(eEnemyState::Attack);
              a.CurTime = a.CoolTime;
            }
            return;
          }
          case eEnemyState::Attack:
            // Keeps following the target between shots, unlike ordinary enemies, which hold the
            // point they found.
            t.rotation = Slerp(t.rotation, AimAt(t.position, target, true), dt * 100);
            if (distance > reach) {
              a.State = uint8_t(eEnemyState::AfterAttack);
              return;
            }
            a.CurTime += dt;
            if (a.CurTime >= a.CoolTime) {
              a.CurTime = 0;
              Fire(arm, t, a, target);
            }
            return;
          case eEnemyState::AfterAttack: {
            // Turns back to the direction of Speed3, not to a saved rotation, and changes MoveType
            // only once it is lined up.
            glm::quat heading = Look(m.Speed3);
            t.rotation = Slerp(t.rotation, heading, dt * 100);
            if (AngleDegrees(t.rotation, heading) < kAimedDegrees) {
              m.MoveType = 0;
              a.State = uint8_t(eEnemyState::Move);
            }
            return;
          }
          default:
            return;
        }
      });
}

void EnemyForceAttackSystem::OnCreate(ecs::World& w) {
  RequireForUpdate<EnemyAttackForceFiledComp, TagWorldStartComp>();
}

void EnemyForceAttackSystem::OnUpdate(ecs::World& w) {
  const float dt = w.time.delta;
  w.Query<ecs::LocalTransform, EnemyAttackForceFiledComp>().ForEach(
      [&](ecs::LocalTransform& t, EnemyAttackForceFiledComp& f) {
        f.CurTime -= dt;
        if (f.CurTime > 0) return;
        // Restarts at the full cooldown and drops any overshoot, so a long frame still gives one
        // hit.
        f.CurTime = f.CoolTime;
        ecs::Entity record = ecb_.Create();
        ForceFieldHurtComp hurt;
        hurt.hurtEntity = f.TargetEntity;
        hurt.bulletType = uint8_t(eBulletType::Crash);
        hurt.position = t.position;
        hurt.Attack = f.Attack;
        ecb_.Add(record, hurt);
      });
}

void EnemyGroupAttackSystem::OnCreate(ecs::World& w) {
  RequireForUpdate<EnemyGroupAttackComp, TagWorldStartComp>();
}

void EnemyGroupAttackSystem::OnUpdate(ecs::World& w) {
  const float dt = w.time.delta;
  // Members are gathered first and detached after the query has finished.
  std::vector<ecs::Entity> released;
  w.Query<EnemyGroupAttackComp>().With<EnemyGroupComp>().ForEach(
      [&](ecs::Entity root, EnemyGroupAttackComp& g) {
        g.CurTime += dt;
        if (g.CurTime < g.CoolTime) return;
        g.CurTime = 0;
        int taken = 0;
        for (ecs::Entity child : w.Children(root)) {
          // Children without a world pose are passed over and do not count towards AttackNum.
          if (!w.Has<ecs::LocalToWorld>(child)) continue;
          released.push_back(child);
          if (++taken >= g.AttackNum) break;  // counted after taking: at least one goes
        }
      });
  for (ecs::Entity child : released) {
    // The member's local transform was relative to its group. Writing the world pose as the new
    // local one keeps it in place when the parent is removed.
    const ecs::LocalToWorld pose = w.Get<ecs::LocalToWorld>(child);
    // The member's own scale is kept, or 1 if it has no local transform.
    float scale = w.Has<ecs::LocalTransform>(child) ? w.Get<ecs::LocalTransform>(child).scale : 1.f;
    ecb_.SetParent(child, ecs::Entity::Null());
    ecb_.Add(child, ecs::LocalTransform{pose.position, scale, pose.rotation});
    EnemyMoveComp m;
    m.TimeScale = 0;
    m.Acce = 2;
    m.Velocity = 20;
    m.DirNormalize = {0, 0, -1};
    m.OriginPosition = pose.position;
    // With a move component of its own, the member is slowed by gravity fields on its own account
    // and no longer through its group.
    ecb_.Add(child, m);
  }
}

}  // namespace kestrune::battle::enemies
