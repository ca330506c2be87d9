#pragma once
// An explosion that goes off once each time its object is shown: every particle emitter below
// it throws one burst, sized by the node's world scale, on the first frame after showing, so
// a scale set right after showing counts.
#include <vector>

#include "platform/scene/node.h"

namespace kestrune::battle {

class BurstOnShow : public scene::Component {
 protected:
  void OnEnable() override { pending_ = true; }
  void Update(float dt) override;

 private:
  bool pending_ = false;
  std::vector<float> base_;  // each emitter's own scale from the template
};

}  // namespace kestrune::battle
