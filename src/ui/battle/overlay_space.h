#pragma once
// Where the battle overlays stand. Hit numbers, boss bars and drop icons sit on the window
// canvas over the point of the battlefield they belong to: the battle camera takes a world
// point to the screen, and the screen maps onto the canvas. The canvas also has a world size
// of its own, 10 units tall with its bottom left at the origin, for the display elements that
// hand a canvas place on as a 3D position (force gained, the store button).
#include <glm/glm.hpp>

#include "platform/scene/node.h"
#include "platform/widgets/geometry.h"

namespace kestrune::overlay {

inline constexpr float kCanvasWorldHeight = 10;

// The canvas's size in canvas units: 1080 wide, taller on tall screens.
glm::vec2 CanvasSize();
// The canvas point (canvas units, y up) over a battlefield point; none without a battle camera
// or behind it.
bool BattleToCanvas(const glm::vec3& world, glm::vec2& canvas);
// A node's pivot on the canvas, and the same as a canvas-world position.
glm::vec2 CanvasPoint(const scene::Node& node);
glm::vec3 CanvasWorldPosition(const scene::Node& node);
glm::vec2 CanvasFromWorld(const glm::vec3& canvasWorld);
glm::vec3 WorldFromCanvas(glm::vec2 canvas);
// The local position that puts a centre-anchored child of `parent` on a canvas point.
glm::vec3 OffsetFor(const scene::Node& parent, glm::vec2 canvas);
// Puts a centre-anchored overlay's pivot on a canvas point.
void PlaceAt(scene::Node& overlay, glm::vec2 canvas);

// Places many overlays in one go, working out each parent's frame once for the overlays under
// it that come in a row. For one pass in which the parents do not move.
class Placer {
 public:
  void PlaceAt(scene::Node& overlay, glm::vec2 canvas);

 private:
  const scene::Node* parent_ = nullptr;
  widgets::Frame frame_;
};

}  // namespace kestrune::overlay
