#pragma once
// What a widget offers to tweens. A widget that is a scene component and implements one of
// these can be faded, tinted, filled or typed; the tween dies with the widget's node.
#include <string_view>

#include <glm/glm.hpp>

namespace kestrune::tween {

struct AlphaTarget {
  virtual ~AlphaTarget() = default;
  virtual float TweenAlpha() const = 0;
  virtual void SetTweenAlpha(float alpha) = 0;
};

struct ColorTarget {
  virtual ~ColorTarget() = default;
  virtual glm::vec4 TweenColor() const = 0;
  virtual void SetTweenColor(const glm::vec4& color) = 0;
};

struct FillTarget {
  virtual ~FillTarget() = default;
  virtual float TweenFill() const = 0;
  virtual void SetTweenFill(float fill) = 0;
};

struct TextTarget {
  virtual ~TextTarget() = default;
  virtual void SetTweenText(std::string_view text) = 0;
  // The first `shown_bytes` of `text` while it types; a target that lays text out may place
  // the whole text and show only the start, so lines do not jump as the text grows.
  virtual void SetTweenTyped(std::string_view text, size_t shown_bytes) {
    SetTweenText(text.substr(0, shown_bytes));
  }
};

}  // namespace kestrune::tween
