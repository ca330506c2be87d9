#pragma once
// The battle simulation as the game runs it: one world for the whole run with every system in
// its frame order and every command handler. The battle objects that answer the handlers
// (bullets, bosses, skills) put their parts into `Hooks()` when they register, before the
// simulation is made; what nobody set is answered by the running game (game_services.h).
#include <memory>

#include "battle/bridge/handlers/fire.h"
#include "battle/bridge/handlers/skills.h"
#include "battle/bridge/handlers/spawning.h"
#include "battle/bridge/simulation_frame.h"
#include "battle/systems/battle_systems.h"
#include "platform/ecs/world.h"

namespace kestrune::scene {
class Node;
}

namespace kestrune::battle {

struct SimulationHooks {
  BattleServices battle;
  FireServices fire;
  SpawnServices spawn;
  SkillServices skills;
  std::function<ecs::Entity()> flagship;

  static void Members(auto visit) {
    visit("battle", &SimulationHooks::battle);
    visit("fire", &SimulationHooks::fire);
    visit("spawn", &SimulationHooks::spawn);
    visit("skills", &SimulationHooks::skills);
    visit("flagship", &SimulationHooks::flagship);
  }
};

class BattleSimulation {
 public:
  static SimulationHooks& Hooks();

  BattleSimulation();
  ~BattleSimulation();
  BattleSimulation(const BattleSimulation&) = delete;
  BattleSimulation& operator=(const BattleSimulation&) = delete;

  // One simulation frame of dt seconds of game time.
  void Update(float dt) { frame_->Update(dt); }
  ecs::World& world() { return world_; }
  SimulationFrame& frame() { return *frame_; }
  // The services the simulation was made with: the registered ones, the rest from the game.
  const SimulationHooks& Wired() const { return wired_; }

 private:
  SimulationHooks wired_;
  ecs::World world_;
  std::unique_ptr<SimulationFrame> frame_;
};

// The template path of the baked spawn list.
inline constexpr const char* SpawnListPrefab = "Assets/Res/HotRes/PreLoadEntity/LoadPrefab/SpawnList";

// Bakes the spawn list once a run: each child is the template at the index its name starts with
// ("24 Spider"), else the one after the child before; indices nobody names stay empty
// templates. False, and nothing baked, when it is baked already.
bool BakeSpawnList(ecs::World& w, scene::Node& list, int engine_random);

}  // namespace kestrune::battle
