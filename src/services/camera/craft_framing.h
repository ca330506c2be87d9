#pragma once
// How wide the spacecraft view looks. It follows the craft from a fixed distance; its
// vertical angle is set for the screen's shape so that the craft's surroundings out to a
// sentry's range show on every side: a taller screen widens the angle instead of cutting
// off the sides.
#include <glm/vec2.hpp>

namespace kestrune {

struct CraftFraming {
  // A sentry fires from 100 units away; with its own span it needs this much room beside the craft.
  static constexpr float Reach = 115;
  // Above and below the craft the bars and the card shop cover part of the picture, so the
  // view shows more there.
  static constexpr float TallReach = 1.5f * Reach;

  // The vertical angle in degrees for a view `distance` from the craft.
  static float FovFor(glm::vec2 screen_pixels, float distance);
};

}  // namespace kestrune
