#include "battle/systems/locks/shared_candidates.h"

#include "battle/bridge/components/enemies.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

const LockCandidates& SharedLockCandidates::Get(ecs::World& w) {
  if (built_) return candidates_;
  candidates_.Clear();
  auto enemies = w.Query<ecs::LocalToWorld>().With<EnemyComp>().Without<EnemyDeadComp>();
  for (const ecs::Chunk& c : enemies.Chunks()) {
    const bool elite = c.Has<EnemyEliteComp>();
    const ecs::LocalToWorld* poses = c.Get<ecs::LocalToWorld>();
    auto entities = c.Entities();
    for (uint32_t i = 0; i < c.size(); ++i)
      if (c.Passes(i)) candidates_.Add(poses[i].position, entities[i], elite);
  }
  candidates_.Build();
  built_ = true;
  return candidates_;
}

std::shared_ptr<SharedLockCandidates> AddLockCandidates(SimulationFrame& frame) {
  auto shared = std::make_shared<SharedLockCandidates>();
  frame.LateSimulation().Add<ecs::FunctionSystem>(frame.world(), "LockCandidatesSystem",
                                                  [shared](ecs::World&) { shared->Invalidate(); });
  return shared;
}

}  // namespace kestrune::battle
