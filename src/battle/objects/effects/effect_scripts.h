#pragma once

namespace kestrune::battle {

// Registers the scripts that effect and enemy templates carry (<burst-on-show/> and the rest).
void RegisterEffectScripts();

}  // namespace kestrune::battle
