/*
 * Answers turret lock requests by walking the shared candidates outward from the turret and
 * keeping the lowest scores. Scores are built from distance, with a sideways penalty for targets
 * farther up the z axis, so a walk can stop once the ground distance alone rules out any better
 * score. The answers go into the request components themselves, where EToCCommandSystem picks them
 * up and turns them into events.
 */
#include "battle/systems/locks/turret_locks.h"

#include <algorithm>

#include "battle/bridge/components/enemies.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

using ecs::Entity;

namespace {

// Lower is better. With halving, a target at z = -60 and ground distance 60 scores 30 and beats
// one at z = 0 and distance 40. From z = 50 on, height and twice the sideways offset count too.
float SingleScore(const LockGeometry& g, float z, bool halve_near_station) {
  if (z < -50.f && halve_near_station) return g.h * 0.5f;
  if (z < 50.f) return g.h;
  return g.d + 2.f * g.dx;
}

}  // namespace

Entity SingleLock(const LockCandidates& c, const Single_TurretLockComp& r, bool halve_near_station,
                  LockAmong among) {
  BestLock best;
  auto offer = [&](uint32_t i) {
    if (among != LockAmong::All && bool(c.elites[i]) != (among == LockAmong::Elites)) return;
    glm::vec3 p = c.positions[i];
    // The negated comparison also drops a position whose z is NaN.
    if (!(p.z > -100.f)) return;
    LockGeometry g = LockGeometry::Of(p, r.TurretPosition, r.TurretRow);
    if (!(g.h < r.LockRadius)) return;
    best.Offer(SingleScore(g, p.z, halve_near_station), i);
  };
  // A score is at least the ground distance, or half of it near the station where those
  // halve; so the two bands are walked apart, each with its own bound. Ties go to the earlier
  // candidate whichever band is walked first.
  auto beyond = [&](float factor) {
    return [&best, factor](float ground) { return best.index != UINT32_MAX && ground * factor > best.score; };
  };
  if (!halve_near_station) {
    c.ForEachNearestFirst(r.TurretPosition, r.LockRadius, beyond(1.f), offer);
  } else {
    c.ForEachNearestFirst(
        r.TurretPosition, r.LockRadius, beyond(1.f),
        [&](uint32_t i) {
          if (!(c.positions[i].z < -50.f)) offer(i);
        },
        -50.f);
    // A score here can be half the ground distance, so this walk must reach farther: with a best
    // score of 30, a target at distance 50 still wins with 25, while a factor of 1 would stop past
    // 30.
    c.ForEachNearestFirst(
        r.TurretPosition, r.LockRadius, beyond(0.5f),
        [&](uint32_t i) {
          if (c.positions[i].z < -50.f) offer(i);
        },
        -FLT_MAX, -50.f);
  }
  return best.index == UINT32_MAX ? Entity::Null() : c.entities[best.index];
}

void Multi_TurretLockSystem::OnUpdate(ecs::World& w) {
  const LockCandidates& c = candidates_->Get(w);
  if (c.empty()) return;
  auto query = w.Query<Multi_TurretLockComp, ecs::Buffer<LockEntityBuffer>>();
  ecs::IterationGuard guard(w);
  ForEachLockRequest(query, c, [&](const ecs::Chunk& chunk, uint32_t row) {
    const Multi_TurretLockComp& r = chunk.Get<Multi_TurretLockComp>()[row];
    if (r.LockNum < 1) return;
    const size_t num = size_t(r.LockNum);
    std::vector<std::pair<float, uint32_t>> kept;  // ascending; the earlier candidate first among equals
    // Every score is at least the ground distance.
    auto stop = [&](float ground) { return kept.size() == num && ground > kept.back().first; };
    c.ForEachNearestFirst(r.TurretPosition, r.LockRadius, stop, [&](uint32_t i) {
      glm::vec3 p = c.positions[i];
      if (!(p.y > 0.f) || !(p.z > -50.f)) return;
      LockGeometry g = LockGeometry::Of(p, r.TurretPosition, r.TurretRow);
      if (!(g.h < r.LockRadius)) return;
      std::pair<float, uint32_t> entry{p.z >= 10.f ? g.d + 2.f * g.dx : g.d, i};
      if (!(entry.first < FLT_MAX)) return;
      // Once full, the list changes only for a better entry: with two places holding scores 10 and
      // 20, a 15 pushes out the 20.
      if (kept.size() == num) {
        if (!(entry < kept.back())) return;
        kept.pop_back();
      }
      kept.insert(std::upper_bound(kept.begin(), kept.end(), entry), entry);
    });
    auto& out = chunk.Get<ecs::Buffer<LockEntityBuffer>>()[row];
    for (auto& [score, i] : kept) out.push_back({c.entities[i]});
    // The nulls matter to PrecessTurretLock: it drops a request whose list is empty, but clears
    // and keeps one that holds only nulls, so that it is asked again.
    for (size_t k = kept.size(); k < num; ++k) out.push_back({Entity::Null()});
  });
}

void Single_TurretLockSystem::OnUpdate(ecs::World& w) {
  const LockCandidates& c = candidates_->Get(w);
  if (c.empty()) return;
  auto query = w.Query<Single_TurretLockComp>();
  ecs::IterationGuard guard(w);
  ForEachLockRequest(query, c, [&](const ecs::Chunk& chunk, uint32_t row) {
    Single_TurretLockComp& r = chunk.Get<Single_TurretLockComp>()[row];
    r.Entity = SingleLock(c, r, true);
  });
}

void Single_EnemyEliteLockSystem::OnUpdate(ecs::World& w) {
  const LockCandidates& c = candidates_->Get(w);
  const LockCandidates& elites = candidates_->Elites(w);
  auto query = w.Query<Single_EnemyEliteLockComp>();
  ecs::IterationGuard guard(w);
  ForEachLockRequest(query, c, [&](const ecs::Chunk& chunk, uint32_t row) {
    Single_EnemyEliteLockComp& r = chunk.Get<Single_EnemyEliteLockComp>()[row];
    Entity chosen = SingleLock(elites, r, true);
    // Elites have already failed here, so only the others are tried, and without the halving near
    // the station.
    if (!chosen) chosen = SingleLock(c, r, false, LockAmong::Others);
    r.Entity = chosen;
  });
}

void AddTurretLockSystems(SimulationFrame& frame, std::shared_ptr<SharedLockCandidates> candidates) {
  if (!candidates) candidates = AddLockCandidates(frame);
  auto& group = frame.LateSimulation();
  group.Add<Multi_TurretLockSystem>(frame.world(), candidates);
  group.Add<Single_TurretLockSystem>(frame.world(), candidates);
  group.Add<Single_EnemyEliteLockSystem>(frame.world(), candidates);
}

}  // namespace kestrune::battle
