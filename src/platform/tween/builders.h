#pragma once
// The tweens the game uses. Each starts from the target's value at the moment its delay has
// passed and returns the Tween to chain settings on.
#include <functional>
#include <string>
#include <vector>

#include "platform/tween/targets.h"
#include "platform/tween/tween.h"

namespace kestrune::tween {

// A plain value from `from` to `to`, handed to `set` each frame.
Tween& Value(float from, float to, float duration, std::function<void(float)> set);

Tween& Fade(AlphaTarget& target, float to, float duration);
Tween& Tint(ColorTarget& target, const glm::vec4& to, float duration);
Tween& Fill(FillTarget& target, float to, float duration);
// Shows `text` one character (code point) after another.
Tween& Type(TextTarget& target, std::string text, float duration);

// Local position, scale and rotation of a node.
Tween& Move(scene::Node& node, const glm::vec3& to, float duration);
Tween& ScaleTo(scene::Node& node, const glm::vec3& to, float duration);
Tween& Rotate(scene::Node& node, const glm::quat& to, float duration);
// Shakes the local position around where it is, fading out, and puts it back at the end.
// `vibrato` is changes of direction per second; the same seed gives the same shake.
Tween& Shake(scene::Node& node, float duration, const glm::vec3& strength, float vibrato = 10,
             unsigned seed = 1);
// Along points (local positions) at an even speed, from where the node is; smooth goes
// through them on a curve.
Tween& Path(scene::Node& node, std::vector<glm::vec3> points, float duration, bool smooth = false);

}  // namespace kestrune::tween
