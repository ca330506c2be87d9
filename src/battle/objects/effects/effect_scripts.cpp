#include "battle/objects/effects/effect_scripts.h"

#include "battle/objects/effects/burst_on_show.h"
#include "platform/scene/template.h"

namespace kestrune::battle {

void RegisterEffectScripts() {
  scene::RegisterComponent("burst-on-show", [](scene::Node& n, const scene::Attributes&) { n.GetOrAdd<BurstOnShow>(); });
}

}  // namespace kestrune::battle
