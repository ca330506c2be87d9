/*
 * Builds the sigil skills' blasts and ages the buffs on marked enemies. For each buff a due burn
 * tick is recorded first, then the buff either expires or has its timers written back. Buffs and
 * the enemy's sigil bits change in place, while burns and boss reports go through the
 * end-of-simulation buffer.
 */
#include "battle/systems/skills/sigil_skills.h"

#include "battle/bridge/components/enemies.h"
#include "core/def/game_def.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

// All sigil blasts share one statistics slot and a fixed critical value, and the casts drop
// fractions: an Attack of 12.9 becomes 12.
BulletExplosionComp SigilBlast(const SigilSkillComp& s, int skill_sigil, int turret_sigil) {
  BulletExplosionComp x;
  x.LocationIndex = GameDef::m_StatisticsSkillOffset;
  x.BulletType = s.SigilSkillId;
  x.Position = s.Position;
  x.Radius = s.ExplosionRadius;
  x.Attack = int(s.Attack);
  x.CriticalStrike = 5.f;
  x.MaxHurtNum = int(s.MaxHurtNum);
  x.SkillSigil = skill_sigil;
  x.TurretSigil = turret_sigil;
  return x;
}

void SigilSystem::OnCreate(ecs::World& w) { RequireForUpdate<HasSigilTag, TagWorldStartComp>(); }

void SigilSystem::OnUpdate(ecs::World& w) {
  float dt = w.time.delta;
  w.Query<ecs::Buffer<EnemySigilBuff>, EnemyComp>().With<HasSigilTag>().ForEach(
      [&](Entity e, ecs::Buffer<EnemySigilBuff>& buffs, EnemyComp& enemy) {
        // From the last entry to the first, so that removing one leaves the rest in place.
        for (size_t i = buffs.size(); i-- > 0;) {
          EnemySigilBuff& b = buffs[i];
          float cool = b.CoolTime > 0 ? b.CoolTime - dt : b.CoolTime;
          if (b.SigilType == uint8_t(eSigil::Ignite)) {
            b.TickTimer += dt;
            if (b.TickTimer >= kBurnInterval) {
              EntityHurtComp burn;
              burn.LocationIndex = GameDef::m_StatisticsSkillOffset;
              burn.hurtEntity = e;
              burn.bulletType = kBurnHitType;
              WorldPositionOf(w, e, burn.position);
              burn.TurretSigil = kBurnTurretSigil;
              burn.PureDamage = b.Value;
              RecordHit(end_, burn);
              // Subtracting the interval instead of zeroing the timer keeps the overshoot: 0.19
              // plus a frame of 0.03 gives a tick and leaves 0.02, so the average rate holds.
              b.TickTimer -= kBurnInterval;
            }
          }
          // The burn above comes first, so a tick due on the buff's last frame still lands. The
          // bit is 1 shifted by the type less one: type 4 flips 8, turning a set of 10 into 2.
          if (b.TimeLeft - dt <= 0) {
            // The damage rules set a kind's bit when they add its buff; flipping it clears it.
            enemy.Sigils ^= 1 << (b.SigilType - 1);
            buffs.erase(buffs.begin() + ptrdiff_t(i));
            if (enemy.EnemyType == uint8_t(eEnemyType::Boss)) {
              Entity r = end_.Create();
              end_.Add(r, RefreshSigil{e, enemy.Sigils, 0.f, 0.f});
              end_.Add(r, CToEComponent{});
            }
            // After the erase, b no longer refers to this buff, so the timer updates below must be
            // skipped.
            continue;
          }
          b.TimeLeft -= dt;
          b.CoolTime = cool;
        }
      });
}

}  // namespace kestrune::battle
