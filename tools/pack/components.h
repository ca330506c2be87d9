#pragma once
// The component elements a template may use: the game registers a factory for each when it
// starts, and pack refuses any other name, so a typo fails here and not when the object is
// made. A new component adds its name here; a test checks that the game knows every one.
#include <set>
#include <string>

namespace kestrune::pack {

inline const std::set<std::string>& ComponentElements() {
  // clang-format off
  static const std::set<std::string> names{
      "beam-scroll",
      "boss-dead",
      "box-collider",
      "burst-on-show",
      "button",
      "camera",
      "camera-rig",
      "canvas",
      "canvas-group",
      "clip",
      "delay-maker",
      "fade-out",
      "grid-layout",
      "guide-controller",
      "image",
      "input",
      "line",
      "model",
      "move-to",
      "orbit",
      "particles",
      "rect",
      "recycling-grid",
      "ring-maker",
      "rock",
      "rotate-test",
      "screen-mask",
      "scroll",
      "series-maker",
      "shield",
      "simple-maker",
      "simulation-view",
      "slider",
      "sphere-collider",
      "text",
      "texture-animation",
      "toggle",
      "toggle-group",
      "trail",
      "virtual-camera",
      "weapon-site",
  };
  // clang-format on
  return names;
}

}  // namespace kestrune::pack
