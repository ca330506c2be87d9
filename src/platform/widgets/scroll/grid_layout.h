#pragma once
// Lays the shown children of a node out in a grid from the top left, row by row: fixed cell
// size and spacing inside a padding. With columns 0 as many columns fit as the width allows.
#include "platform/scene/node.h"
#include "platform/widgets/geometry.h"

namespace kestrune::widgets {

class GridLayout : public scene::Component {
 public:
  glm::vec2 cell_size{100};
  glm::vec2 spacing{0};
  glm::vec4 padding{0};  // left, right, top, bottom
  int columns = 0;

  int ColumnsFor(float width) const;
  // The content height the shown children need at this width.
  float HeightFor(float width) const;
  void Arrange(const Box& box);
};

}  // namespace kestrune::widgets
