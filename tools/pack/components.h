#pragma once
// The component elements a template may use: the game registers a factory for each when it
// starts, and pack refuses any other name, so a typo fails here and not when the window opens.
// A test checks that this list and the game's registrations are the same.
#include <set>
#include <string>

namespace kestrune::pack {

inline const std::set<std::string>& ComponentElements() {
  static const std::set<std::string> names{"android-message",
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
                                           "effect-pause",
                                           "fade-out",
                                           "grid-layout",
                                           "guide-controller",
                                           "image",
                                           "input",
                                           "line",
                                           "model",
                                           "move-to",
                                           "move-up-down",
                                           "multiple-objects-make",
                                           "orbit",
                                           "particles",
                                           "rect",
                                           "recycling-grid",
                                           "ring-maker",
                                           "rock",
                                           "rotate-object",
                                           "rotate-test",
                                           "screen-mask",
                                           "scroll",
                                           "series-maker",
                                           "shader-float-curve",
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
                                           "weapon-site"};
  return names;
}

}  // namespace kestrune::pack
