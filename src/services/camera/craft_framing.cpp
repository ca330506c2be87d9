/*
 * Turns the room wanted around the craft into a vertical angle.
 */
#include "services/camera/craft_framing.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace kestrune {

float CraftFraming::FovFor(glm::vec2 px, float distance) {
  float aspect = px.x > 0 ? px.y / px.x : 16.f / 9.f;
  // TallReach wins once the screen's height is under 1.5 times its width.
  float half = std::max(Reach * aspect, TallReach) / std::max(distance, 1.f);
  return glm::degrees(2 * std::atan(half));
}

}  // namespace kestrune
