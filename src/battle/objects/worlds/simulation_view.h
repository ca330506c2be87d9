#pragma once
// Draws the simulation's entities that have a look (enemies, their bullets, sparks, skill
// fields) into the 3D frame, one batch a mesh, so a swarm of one model stays one draw call.
// It sits on a node of the battle scene (<simulation-view/>) and draws whatever simulation
// world the battle runs; the node's own transform is ignored.
#include "platform/render/components/drawable.h"

namespace kestrune::battle {

class SimulationView : public render::Drawable {
 public:
  void Draw(render::Frame3D& frame, const glm::mat4& world) const override;
};

// Registers <simulation-view/> for scene templates.
void RegisterSimulationView();

}  // namespace kestrune::battle
