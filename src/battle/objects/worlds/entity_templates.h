#pragma once
// Reads the simulation's run-time templates from the template object: one entry a child, in
// child order, with its name, layer, local scale and tap-free trigger collider.
#include <vector>

#include "battle/bridge/templates.h"

namespace kestrune::scene {
class Node;
}

namespace kestrune::battle {

std::vector<TemplateObject> ReadEntityTemplates(scene::Node& root);

}  // namespace kestrune::battle
