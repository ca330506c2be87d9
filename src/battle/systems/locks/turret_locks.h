#pragma once
// Turret target locks. A lock request names a turret's position, row and range; these systems
// write the answer into the request in the frame's late simulation, after the transforms are
// final: an ordered list of targets, the one best target, or the best elite before any other.
#include <glm/glm.hpp>

#include "battle/bridge/components/requests.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/locks/candidates.h"
#include "battle/systems/locks/shared_candidates.h"
#include "platform/ecs/system.h"

namespace kestrune::battle {

// How far a candidate is from a turret. A turret on row r aims from 20 r units above its base.
struct LockGeometry {
  float dx, dy, dz, h, d;
  static LockGeometry Of(glm::vec3 p, glm::vec3 turret, int row) {
    LockGeometry g;
    g.dx = std::abs(p.x - turret.x);
    g.dz = std::abs(p.z - turret.z);
    g.h = std::sqrt(g.dx * g.dx + g.dz * g.dz);
    g.dy = std::abs(p.y - (turret.y + 20.f * float(row)));
    g.d = std::sqrt(g.dx * g.dx + g.dy * g.dy + g.dz * g.dz);
    return g;
  }
};

class Multi_TurretLockSystem : public ecs::System {
 public:
  explicit Multi_TurretLockSystem(std::shared_ptr<SharedLockCandidates> c)
      : ecs::System("Multi_TurretLockSystem"), candidates_(std::move(c)) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Multi_TurretLockComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;

 private:
  std::shared_ptr<SharedLockCandidates> candidates_;
};

class Single_TurretLockSystem : public ecs::System {
 public:
  explicit Single_TurretLockSystem(std::shared_ptr<SharedLockCandidates> c)
      : ecs::System("Single_TurretLockSystem"), candidates_(std::move(c)) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Single_TurretLockComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;

 private:
  std::shared_ptr<SharedLockCandidates> candidates_;
};

class Single_EnemyEliteLockSystem : public ecs::System {
 public:
  explicit Single_EnemyEliteLockSystem(std::shared_ptr<SharedLockCandidates> c)
      : ecs::System("Single_EnemyEliteLockSystem"), candidates_(std::move(c)) {}
  void OnCreate(ecs::World& w) override { RequireForUpdate<Single_EnemyEliteLockComp, TagWorldStartComp>(); }
  void OnUpdate(ecs::World& w) override;

 private:
  std::shared_ptr<SharedLockCandidates> candidates_;
};

enum class LockAmong { All, Elites, Others };

// The best target of a single lock among the candidates (or the elites or other enemies among
// them), or null.
ecs::Entity SingleLock(const LockCandidates& c, const Single_TurretLockComp& request, bool halve_near_station,
                       LockAmong among = LockAmong::All);

// Adds the three lock systems to the frame's late simulation, multi lock first, on the given
// shared candidates or on a set of their own.
void AddTurretLockSystems(SimulationFrame& frame, std::shared_ptr<SharedLockCandidates> candidates = nullptr);

}  // namespace kestrune::battle
