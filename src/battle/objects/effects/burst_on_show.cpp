/*
 * Turns the flag set on enabling into one burst: clears it, gathers the emitters below the node,
 * sizes them and makes them emit.
 */
#include "battle/objects/effects/burst_on_show.h"

#include "platform/render/components/effects.h"

namespace kestrune::battle {

void BurstOnShow::Update(float) {
  if (!pending_) return;
  pending_ = false;
  std::vector<render::ParticleEmitter*> emitters;
  node().GetInChildren(emitters);
  if (base_.size() != emitters.size()) {
    base_.clear();
    for (auto* e : emitters) base_.push_back(e->scale);
  }
  glm::mat4 world = node().WorldMatrix();
  float size = glm::length(glm::vec3(world[0]));
  for (size_t i = 0; i < emitters.size(); ++i) {
    // Scaling from the stored base keeps repeated shows from multiplying the size again.
    emitters[i]->scale = base_[i] * size;
    emitters[i]->Emit();
  }
}

}  // namespace kestrune::battle
