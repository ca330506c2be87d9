#pragma once
// The base of every component that puts something into the 3D frame. The SceneDrawer walks the
// active nodes and hands each enabled drawable its node's world matrix, worked out once per
// node on the way down.
#include <glm/glm.hpp>

#include "platform/render/frame3d.h"
#include "platform/scene/node.h"

namespace kestrune::render {

class Drawable : public scene::Component {
 public:
  virtual void Draw(Frame3D& frame, const glm::mat4& world) const = 0;
};

}  // namespace kestrune::render
