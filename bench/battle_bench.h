#pragma once
// What the battle benchmarks share: a simulation frame with baked templates and the gun and
// missile bullets registered, enemies scattered over the approach, and shots in flight.
#include "battle/bridge/command_help.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/simulation_frame.h"
#include "config/tables.h"
#include "platform/ecs/random.h"

namespace kestrune::battle {

struct BattleBench {
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};
  cfg::BulletData gun, missile;
  ecs::Xorshift32 rng{3};

  explicit BattleBench(int templates);
  // An enemy with a sphere body at a random point of the approach.
  ecs::Entity Enemy(const EnemyComp& data);
  // Gun bullets and missiles, alternately, from random points in front of the station.
  void Fire(int shots, float attack);
};

}  // namespace kestrune::battle
