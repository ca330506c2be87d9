#pragma once
// The frame's one set of lock candidates: every living enemy on its final transform, gathered
// and filed the first time a lock asks for it after the late simulation begins, then shared by
// every lock of that frame. The elites among them, few in a crowd, are filed apart as well.
#include <memory>
#include <utility>
#include <vector>

#include "battle/bridge/simulation_frame.h"
#include "battle/systems/locks/candidates.h"
#include "platform/ecs/query.h"
#include "platform/ecs/system.h"
#include "platform/jobs/jobs.h"

namespace kestrune::battle {

class SharedLockCandidates {
 public:
  const LockCandidates& Get(ecs::World& w);
  // The elites of Get, in the same order: a lock on elites alone walks only them.
  const LockCandidates& Elites(ecs::World& w);
  void Invalidate() { built_ = elites_built_ = false; }

 private:
  LockCandidates candidates_, elites_;
  std::vector<std::pair<uint32_t, uint32_t>> elite_ranges_;  // [begin, end) in candidates_
  bool built_ = false, elites_built_ = false;
};

// Calls f(chunk, row) for every request of the query, on the workers when the requests are
// worth it: each walks the candidates near its turret, in a crowd a few thousand of them, so
// even a few dozen turrets pay for the workers. A request writes only its own row.
template <class Q, class F>
void ForEachLockRequest(Q& query, const LockCandidates& c, F&& f) {
  const std::vector<ecs::Chunk> chunks = query.Chunks();
  std::vector<std::pair<uint32_t, uint32_t>> rows;  // chunk, row
  for (uint32_t k = 0; k < chunks.size(); ++k)
    for (uint32_t r = 0; r < chunks[k].size(); ++r)
      if (chunks[k].Passes(r)) rows.emplace_back(k, r);
  jobs::ForIfWorthIt(rows.size(), rows.size() * (c.size() / 64),
                     [&](size_t i) { f(chunks[rows[i].first], rows[i].second); });
}

// Adds to the late simulation the system that starts each frame's set afresh.
std::shared_ptr<SharedLockCandidates> AddLockCandidates(SimulationFrame& frame);

}  // namespace kestrune::battle
