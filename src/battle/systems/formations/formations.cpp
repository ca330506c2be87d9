/*
 * Advances both formations each frame and turns their blows into recorded hits. One keeps a
 * running clock and compares it with a table of moments, striking elites wherever they stand; the
 * other moves its trigger and strikes what its contacts report. Both build their hits with the
 * same helper and end by queuing their own entity's destruction in the command buffer.
 */
#include "battle/systems/formations/formations.h"

#include "battle/bridge/components/enemies.h"
#include "core/def/game_def.h"
#include "core/entity/entity_base.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

namespace {

// A formation's blow: counted in the first skill slot, the formation's id as the hit kind.
EntityHurtComp FormationHit(int formation_id, int attack, Entity enemy, glm::vec3 at) {
  EntityHurtComp h;
  h.LocationIndex = GameDef::m_StatisticsSkillOffset;
  h.hurtEntity = enemy;
  h.bulletType = formation_id;
  h.position = at;
  h.Attack = attack;
  h.CriticalStrike = 0.05f;
  return h;
}

}  // namespace

// The blows fall at 1.15, 1.5, 1.85, 2.2 and 2.5 seconds; after the fifth, 1000 puts the next one
// out of reach.
float ZhuXianZhenThreshold(int strikes) {
  if (strikes < 4) return float(strikes + 1) * 0.35f + 0.8f;
  return strikes == 4 ? 2.5f : 1000.f;
}

void ZhuXianZhenSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  auto elites = w.Query<ecs::LocalToWorld>().With<EnemyEliteComp>().Without<EnemyDeadComp>();
  w.Query<ZhuXianZhenComp>().ForEach([&](Entity e, ZhuXianZhenComp& f) {
    // Measured from the start: the moments do not drift with the frames.
    f.CurTime += dt;
    // At most one blow falls per frame. After a long frame CurTime is already past the later
    // moments, so the missed blows follow one per frame.
    if (f.CurTime >= ZhuXianZhenThreshold(f.AttackCount)) {
      // The count is read before it goes up, so 4 means the fifth blow, which deals double.
      int attack = (f.AttackCount == 4 ? 2 : 1) * f.Attack;
      ++f.AttackCount;
      elites.ForEach([&](Entity elite, ecs::LocalToWorld& pose) {
        RecordHit(end_, FormationHit(f.ZhenfaId, attack, elite, pose.position));
      });
    }
    if (f.AttackCount >= 5) end_.Destroy(e);
  });
}

void ShiXiangZhenSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<ShiXiangZhenComp*, ecs::LocalTransform, physics::TriggerEvents>().ForEach(
      [&](Entity e, ShiXiangZhenComp*& shared, ecs::LocalTransform& t, physics::TriggerEvents& contacts) {
        ShiXiangZhenComp& f = *shared;
        f.LifeTime -= dt;
        float gathered = f.dTime + dt;
        bool beat = gathered > kShiXiangZhenBeat;
        // The remainder carries over: 0.39 gathered plus a frame of 0.03 beats and leaves 0.02, so
        // the beats keep their average pace.
        f.dTime = beat ? gathered - kShiXiangZhenBeat : gathered;
        t.position += t.Forward() * f.Speed * dt;
        if (f.EntityObj) f.EntityObj->SetPosition(t.position);
        WalkContacts(
            w, e, contacts, beat,
            [&](Entity other, glm::vec3 at) {
              RecordHit(end_, FormationHit(f.ZhenfaId, f.Attack, other, at));
            },
            [] { return false; });
        // Checked after the contacts, so the formation still moves and strikes in the frame its
        // time runs out.
        if (f.LifeTime <= 0) end_.Destroy(e);
      });
}

void AddFormationSystems(SimulationFrame& frame) {
  frame.Bullets().Add<ZhuXianZhenSystem>(frame.world(), frame.EndSimulation());
  frame.Bullets().Add<ShiXiangZhenSystem>(frame.world(), frame.EndSimulation());
}

}  // namespace kestrune::battle
