/*
 * Wires three system groups to one world and its command buffers, then runs them in a fixed order.
 * Systems added to the simulation group follow their order here, so physics steps before the
 * commands and the late group sees updated transforms. Update sets the clock first because the
 * physics step reads its delta.
 */
#include "battle/bridge/simulation_frame.h"

#include "platform/ecs/transform.h"

namespace kestrune::battle {

SimulationFrame::SimulationFrame(ecs::World& world, CommandHelp& queue) : world_(world) {
  init_.PlaybackAtStart(&begin_init_);
  init_.PlaybackAtEnd(&end_init_);
  simulation_.PlaybackAtEnd(&end_sim_);
  simulation_.Add<ecs::FunctionSystem>(world_, "PhysicsStep",
                                       [this](ecs::World& w) { physics_.Step(w, w.time.delta); });
  commands_ =
      &simulation_.Add<ecs::SystemGroup>(world_, "CToESystemGroup").Add<CToECommandSystem>(world_, queue);
  bullets_ = &simulation_.Add<ecs::SystemGroup>(world_, "BulletSystemGroup");
  common_ = &simulation_.Add<ecs::SystemGroup>(world_, "CommonSystemGroup");
  simulation_.Add<ecs::FunctionSystem>(world_, "TransformSystem",
                                       [](ecs::World& w) { ecs::UpdateTransforms(w); });
  late_ = &simulation_.Add<ecs::SystemGroup>(world_, "LateSimulationSystemGroup");
}

// Groups go down in the reverse of their update order, while the world reference must still be
// valid.
SimulationFrame::~SimulationFrame() {
  presentation_.OnDestroy(world_);
  simulation_.OnDestroy(world_);
  init_.OnDestroy(world_);
}

void SimulationFrame::Update(float dt) {
  world_.time.delta = dt;
  world_.time.elapsed += dt;
  init_.OnUpdate(world_);
  simulation_.OnUpdate(world_);
  presentation_.OnUpdate(world_);
}

}  // namespace kestrune::battle
