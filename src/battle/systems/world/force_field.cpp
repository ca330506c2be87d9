#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/components/world.h"
#include "battle/systems/world/world_systems.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/jobs/jobs.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

namespace {

void RecordFieldHurt(ecs::CommandBuffer& cb, const ForceFieldComp& field, ecs::Entity enemy, glm::vec3 at) {
  EntityHurtComp h;
  h.LocationIndex = field.StatisticsIndex;
  h.hurtEntity = enemy;
  h.bulletType = int(eBulletType::ForceField);
  h.position = at;
  h.Attack = field.Attack;
  h.SkillSigil = field.sigil;
  ecs::Entity r = cb.Create();
  cb.Add(r, h);
  cb.Add(r, GemPropComp{});
}

glm::vec3 SafeNormalize(glm::vec3 v) {
  float sq = glm::dot(v, v);
  return sq > 1.17549435e-38f ? v / std::sqrt(sq) : glm::vec3(0.f);
}

}  // namespace

void ForceFieldSystem::OnCreate(ecs::World&) { RequireForUpdate<ForceFieldRunComp, TagWorldStartComp>(); }

void ForceFieldSystem::OnUpdate(ecs::World& w) {
  ecs::Xorshift32& random = w.Singleton<RandomSingleton>().random;
  const float dt = w.time.delta;
  ecs::CommandBuffer& cb = ecb_;
  w.Query<ForceFieldComp, physics::TriggerEvents>().ForEach(
      [&](ecs::Entity field, ForceFieldComp& c, physics::TriggerEvents& contacts) {
        c.HurtTime += dt;
        const bool tick = c.HurtTime > 1.f;
        if (tick) c.HurtTime = 0;
        const ecs::LocalToWorld* field_pose = w.TryGet<ecs::LocalToWorld>(field);
        const glm::vec3 centre = field_pose ? field_pose->position : glm::vec3(0.f);
        // Most contacts are enemies shaking in the field between ticks, which need nothing: their
        // pose is not looked up. One destroyed since the step has neither. Which contacts need
        // something is only read, so with a crowd in the field it is found on the workers (a
        // contact is a few scattered lookups, some sixteen plain rows); they are handled in order.
        auto entered_of = [&](const physics::TriggerEvent& contact) {
          return w.TryGet<EnemyEnterForceFieldComp>(contact.Other(field));
        };
        constexpr size_t kBlock = 512;
        std::vector<uint8_t> due(contacts.size());
        jobs::ForIfWorthIt((contacts.size() + kBlock - 1) / kBlock, 16 * contacts.size(), [&](size_t b) {
          for (size_t i = b * kBlock; i < std::min(contacts.size(), (b + 1) * kBlock); ++i) {
            const EnemyEnterForceFieldComp* entered = entered_of(contacts[i]);
            const bool stays = contacts[i].state == physics::TriggerState::Stay;
            due[i] = entered ? tick && stays && entered->collEntity == field
                             : contacts[i].state != physics::TriggerState::Exit;
          }
        });
        bool hit = false;
        for (size_t k = 0; k < contacts.size(); ++k) {
          if (!due[k]) continue;
          const physics::TriggerEvent& contact = contacts[k];
          ecs::Entity e = contact.Other(field);
          // Not yet in: it enters; in already: it is hurt on the tick.
          const bool enters = !entered_of(contact);
          const bool hurts = !enters;
          const ecs::LocalToWorld* pose = w.TryGet<ecs::LocalToWorld>(e);
          if (pose && enters) {
            // Only enemies ram a field; an enemy bullet crossing it is the enemy bullets' business.
            const EnemyComp* enemy = w.TryGet<EnemyComp>(e);
            if (!enemy) continue;
            const glm::vec3 p = pose->position;
            cb.Add(e, EnemyEnterForceFieldComp{field});
            if (enemy->Attack >= 1) {
              const float r1 = random.Uniform();
              cb.Add(e, EnemyAttackForceFiledComp{enemy->Attack, 1.5f + 1.5f * r1, 2.f, field});
              ForceFieldHurtComp ram;
              ram.hurtEntity = field;
              ram.bulletType = uint8_t(eBulletType::Crash);
              ram.position = p;
              ram.Attack = enemy->Attack;
              cb.Add(cb.Create(), ram);
            }
            const float r2 = random.Uniform();
            const glm::vec3 d = SafeNormalize(centre - p);
            if (EnemyMoveComp* move = w.TryGet<EnemyMoveComp>(e)) {
              move->MoveType = uint8_t(eMoveType::Shake);
              move->DirNormalize = d;
              move->OriginPosition = p;
              move->Param1.x = 4.f + 2.f * r2;
              move->Param1.y = 0;
            } else {
              // A group member leaves its group to shake on its own.
              cb.SetParent(e, ecs::Entity::Null());
              cb.Set(e, ecs::LocalTransform{p, pose->scale, pose->rotation});
              EnemyMoveComp m;
              m.TimeScale = 0;
              m.MoveType = uint8_t(eMoveType::Shake);
              m.RotateType = uint8_t(eRotateType::MoveDir);
              m.Velocity = 20;
              m.DirNormalize = d;
              m.OriginPosition = p;
              m.Param1 = glm::vec3(4.f + 2.f * r2, 0.f, 0.f);
              cb.Add(e, m);
            }
            RecordFieldHurt(cb, c, e, p);
            hit = true;
          }
          if (hurts) {
            RecordFieldHurt(cb, c, e, pose ? pose->position : glm::vec3(0.f));
            hit = true;
          }
        }
        if (hit) {
          ForceFieldHurtComp shown;
          shown.LocationIndex = c.StatisticsIndex;
          shown.hurtEntity = field;
          shown.bulletType = uint8_t(eBulletType::ForceFieldHurt);
          cb.Add(cb.Create(), shown);
        }
      });
}

}  // namespace kestrune::battle
