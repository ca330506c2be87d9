#pragma once
// The order of one simulation frame. Initialization plays back what the presentation systems
// recorded last frame, runs spawning, movement, attacks and removals, and plays back its own
// buffer. Simulation steps the physics (filling the trigger buffers), runs the commands, the
// bullet and shared systems, updates the transforms, runs life times and locks, and plays back
// its buffer. Presentation turns records into events and checks victory; what it records lands
// at the start of the next frame. Playback happens while paused too.
#include <memory>

#include "battle/bridge/command_system.h"
#include "platform/ecs/command_buffer.h"
#include "platform/ecs/system.h"
#include "platform/physics/physics_world.h"

namespace kestrune::battle {

class SimulationFrame {
 public:
  SimulationFrame(ecs::World& world, CommandHelp& queue = CommandHelp::Instance());
  ~SimulationFrame();

  // Advances the world's clock by dt and runs the three groups.
  void Update(float dt);

  ecs::World& world() { return world_; }
  physics::PhysicsWorld& physics() { return physics_; }
  CToECommandSystem& commands() { return *commands_; }

  ecs::SystemGroup& Initialization() { return init_; }
  ecs::SystemGroup& Bullets() { return *bullets_; }
  ecs::SystemGroup& Common() { return *common_; }
  ecs::SystemGroup& LateSimulation() { return *late_; }
  ecs::SystemGroup& Presentation() { return presentation_; }

  // Where each group's systems record their structural changes.
  ecs::CommandBuffer& BeginInitialization() { return begin_init_; }
  ecs::CommandBuffer& EndInitialization() { return end_init_; }
  ecs::CommandBuffer& EndSimulation() { return end_sim_; }

 private:
  ecs::World& world_;
  physics::PhysicsWorld physics_;
  ecs::CommandBuffer begin_init_, end_init_, end_sim_;
  ecs::SystemGroup init_{"InitializationSystemGroup"};
  ecs::SystemGroup simulation_{"SimulationSystemGroup"};
  ecs::SystemGroup presentation_{"PresentationSystemGroup"};
  CToECommandSystem* commands_ = nullptr;
  ecs::SystemGroup* bullets_ = nullptr;
  ecs::SystemGroup* common_ = nullptr;
  ecs::SystemGroup* late_ = nullptr;
};

}  // namespace kestrune::battle
