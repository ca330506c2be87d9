/*
 * Gives enemy tests a world they can drive by hand. The constructor adds the systems, bakes the
 * spawn data and starts play, so a test only creates its entities, advances them with Run and
 * reads the results through queries.
 */
#pragma once
// A battle frame with the enemy systems, thirteen plain enemy templates and the battle playing.
#include <vector>

#include <gtest/gtest.h>

#include "battle/bridge/components/spawning.h"
#include "battle/bridge/components/world.h"
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/enemies/enemy_systems.h"
#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle::enemies {

struct EnemyFrame : testing::Test {
  // The order of these three members matters: the frame is built from the world and the queue, so
  // both must be constructed before it and outlive it.
  ecs::World w;
  CommandHelp queue;
  SimulationFrame frame{w, queue};

  EnemyFrame() {
    AddEnemySystems(frame);
    std::vector<ecs::Entity> prefabs;
    for (int i = 0; i < 13; ++i)
      prefabs.push_back(w.Create(ecs::Prefab{}, ecs::LocalTransform{}, ecs::LocalToWorld{}));
    BakeSpawnAuthoring(w, prefabs, {}, 4242);
    Play(true);
  }
  // The battle counts as playing while the start tag sits on the command entity, so stopping only
  // removes the tag and leaves the world as it is.
  void Play(bool on) {
    ecs::Entity tag = frame.commands().TagEntity;
    if (on)
      w.Add(tag, TagWorldStartComp{});
    else
      w.Remove<TagWorldStartComp>(tag);
  }
  // At the default step, 50 frames make one second.
  void Run(int frames, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) frame.Update(dt);
  }
  GlobalValueComponent& Globals() { return w.Singleton<GlobalValueComponent>(); }
  template <class... T>
  size_t Count() {
    return w.Query<T...>().Count();
  }
  // Describes a wave that flies from z 500 to z -500. Tests change the returned copy before
  // passing it to AddSpawner.
  static SpawnWaveComp Wave(int per_num, int times) {
    SpawnWaveComp c;
    c.PerNum = per_num;
    c.SpawnTimes = times;
    c.StartPosition = {0, 0, 500};
    c.DestPosition = {0, 0, -500};
    c.MoveComp.RotateType = uint8_t(eRotateType::None);
    c.MoveComp.Velocity = 10;
    return c;
  }
  ecs::Entity AddSpawner(const SpawnWaveComp& c) { return w.Create(c, CToEComponent{}); }
};

}  // namespace kestrune::battle::enemies
