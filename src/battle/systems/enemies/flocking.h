#pragma once
// Flocks of the relic mode: every enemy with the same BoidComp value steers towards the
// flagship while pushing apart from the members that share its grid cell, then turns its
// heading a little towards that wish and flies it in the horizontal plane.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "battle/bridge/components/spawning.h"
#include "platform/ecs/system.h"

namespace kestrune::battle::enemies {

uint32_t BoidCellKey(glm::vec3 position, float cell_radius);

// The separation vector of each member. Within a cell, members are paired in flock order and a
// pair pushes when its squared distance is below twice the earlier member's radius; a pair at
// one point pushes only the later member, by a jitter of the earlier one. Each member's sum is
// taken over its partners in flock order, so it does not depend on how the work is split. A
// member with more neighbours than it can weigh cheaply takes an even sample of them.
std::vector<glm::vec3> Separations(const std::vector<glm::vec3>& positions, const std::vector<float>& radii,
                                   float cell_radius);
// The same for several flocks at once: member i belongs to flock flocks[i], whose cells are
// cell_radii[flocks[i]] wide. Members push only members of their own flock, and each flock gets
// the pushes it would get alone.
std::vector<glm::vec3> Separations(const std::vector<glm::vec3>& positions, const std::vector<float>& radii,
                                   const std::vector<uint32_t>& flocks, const std::vector<float>& cell_radii);

class BoidEnemyMoveSystem1 : public ecs::System {
 public:
  BoidEnemyMoveSystem1() : System("BoidEnemyMoveSystem1") {}
  void OnCreate(ecs::World& w) override;
  void OnUpdate(ecs::World& w) override;
};

}  // namespace kestrune::battle::enemies
