#pragma once
// One walk over the shown interface, shared by drawing and tap routing so that both agree on
// what is on top. Layers come out sorted by canvas sorting order (tree order within an order),
// and items within a layer in drawing order; the last item drawn is the top-most.
#include <span>
#include <vector>

#include "platform/scene/node.h"
#include "platform/widgets/geometry.h"

namespace kestrune::widgets {

class Graphic;

struct ScanItem {
  scene::Node* node = nullptr;
  Graphic* graphic = nullptr;
  Frame frame;
  float alpha = 1;
  bool clipped = false;
  Box clip;                 // canvas units
  bool blocks_taps = true;  // no canvas group above lets taps through
};

struct ScanLayer {
  int order = 0;
  std::vector<ScanItem> items;
};

std::vector<ScanLayer> ScanInterface(std::span<scene::Node* const> roots);

}  // namespace kestrune::widgets
