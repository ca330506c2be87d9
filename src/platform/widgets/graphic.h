#pragma once
// Things drawn on the interface. A Graphic paints into the draw list and, when it is a tap
// target, takes taps over its rectangle: a plain or fully transparent image still blocks what
// lies under it. Images show a sprite (or a flat colour) simple, nine-sliced or filled as a bar
// or radially.
#include <string>
#include <string_view>

#include "platform/scene/node.h"
#include "platform/tween/targets.h"
#include "platform/widgets/geometry.h"
#include "platform/widgets/sprite.h"

namespace kestrune::widgets {

class Painter;
struct ScanItem;

class Graphic : public scene::Component, public tween::AlphaTarget, public tween::ColorTarget {
 public:
  glm::vec4 color{1};
  // Multiplies the colour; controls show their pressed and disabled states with it.
  glm::vec4 tint{1};
  bool tap_target = true;
  glm::vec4 Shown(float alpha) const {
    glm::vec4 c = color * tint;
    c.a *= alpha;
    return c;
  }

  virtual void Paint(Painter& painter, const ScanItem& item) = 0;

  float TweenAlpha() const override { return color.a; }
  void SetTweenAlpha(float alpha) override { color.a = alpha; }
  glm::vec4 TweenColor() const override { return color; }
  void SetTweenColor(const glm::vec4& c) override { color = c; }
  // Whether a tap at this canvas point lands on the graphic; the router has already checked
  // its rectangle and clipping.
  virtual bool Hit(glm::vec2 canvas_point, const ScanItem& item) const { return true; }
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial };
// How a simple image meets a box of another shape: stretched to it, covering it with the
// overflow cut off evenly on both sides, or whole inside it and centred.
enum class ImageFit { Stretch, Cover, Contain };

class Image : public Graphic, public tween::FillTarget {
 public:
  ImageType type = ImageType::Simple;
  ImageFit fit = ImageFit::Stretch;
  FillMethod fill_method = FillMethod::Horizontal;
  float fill_amount = 1;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
  // the top. Radial fills clockwise from the top.
  int fill_origin = 0;

  // An empty name shows a flat colour. A name that is not loaded logs an error naming it.
  void SetSprite(std::string_view name);
  void SetSprite(const Sprite& sprite, std::string name = {});
  const std::string& sprite_name() const { return sprite_name_; }
  bool has_sprite() const { return has_sprite_; }
  const Sprite& sprite() const { return sprite_; }

  void Paint(Painter& painter, const ScanItem& item) override;
  float TweenFill() const override { return fill_amount; }
  void SetTweenFill(float fill) override { fill_amount = fill; }

 private:
  std::string sprite_name_;
  Sprite sprite_;
  bool has_sprite_ = false;
};

}  // namespace kestrune::widgets
