#pragma once
// The request and force-field handlers: target-lock, reticle and radar-search requests become
// bare entities that their systems answer in the same frame; the station's and ships' force
// fields are made and later changed in place, with the shield blast of a field whose owner
// turns it impregnable; the relic cards set the flagship's defence and pick-up radius.
#include <functional>

#include "battle/bridge/command_system.h"

namespace kestrune::battle {

// `flagship` gives the relic flagship's entity, or the null handle while there is none.
void RegisterRequestHandlers(CToECommandSystem& commands, std::function<ecs::Entity()> flagship);

}  // namespace kestrune::battle
