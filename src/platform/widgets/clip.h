#pragma once
// Clips what lies under a node to the node's rectangle, in drawing and in taps (the viewport of
// a scroll view).
#include "platform/scene/node.h"

namespace kestrune::widgets {

class Clip : public scene::Component {};

}  // namespace kestrune::widgets
