#pragma once
// Keeps a story battle's crowd at a set size with the level's own spawn commands: the wave rows
// in turn (bosses aside), each as one burst of single enemies, so that the dead and those that
// broke through are replaced as fast as they go. The first crowd is spread over the approach,
// as after a long battle, instead of arriving all at once.
#include <algorithm>
#include <vector>

#include "battle/bridge/command_help.h"
#include "battle/bridge/components/enemies.h"
#include "battle/bridge/components/spawning.h"
#include "battle/objects/worlds/simulation_access.h"
#include "battle/objects/worlds/spawn_manager.h"
#include "config/config_manager.h"
#include "core/app/game_app.h"
#include "model/hub/game_model.h"
#include "platform/ecs/query.h"
#include "platform/ecs/random.h"
#include "platform/ecs/transform.h"

namespace kestrune::battle {

class Crowd {
 public:
  // Takes the rows of the level now loaded; false when it has none to spawn.
  bool Load() {
    rows_.clear();
    for (const auto& row : GameApp::Config().TbLevelData()->DataList())
      if (row.SpawnType != kBossRow) rows_.push_back(&row);
    return !rows_.empty();
  }

  // Before a frame: asks for the enemies missing from n, counting those still due from earlier
  // requests.
  void Top(ecs::World& sim, const SpawnManager& spawner, int n) {
    int have = 0;
    sim.Query<EnemyComp>().Without<EnemyDeadComp>().ForEach([&](EnemyComp&) { ++have; });
    sim.Query<SpawnWaveComp>().ForEach([&](SpawnWaveComp& w) {
      have += std::max(w.PerNum, 0) * std::max(w.SpawnTimes - w.CumulativeNum, 0);
    });
    for (int missing = n - have; missing > 0;) {
      auto& cmd = CommandHelp::Instance().Acquire<ctoe_SpawnWave>();
      spawner.Fill(cmd, *rows_[next_++ % rows_.size()]);
      SpawnWaveComp& c = cmd.SpawnWaveComp;
      c.PerNum = std::min(missing, 500);
      c.SpawnTimes = 1;
      c.IntervalTime = 0;
      c.GroupType = 0;  // single enemies, so that the crowd is counted as it is made
      c.MoveComp.GroupType = 0;
      missing -= c.PerNum;
      spawned += c.PerNum;
      CommandHelp::Instance().CToECommand(cmd);
    }
  }
  // Fills the station's shield again, in the station and in the simulation alike, so that the
  // battle goes on however many break through.
  static void KeepShield() {
    auto& station = GameApp::Models().station;
    station.m_Shield.SetPrimeVal(1e9f);
    const float lost = float(station.GetShield()) - station.CurForceShield;
    station.ChangeForceShield(lost);
    AddSimulationShield(station.StationId, lost);
  }
  // Moves every enemy a random part of the way in from where it was made.
  static void Spread(ecs::World& sim) {
    ecs::Xorshift32 rng{5};
    sim.Query<ecs::LocalTransform, EnemyMoveComp>().ForEach([&](ecs::LocalTransform& t, EnemyMoveComp& m) {
      float part = rng.Uniform(0.05f, 1.f);
      t.position.z *= part;
      m.OriginPosition.z *= part;
    });
  }

  int64_t spawned = 0;  // enemies asked for so far

 private:
  static constexpr uint8_t kBossRow = 100;
  std::vector<const cfg::LevelData*> rows_;
  size_t next_ = 0;
};

}  // namespace kestrune::battle
