/*
 * Answers each open missile request by searching the shared candidate grid outward from the
 * missile's offset position. Each request writes only its own TargetEntity during the search,
 * which may run on several workers; the request tags are switched off afterwards in a separate
 * pass.
 */
#include "battle/systems/locks/bullet_lock.h"

#include "battle/systems/locks/candidates.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

void BulletLockSystem::OnUpdate(ecs::World& w) {
  const LockCandidates& c = candidates_->Get(w);
  if (c.empty()) return;  // the requests stay open
  auto query = w.Query<Bullet2Comp, ecs::LocalTransform>().With<BulletLockComp>();
  {
    ecs::IterationGuard guard(w);
    ForEachLockRequest(query, c, [&c](const ecs::Chunk& chunk, uint32_t row) {
      Bullet2Comp& m = chunk.Get<Bullet2Comp>()[row];
      glm::vec3 from = chunk.Get<ecs::LocalTransform>()[row].position + m.offsetPos;
      // Scores are squared distances. Starting at the squared range with no index set, an enemy at
      // exactly 300 units is refused.
      BestLock best{kMissileLockRange * kMissileLockRange};
      // With a best at 50 units (2500), a ring at least 64 away (4096) ends the search. An equal
      // distance does not, so ties can still go to the earlier candidate.
      auto stop = [&](float ground) { return best.index != UINT32_MAX && ground * ground > best.score; };
      c.ForEachNearestFirst(from, kMissileLockRange, stop, [&](uint32_t i) {
        glm::vec3 d = c.positions[i] - from;
        best.Offer(glm::dot(d, d), i);
      });
      // With nobody in range, any earlier target is overwritten with null.
      m.TargetEntity = best.index == UINT32_MAX ? Entity::Null() : c.entities[best.index];
    });
  }
  // Answered: the requests close in query order.
  query.ForEachEntity([&](Entity e) { end_.SetEnabled<BulletLockComp>(e, false); });
}

void AddBulletLockSystem(SimulationFrame& frame, std::shared_ptr<SharedLockCandidates> candidates) {
  if (!candidates) candidates = AddLockCandidates(frame);
  frame.LateSimulation().Add<BulletLockSystem>(frame.world(), std::move(candidates), frame.EndSimulation());
}

}  // namespace kestrune::battle
