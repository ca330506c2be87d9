#pragma once
// The component elements a template may use: the game registers a factory for each when it
// starts, and pack refuses any other name, so a typo fails here and not when the window opens.
// A test checks that the game knows every name on this list.
#include <set>
#include <string>

namespace kestrune::pack {

inline const std::set<std::string>& ComponentElements() {
  static const std::set<std::string> names{
      "box-collider", "button",       "camera",         "camera-rig",     "canvas",      "canvas-group",
      "clip",         "grid-layout",  "guide-controller", "image",        "input",       "line",
      "model",        "particles",    "rect",           "recycling-grid", "rotate-test", "screen-mask",
      "scroll",       "shield",       "slider",         "sphere-collider", "text",       "texture-animation",
      "toggle",       "toggle-group", "trail",          "virtual-camera", "weapon-site"};
  return names;
}

}  // namespace kestrune::pack
