/*
 * Runs what happens around the flagship: field contacts become hurt records, the scene pose is
 * copied into the simulation, and drops and treasure are found by distance queries.
 * MainSpaceCraftSystem publishes the flagship's position in GlobalValueComponent, and
 * DropItemSystem steers by it. A drop passes from PickUpSystem, which gives it a DropItemMoveComp,
 * to DropItemSystem, which swaps that for a DropItemDestroyComp on arrival. Entities are created,
 * changed in makeup and destroyed through the command buffer, while transforms and timers are
 * written in place.
 */
#include "battle/systems/world/flagship_systems.h"

#include "battle/bridge/collision_def.h"
#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/drops.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/records.h"
#include "battle/bridge/components/render.h"
#include "battle/bridge/components/requests.h"
#include "battle/bridge/components/world.h"
#include "core/def/game_def.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/physics/bodies.h"

namespace kestrune::battle {

namespace {

// Vectors too short to divide by reliably, zero included, give zero instead of NaN or infinity.
glm::vec3 SafeNormalize(glm::vec3 v) {
  float sq = glm::dot(v, v);
  return sq > 1.17549435e-38f ? v / std::sqrt(sq) : glm::vec3(0.f);
}

// Writes one contact as two records on new entities: the enemy's Attack against the field, and the
// field's Attack against the enemy. A body without EnemyComp still produces both, with a ram
// Attack of 0.
void RecordContact(ecs::World& w, ecs::CommandBuffer& cb, ecs::Entity field, const ForceFieldComp& c,
                   ecs::Entity enemy, glm::vec3 p) {
  const EnemyComp* e = w.TryGet<EnemyComp>(enemy);
  ForceFieldHurtComp ram;
  ram.LocationIndex = -1;
  ram.hurtEntity = field;
  ram.bulletType = uint8_t(eBulletType::Crash);
  ram.position = p;
  ram.Attack = e ? e->Attack : 0;
  cb.Add(cb.Create(), ram);
  EntityHurtComp h;
  h.LocationIndex = -1;
  h.hurtEntity = enemy;
  h.bulletType = int(eBulletType::ForceField);
  h.position = p;
  h.Attack = c.Attack;
  ecs::Entity r = cb.Create();
  cb.Add(r, h);
  cb.Add(r, GemPropComp{});
}

}  // namespace

void MainForceFieldSystem::OnCreate(ecs::World&) {
  RequireForUpdate<TagWorldStartComp, MainSpaceCraftComp>();
}

void MainForceFieldSystem::OnUpdate(ecs::World& w) {
  const float dt = w.time.delta;
  ecs::CommandBuffer& cb = ecb_;
  w.Query<ecs::LocalTransform, ForceFieldComp, physics::TriggerEvents>().ForEach(
      [&](ecs::Entity field, ecs::LocalTransform&, ForceFieldComp& c, physics::TriggerEvents& contacts) {
        c.HurtTime += dt;
        const bool tick = c.HurtTime > 1.f;
        // The excess over one second is dropped. With updates of 0.3 s the tick comes at 1.2 s and
        // counting restarts from 0, not from 0.2.
        if (tick) c.HurtTime = 0;
        bool touched = false;
        for (const physics::TriggerEvent& contact : contacts) {
          ecs::Entity o = contact.Other(field);
          // A contact can name an entity that has been destroyed since, so existence is tested
          // before the lookup.
          const ecs::LocalToWorld* pose = w.Exists(o) ? w.TryGet<ecs::LocalToWorld>(o) : nullptr;
          if (!pose) continue;
          bool hurt = false;
          switch (contact.state) {
            case physics::TriggerState::Enter:
              // The enabled flag means "not yet inside". Entering hurts once and clears it, and
              // leaving sets it again, so a repeated Enter without an Exit does no second harm.
              if (w.IsEnabled<ForceFielcdEnterComp>(o)) {
                cb.SetEnabled<ForceFielcdEnterComp>(o, false);
                hurt = true;
              }
              break;
            case physics::TriggerState::Stay:
              // The timer belongs to the field, not to the contact, so everything staying inside
              // is hurt in the same update, however recently it entered.
              hurt = tick;
              break;
            case physics::TriggerState::Exit:
              cb.SetEnabled<ForceFielcdEnterComp>(o, true);
              break;
          }
          if (!hurt) continue;
          RecordContact(w, cb, field, c, o, pose->position);
          touched = true;
        }
        // One record per field and update, however many bodies touched it: three hurting contacts
        // give six records above and a single one here.
        if (touched) {
          ForceFieldHurtComp shown;
          shown.LocationIndex = -1;
          shown.hurtEntity = field;
          shown.bulletType = uint8_t(eBulletType::ForceFieldHurt);
          cb.Add(cb.Create(), shown);
        }
      });
}

void MainSpaceCraftSystem::OnCreate(ecs::World&) {
  RequireForUpdate<TagWorldStartComp, MainSpaceCraftComp>();
}

void MainSpaceCraftSystem::OnUpdate(ecs::World& w) {
  GlobalValueComponent& gvc = w.Singleton<GlobalValueComponent>();
  std::vector<ecs::Entity> roots = w.Query<>().With<SpaceBgComp>().Entities();
  // With no background root, or more than one, nothing drifts. The pointer is held across the loop
  // below, which only writes values and adds or removes no components.
  ecs::LocalTransform* background = roots.size() == 1 ? w.TryGet<ecs::LocalTransform>(roots[0]) : nullptr;
  w.Query<ecs::LocalTransform, MainSpaceCraftComp>().ForEach(
      [&](ecs::LocalTransform& t, MainSpaceCraftComp& craft) {
        std::optional<FlagshipPose> pose = pose_ ? pose_(craft.MainSpaceCraftMove) : std::nullopt;
        // Without a pose the craft keeps its last transform, and MainPositon its last value.
        if (!pose) return;
        t.position = pose->position;
        t.rotation = pose->rotation;
        gvc.MainPositon = pose->position;
        // The background drifts behind the flagship at 80 % of its way from the birth point.
        if (background) {
          // The offset is worked out afresh from the birth point, so no error builds up. At 100
          // units from birth the background stands at 80 and so trails by 20.
          const glm::vec3 birth = GameDef::m_SpaceCraftBron;
          background->position = birth + (pose->position - birth) * 0.8f;
        }
      });
}

void PickUpSystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, PickUpComp>(); }

void PickUpSystem::OnUpdate(ecs::World& w) {
  w.Query<ecs::LocalTransform, PickUpComp>().ForEach([&](ecs::LocalTransform& t, PickUpComp& pick) {
    const glm::vec3 q = t.position;
    for (const physics::DistanceHit& hit :
         physics_.PointDistanceAll(q, pick.PickRadius, CollisionDef::CollisionFilterEnemyDropRay)) {
      if (!w.Exists(hit.entity)) continue;
      // The first push points away from the pick-up point, at speed 300 for 0.2 s; DropItemSystem
      // brakes it and then turns it home.
      ecb_.Add(hit.entity, DropItemMoveComp{SafeNormalize(hit.position - q) * 300.f, 0.2f});
      // Without its collider no later query finds the drop again.
      ecb_.Remove<physics::PhysicsCollider>(hit.entity);
    }
  });
}

void SeachingSystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, SeachingComp>(); }

void SeachingSystem::OnUpdate(ecs::World& w) {
  w.Query<SeachingComp>().ForEach([&](ecs::Entity request, SeachingComp& s) {
    auto hits = physics_.PointDistanceAll(s.pos, s.radius, CollisionDef::CollisionFilterTreasureItemRay);
    // A result is made even when nothing was found, so a search that finds nothing reports 0.
    ecs::Entity result = ecb_.Create();
    ecb_.Add(result, SeachResultComp{int(hits.size())});
    ecb_.Add(result, CToEComponent{});
    // Found items are used up, which keeps later searches from counting them again.
    for (const physics::DistanceHit& hit : hits) ecb_.Destroy(hit.entity);
    ecb_.Destroy(request);
  });
}

void ShowTreasureSystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, ShowTreasureComp>(); }

void ShowTreasureSystem::OnUpdate(ecs::World& w) {
  w.Query<ShowTreasureComp>().ForEach([&](ecs::Entity request, ShowTreasureComp& s) {
    // A radius of zero or less reveals every hidden treasure item without asking the physics
    // world.
    if (s.Radius <= 0) {
      w.Query<>().With<TreasureItemComp>().With<DisableRendering>().ForEachEntity(
          [&](ecs::Entity item) { ecb_.Remove<DisableRendering>(item); });
    } else {
      // Items revealed earlier still turn up in the query, hence the check before removing the
      // component.
      for (const physics::DistanceHit& hit :
           physics_.PointDistanceAll(s.Pos, s.Radius, CollisionDef::CollisionFilterTreasureItemRay))
        if (w.Has<DisableRendering>(hit.entity)) ecb_.Remove<DisableRendering>(hit.entity);
    }
    ecb_.Destroy(request);
  });
}

void DropItemSystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, DropItemComp>(); }

void DropItemSystem::OnUpdate(ecs::World& w) {
  const float dt = w.time.delta;
  const glm::vec3 home = w.Singleton<GlobalValueComponent>().MainPositon;
  w.Query<ecs::LocalTransform, DropItemMoveComp>().ForEach(
      [&](ecs::Entity drop, ecs::LocalTransform& t, DropItemMoveComp& m) {
        const glm::vec3 to_home = home - t.position;
        // Squared distance against 20 squared, which spares a root. A drop within 20 units has
        // arrived and is not moved any more.
        if (glm::dot(to_home, to_home) <= 400.f) {
          ecb_.Add(drop, DropItemDestroyComp{});
          ecb_.Remove<DropItemMoveComp>(drop);
          return;
        }
        if (m.atTime > 0) {
          m.atTime -= dt;
          // Braking takes off 1500 * 0.2 = 300 over the outward phase, which is the whole starting
          // speed, so the drop comes about to rest before it turns.
          m.speed -= SafeNormalize(m.speed) * 1500.f * dt;
        } else {
          // Aimed anew each update, so the drop follows a moving flagship. At 60 updates a second
          // a step is 5 units, too short to jump across the arrival radius.
          m.speed = SafeNormalize(to_home) * 300.f;
        }
        t.position += m.speed * dt;
      });
}

}  // namespace kestrune::battle
