#pragma once
// The battle simulation's world, for the few values the battle objects read or write on it
// directly on the main thread. Whoever runs the simulation hands it in.
#include <cstdint>

namespace kestrune::ecs {
class World;
}

namespace kestrune::battle {

ecs::World* SimulationWorld();
void UseSimulationWorld(ecs::World* world);
// Adds `amount` to the shield of every simulation force field that `ownerId` owns; their
// attack, defence and sigil stay.
void AddSimulationShield(uint64_t ownerId, float amount);

}  // namespace kestrune::battle
