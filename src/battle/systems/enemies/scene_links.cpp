/*
 * Copies entity poses to the linked scene objects once the world has started. The treasure pass
 * also watches for escapes, ending the life inside the query and announcing the death after it.
 */
#include "battle/systems/enemies/scene_links.h"

#include "battle/bridge/components/links.h"
#include "battle/bridge/components/world.h"
#include "battle/systems/world/world_systems.h"
#include "core/entity/entity_base.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle::enemies {

void BossSystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, EnemyBossComp>(); }

void BossSystem::OnUpdate(ecs::World& w) {
  w.Query<ecs::LocalTransform, EnemyBossComp>().ForEach([](ecs::LocalTransform& t, EnemyBossComp& b) {
    // An entity may have no scene object, in which case there is nothing to move.
    if (!b.EntityObj) return;
    b.EntityObj->SetPosition(t.position);
    b.EntityObj->SetRotation(t.rotation);
  });
}

void TreasureSystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, EnemyTreasureComp>(); }

void TreasureSystem::OnUpdate(ecs::World& w) {
  // Dispatching waits until the query is done, so that a listener changing entities cannot disturb
  // the iteration.
  std::vector<ecs::Entity> escaped;
  w.Query<ecs::LocalTransform, EnemyTreasureComp, LifeTimeComp>().ForEach(
      [&](ecs::Entity e, ecs::LocalTransform& t, EnemyTreasureComp& link, LifeTimeComp& life) {
        if (link.EntityObj) {
          link.EntityObj->SetPosition(t.position);
          link.EntityObj->SetRotation(t.rotation);
        }
        // The escape test stands outside the link check, so a treasure without a scene object
        // escapes too.
        if (t.position.z < -100.f) {
          life.LifeTime = 0;
          escaped.push_back(e);
        }
      });
  for (ecs::Entity e : escaped)
    EventMgr::Dispatch(EventDefine::EntityDead, Ref(e), false, glm::vec3(0.f), 0, 0.f);
}

}  // namespace kestrune::battle::enemies
