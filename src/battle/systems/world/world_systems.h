#pragma once
// The world-level systems: the victory check, breaches at the defence line, timed entities and
// the force fields of the station and the ships. All of them stop while the battle is paused.
#include <functional>

#include "battle/bridge/simulation_frame.h"
#include "core/events/game_types.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/entity.h"
#include "platform/ecs/system.h"

namespace kestrune::battle {

inline EntityRef Ref(ecs::Entity e) { return EntityRef{int32_t(e.index), int32_t(e.version)}; }

// Raises the level's victory once no enemy is left, first 0.2 s after the check was asked for
// and then every second.
class CheckVictorySystem : public ecs::System {
 public:
  CheckVictorySystem() : System("CheckVictorySystem") {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;
};

// An enemy past the defence line is removed and costs a life and a tenth of the station's
// shield. One that was already killed is only removed: its death has been counted.
class DestroyEntitySystem : public ecs::System {
 public:
  // The station's id and its whole shield value, for the flicker of a breach.
  struct Station {
    uint64_t id = 0;
    int shield = 0;
  };
  explicit DestroyEntitySystem(std::function<Station()> station)
      : System("DestroyEntitySystem"), station_(std::move(station)) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  std::function<Station()> station_;
};

// Counts every timed entity down and removes it at 0.
class LifeTimeSystem : public ecs::System {
 public:
  explicit LifeTimeSystem(ecs::CommandBuffer& ecb) : System("LifeTimeSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

// The station's and ships' fields: an enemy touching one rams it, starts to shake against it
// and is hurt on contact and every second while it stays.
class ForceFieldSystem : public ecs::System {
 public:
  explicit ForceFieldSystem(ecs::CommandBuffer& ecb) : System("ForceFieldSystem"), ecb_(ecb) {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;

 private:
  ecs::CommandBuffer& ecb_;
};

}  // namespace kestrune::battle
