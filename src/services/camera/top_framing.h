#pragma once
// Where the top view sits at each camera step. On screens taller than 9:16 the view widens its
// vertical angle so the width it shows stays the same, and tilts down by as much as its top
// edge rose, so it reaches no further up the approach than on 9:16 and the swarm fills the
// taller picture instead of empty space beyond it. It then slides along the approach until the
// station's back edge sits just above the bottom panel, so the station is never under the skill
// bar and everything above it is the approach.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kestrune {

struct TopFraming {
  static constexpr float Pitch = 60;         // degrees below the horizon on a 9:16 screen
  static constexpr float WideFov = 90;       // vertical angle on a 9:16 screen
  static constexpr float StationBack = -70;  // the back of the station's core, the station at z -18
  static constexpr float PanelTop = 380;     // canvas units from the bottom: skill bar, bars
  // Height and sideways offset by step: the view rises as the station and its escort grow.
  static constexpr std::array<glm::vec2, 7> Heights{
      {{0, 155}, {0, 160}, {0, 165}, {0, 200}, {0, 230}, {0, 260}, {0, 290}}};

  float fov_y = WideFov;
  float pitch = Pitch;
  std::array<glm::vec3, 7> positions{};

  // `panel_top`: where the battle's bottom panel ends, for modes without the skill bar.
  static TopFraming For(glm::vec2 screen_pixels, float panel_top = PanelTop);
  // Canvas units from the bottom at which a ground point on the axis shows.
  float RowOf(glm::vec3 camera, float z, glm::vec2 screen_pixels) const;
};

}  // namespace kestrune
