#include "battle/systems/locks/shared_candidates.h"

#include <algorithm>

#include "battle/bridge/components/enemies.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/jobs/jobs.h"

namespace kestrune::battle {

const LockCandidates& SharedLockCandidates::Get(ecs::World& w) {
  if (built_) return candidates_;
  auto enemies = w.Query<ecs::LocalToWorld>().With<EnemyComp>().Without<EnemyDeadComp>();
  const std::vector<ecs::Chunk> chunks = enemies.Chunks();
  // Counted first, so that each chunk copies into its own place on the workers, in query order;
  // a chunk without an enabled filter to check is counted by its size.
  std::vector<uint32_t> first(chunks.size() + 1, 0);
  const size_t rows = ecs::Query<ecs::LocalToWorld>::Rows(chunks);
  const bool filtered =
      std::any_of(chunks.begin(), chunks.end(), [](const ecs::Chunk& c) { return !c.AllPass(); });
  if (!filtered)
    for (size_t c = 0; c < chunks.size(); ++c) first[c + 1] = chunks[c].size();
  else
    jobs::ForIfWorthIt(chunks.size(), rows, [&](size_t c) {
      for (uint32_t i = 0; i < chunks[c].size(); ++i) first[c + 1] += chunks[c].Passes(i);
    });
  for (size_t c = 0; c < chunks.size(); ++c) first[c + 1] += first[c];
  LockCandidates& out = candidates_;
  out.positions.resize(first.back());
  out.entities.resize(first.back());
  out.elites.resize(first.back());
  // Each chunk notes the cells its enemies stand in as it copies them.
  std::vector<LockCandidates::CellBounds> cells(chunks.size());
  {
    ecs::IterationGuard guard(w);
    jobs::ForIfWorthIt(chunks.size(), rows, [&](size_t c) {
      const ecs::Chunk& chunk = chunks[c];
      const uint8_t elite = chunk.Has<EnemyEliteComp>();
      const ecs::LocalToWorld* poses = chunk.Get<ecs::LocalToWorld>();
      auto entities = chunk.Entities();
      LockCandidates::CellBounds b;  // in locals: the chunks beside this one may be on other workers
      for (uint32_t i = 0, k = first[c]; i < chunk.size(); ++i) {
        if (!chunk.Passes(i)) continue;
        out.positions[k] = poses[i].position;
        out.entities[k] = entities[i];
        out.elites[k++] = elite;
        b.Take(poses[i].position);
      }
      cells[c] = b;
    });
  }
  LockCandidates::CellBounds all;
  for (const LockCandidates::CellBounds& b : cells) all.Join(b);
  // Elites are a chunk's kind: their places in the set are whole chunks' ranges.
  elite_ranges_.clear();
  for (size_t c = 0; c < chunks.size(); ++c)
    if (chunks[c].Has<EnemyEliteComp>() && first[c + 1] > first[c])
      elite_ranges_.push_back({first[c], first[c + 1]});
  out.Build(all);
  built_ = true;
  return out;
}

const LockCandidates& SharedLockCandidates::Elites(ecs::World& w) {
  const LockCandidates& all = Get(w);
  if (elites_built_) return elites_;
  elites_.Clear();
  for (auto [begin, end] : elite_ranges_)
    for (uint32_t i = begin; i < end; ++i) elites_.Add(all.positions[i], all.entities[i], true);
  elites_.Build();
  elites_built_ = true;
  return elites_;
}

std::shared_ptr<SharedLockCandidates> AddLockCandidates(SimulationFrame& frame) {
  auto shared = std::make_shared<SharedLockCandidates>();
  frame.LateSimulation().Add<ecs::FunctionSystem>(frame.world(), "LockCandidatesSystem",
                                                  [shared](ecs::World&) { shared->Invalidate(); });
  return shared;
}

}  // namespace kestrune::battle
