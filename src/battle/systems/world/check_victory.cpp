#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/world.h"
#include "battle/systems/world/world_systems.h"
#include "core/events/event_define.h"
#include "core/events/event_mgr.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

void CheckVictorySystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, CheckVectotyComp>(); }

void CheckVictorySystem::OnUpdate(ecs::World& w) {
  // The battle asks once; should it ask twice, each check keeps its own clock.
  std::vector<ecs::Entity> checks = w.Query<CheckVectotyComp>().Entities();
  for (ecs::Entity e : checks) {
    float t = w.Get<CheckVectotyComp>(e).CheckTime - w.time.delta;
    if (t <= 0) {
      // Dying enemies keep their data until they are gone, so victory waits for the last death.
      if (w.Query<EnemyComp>().Empty()) EventMgr::Dispatch(EventDefine::LevelVictory);
      t = 1.f;
    }
    if (w.Exists(e)) w.Get<CheckVectotyComp>(e).CheckTime = t;
  }
}

void DestroyEntitySystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, DestroyEntityComp>(); }

void DestroyEntitySystem::OnUpdate(ecs::World& w) {
  ecs::CommandBuffer cb;
  std::vector<ecs::Entity> flagged = w.Query<>().With<DestroyEntityComp>().Entities();
  for (ecs::Entity e : flagged) {
    if (!w.Exists(e)) continue;
    cb.Destroy(e);
    // A killed enemy still drifting while it dies was counted by its death already.
    if (w.Has<EnemyDeadComp>(e)) continue;
    EventMgr::Dispatch(EventDefine::EntityDead, Ref(e), false, glm::vec3(0.f), 0, 0.f);
    EventMgr::Dispatch(EventDefine::SubLife);
    Station s = station_ ? station_() : Station{};
    EventMgr::Dispatch(EventDefine::Ecs_ForceFieldFlicker, s.id, float(s.shield) * -0.1f, true);
  }
  cb.Playback(w);
}

void LifeTimeSystem::OnCreate(ecs::World&) { RequireForUpdate<TagWorldStartComp, LifeTimeComp>(); }

void LifeTimeSystem::OnUpdate(ecs::World& w) {
  const float dt = w.time.delta;
  w.Query<LifeTimeComp, ecs::LocalTransform>().ParallelForEach(
      ecb_, [dt](ecs::Entity e, ecs::CommandBuffer& cb, LifeTimeComp& life, ecs::LocalTransform&) {
        life.LifeTime -= dt;
        if (life.LifeTime <= 0) cb.Destroy(e);
      });
}

}  // namespace kestrune::battle
