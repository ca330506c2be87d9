#pragma once
// The battle simulation's world, for the few values the battle objects read or write on it
// directly on the main thread. Whoever runs the simulation hands it in.
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/particles.h"

namespace kestrune::ecs {
class World;
}
namespace kestrune::physics {
class PhysicsWorld;
}

namespace kestrune::battle {

ecs::World* SimulationWorld();
void UseSimulationWorld(ecs::World* world, const physics::PhysicsWorld* physics = nullptr);
// What a bullet would hit on the step from `from` to `to` in the simulation's last physics step;
// the other object is its entity.
std::optional<render::ParticleHit> SimulationParticleHit(glm::vec3 from, glm::vec3 to);
// Adds `amount` to the shield of every simulation force field that `ownerId` owns; their
// attack, defence and sigil stay.
void AddSimulationShield(uint64_t ownerId, float amount);

}  // namespace kestrune::battle
