/*
 * Derives the angle from the screen's shape, the tilt from the angle and each step's position from
 * both. RowOf is the inverse: the station's back edge, seen from one of these positions, gives
 * panel_top again.
 */
#include "services/camera/top_framing.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

namespace kestrune {

namespace {
constexpr float kWide = 16.f / 9.f;
// The canvas is 1080 units wide and at least 1920 high.
float CanvasHeight(glm::vec2 px) { return px.x > 0 ? std::max(1920.f, 1080.f * px.y / px.x) : 1920.f; }
float Aspect(glm::vec2 px) { return px.x > 0 ? px.y / px.x : kWide; }
}  // namespace

TopFraming TopFraming::For(glm::vec2 px, float panel_top) {
  TopFraming f;
  float tall = std::max(Aspect(px), kWide) / kWide;
  // At 1080x2400 tall is 1.25, so the angle grows from 90 to about 102.7 degrees and the pitch to
  // 66.3.
  float half = std::atan(std::tan(glm::radians(WideFov) / 2) * tall);
  f.fov_y = glm::degrees(2 * half);
  f.pitch = Pitch + f.fov_y / 2 - WideFov / 2;
  // The ray through the panel's top edge, measured below the horizon.
  float ndc = -1 + 2 * panel_top / CanvasHeight(px);
  float below = glm::radians(f.pitch) + std::atan(-ndc * std::tan(half));
  for (size_t i = 0; i < Heights.size(); ++i) {
    float h = Heights[i].y;
    // At 1080x1920 the ray points about 91 degrees down, past vertical, so step 0 sits at about z
    // -67, just ahead of the edge.
    f.positions[i] = {Heights[i].x, h, StationBack - h / std::tan(below)};
  }
  return f;
}

float TopFraming::RowOf(glm::vec3 camera, float z, glm::vec2 px) const {
  float below = std::atan2(camera.y, z - camera.z) - glm::radians(pitch);
  float ndc = -std::tan(below) / std::tan(glm::radians(fov_y) / 2);
  return (ndc + 1) / 2 * CanvasHeight(px);
}

}  // namespace kestrune
