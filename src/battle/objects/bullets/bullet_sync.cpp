/*
 * Copies each linked bullet's pose to its scene object and releases the object when the bullet's
 * life is used up. Setting Synced here answers the check in BulletBase::OnUpdate, which ends a
 * linked object that got no report.
 */
#include "battle/objects/bullets/bullet_sync.h"

#include "battle/bridge/components/bullets.h"
#include "battle/bridge/components/links.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/simulation_frame.h"
#include "battle/objects/bullets/bullets.h"
#include "battle/objects/entities/battle_components.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/ecs/world.h"

namespace kestrune::battle {

namespace {
constexpr float kFieldHandOver = 0.1f;  // the shell lingers while its field appears
}

void SyncBulletObjectSystem::OnUpdate(ecs::World& w) {
  w.Query<SyncObjComp, ecs::LocalToWorld>().ForEach(
      [&](ecs::Entity e, SyncObjComp& link, ecs::LocalToWorld& pose) {
        BulletBase* object = link.BulletObj;
        if (!object || object->IsDestroyed) return;
        object->Linked = object->Synced = true;
        object->SetPosition(pose.position);
        object->SetRotation(pose.rotation);
        auto* life = w.TryGet<LifeTimeComp>(e);
        // An entity without a LifeTimeComp stays linked. For an ending one, Linked is cleared so
        // that BulletBase::OnUpdate cannot zero the short life given to a gravity shell below.
        if (!life || life->LifeTime > 0) return;
        // The bullet ends this frame.
        object->Linked = false;
        auto* shell = w.TryGet<Bullet9Comp>(e);
        auto* gravity = dynamic_cast<GravitationalBullet*>(object);
        if (shell && gravity) {
          // The field is a separate effect that lasts the shell component's LifeTime, not the
          // bullet's.
          gravity->CreateGravitaionalField(pose.position, shell->LifeTime);
          gravity->m_CompLife->LifeTime = kFieldHandOver;
        } else if (object->m_CompLife) {
          object->m_CompLife->LifeTime = 0;
        }
        // With the link gone, later passes over this entity skip the object.
        link.BulletObj = nullptr;
      });
}

void AddBulletSyncSystem(SimulationFrame& frame) {
  frame.LateSimulation().Add<SyncBulletObjectSystem>(frame.world());
}

}  // namespace kestrune::battle
