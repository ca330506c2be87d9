#include "battle/systems/battle_systems.h"

#include "battle/systems/bullets/bullet_system.h"
#include "battle/systems/bullets/enemy.h"
#include "battle/systems/bullets/fields.h"
#include "battle/systems/enemies/enemy_systems.h"
#include "battle/systems/enemies/scene_links.h"
#include "battle/systems/formations/formations.h"
#include "battle/systems/locks/bullet_lock.h"
#include "battle/systems/locks/skill_lock.h"
#include "battle/systems/locks/turret_locks.h"
#include "battle/systems/results/result_system.h"
#include "battle/systems/skills/skill_system.h"
#include "battle/systems/world/field_requests.h"

namespace kestrune::battle {

void AddBattleSystems(SimulationFrame& frame, BattleServices services) {
  ecs::World& w = frame.world();
  const physics::PhysicsWorld& physics = frame.physics();

  // Initialization. Breaches go first, so that a flag recorded later in the group lands on an
  // enemy that still exists and is removed next frame.
  ecs::SystemGroup& init = frame.Initialization();
  init.Add<DestroyEntitySystem>(w, std::move(services.station));
  // The relic craft's place is known before the spawners run: a flock drawn round it on the
  // run's first frame comes in round the craft, not round the map's corner.
  init.Add<MainSpaceCraftSystem>(w, std::move(services.flagship_pose));
  enemies::AddEnemySystems(frame);
  init.Add<PickUpSystem>(w, physics, frame.EndInitialization());
  init.Add<SeachingSystem>(w, physics, frame.EndInitialization());
  init.Add<ShowTreasureSystem>(w, physics, frame.EndInitialization());
  init.Add<enemies::BossSystem>(w);
  init.Add<enemies::TreasureSystem>(w);

  // Simulation: bullets, blasts, fields, skills, formations and requests.
  ecs::SystemGroup& bullets = frame.Bullets();
  AddPlayerBulletSystems(frame);
  AddEnemyBulletSystems(frame);
  AddFieldSystems(frame);
  AddSkillSystems(frame);
  AddFormationSystems(frame);
  bullets.Add<ForceFieldSystem>(w, frame.EndSimulation());
  bullets.Add<MainForceFieldSystem>(w, frame.EndSimulation());
  bullets.Add<DropItemSystem>(w, frame.EndSimulation());
  bullets.Add<ReticleSystem>(w, physics);

  // Late simulation: life times, then the locks on the final transforms, all on one set of
  // candidates.
  frame.LateSimulation().Add<LifeTimeSystem>(w, frame.EndSimulation());
  auto candidates = AddLockCandidates(frame);
  AddTurretLockSystems(frame, candidates);
  AddBulletLockSystem(frame, candidates);
  AddSkillLockSystem(frame);

  // Presentation: results to the battle code, the victory check, the background fields.
  ecs::SystemGroup& presentation = frame.Presentation();
  presentation.Add<EToCCommandSystem>(w, frame.BeginInitialization(), std::move(services.results));
  presentation.Add<CheckVictorySystem>(w);
  presentation.Add<CreateSpaceBgSystem>(w, frame.BeginInitialization());
  presentation.Add<CreateTreasureBgSystem>(w, frame.BeginInitialization());
}

}  // namespace kestrune::battle
