/*
 * Resolves lasting area effects and the blasts that end them. A gravity field slows its contacts
 * until its time is up, then passes its damage and gems to a BulletExplosionComp, the same kind of
 * record that shells and missiles leave; BulletExplosionSystem turns it into hurt records and
 * destroys it. Entities are created and removed through command buffers, while slowdowns and the
 * reset of DefScale are written straight to the enemy's components.
 */
#include "battle/systems/bullets/fields.h"

#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/requests.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

using ecs::Entity;

void BulletExplosionSystem::OnUpdate(ecs::World& w) {
  const physics::PhysicsWorld& physics = physics_;
  w.Query<BulletExplosionComp, GemPropComp>().ParallelForEach(
      end_, [&physics](Entity e, ecs::CommandBuffer& cb, BulletExplosionComp& x, GemPropComp& gems) {
        int count = 0;
        for (const physics::DistanceHit& hit :
             physics.PointDistanceAll(x.Position, x.Radius, CollisionDef::CollisionFilterBullet)) {
          EntityHurtComp h;
          h.LocationIndex = x.LocationIndex;
          h.bulletEntity = e;
          h.hurtEntity = hit.entity;
          h.bulletType = x.BulletType;
          h.position = hit.position;
          h.Attack = x.Attack;
          h.CriticalStrike = x.CriticalStrike;
          h.SkillSigil = x.SkillSigil;
          h.TurretSigil = x.TurretSigil;
          RecordHurt(cb, h, gems);
          // Param1 holds the debuff's life in x and its defence scale in y, as Bullet7System packs
          // them, and the request takes them the other way round: (5, 0.8, 0) is passed on as 0.8,
          // 5.
          if (x.BulletType == int(eBulletType::ElectricField))
            cb.Add(cb.Create(), EntityElectricFiledComp{hit.entity, x.Param1.y, x.Param1.x});
          if (++count >= x.MaxHurtNum) break;
        }
        cb.Destroy(e);
      });
}

namespace {

// Lowers an enemy's movement time factor to `ts`; never raises it.
void Slow(ecs::World& w, Entity enemy, float ts) {
  // The factor is looked for on the enemy first and then on its parent. Taking the minimum keeps
  // overlapping fields, or several touched members of one formation, from multiplying: 0.5 and 0.7
  // give 0.5.
  if (auto* relic = w.TryGet<RelicEnemyMoveComp>(enemy)) {
    relic->TimeScale = std::min(relic->TimeScale, ts);
  } else if (auto* move = w.TryGet<EnemyMoveComp>(enemy)) {
    move->TimeScale = std::min(move->TimeScale, ts);
  } else if (Entity group = w.ParentOf(enemy); auto* gm = w.TryGet<EnemyMoveComp>(group)) {
    // A formation slows less the more members it has.
    float n = float(w.Children(group).size());
    // With ts 0.5, 25 members give 1 - 0.5 / 1.25 = 0.6, and 100 members give 0.75.
    if (n >= 1) ts = 1.f - (1.f - ts) / (n / 100.f + 1.f);
    gm->TimeScale = std::min(gm->TimeScale, ts);
  }
}

}  // namespace

void GravityFiledSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<GravityFiledComp, GemPropComp, physics::TriggerEvents>().ForEach(
      [&](Entity e, GravityFiledComp& f, GemPropComp& gems, physics::TriggerEvents& contacts) {
        f.LifeTime -= dt;
        if (f.LifeTime <= 0) {
          BulletExplosionComp x;
          x.LocationIndex = f.LocationIndex;
          x.BulletType = f.BulletType;
          x.Position = f.Position;
          x.Radius = float(f.ExplosionRange);
          x.Attack = f.Attack;
          x.CriticalStrike = f.CriticalStrike;
          x.IsControlled = f.IsControlled;
          x.MaxHurtNum = f.MaxHurtNum;
          x.TurretSigil = f.SigilByte;
          Entity r = end_.Create();
          end_.Add(r, x);
          // The explosion query needs the gems on the same entity as the blast.
          end_.Add(r, gems);
          end_.Destroy(e);
          return;
        }
        // At least one contact is looked at, and raising the number to 1 before the cast keeps a
        // negative one from becoming huge. Contacts that are skipped below also use up the limit.
        size_t limit = std::min(contacts.size(), size_t(std::max(f.MaxHurtNum, 1)));
        for (size_t i = 0; i < limit; ++i) {
          Entity other = contacts[i].Other(e);
          if (contacts[i].state == physics::TriggerState::Stay && w.Exists(other))
            Slow(w, other, f.TimeScale);
        }
      });
}

void ElectricFiledSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<ElectricFiledComp, EnemyComp>().ForEach([&](Entity e, ElectricFiledComp& debuff, EnemyComp& enemy) {
    debuff.LifeTime -= dt;
    if (debuff.LifeTime > 0) return;
    // Defence goes back to 1, whatever it was before the debuff.
    enemy.DefScale = 1.f;
    end_.Remove<ElectricFiledComp>(e);
  });
}

void AddFieldSystems(SimulationFrame& frame) {
  ecs::World& w = frame.world();
  frame.Bullets().Add<BulletExplosionSystem>(w, frame.physics(), frame.EndSimulation());
  frame.Common().Add<GravityFiledSystem>(w, frame.physics(), frame.EndSimulation());
  frame.Common().Add<ElectricFiledSystem>(w, frame.physics(), frame.EndSimulation());
}

}  // namespace kestrune::battle
