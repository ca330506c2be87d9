#include <cmath>

#include "platform/host/log.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/scan.h"

namespace kestrune::widgets {

SpriteBook& Sprites() {
  static SpriteBook book;
  return book;
}

void Image::SetSprite(std::string_view name) {
  sprite_name_ = std::string(name);
  if (name.empty()) {
    has_sprite_ = false;
    sprite_ = {};
    return;
  }
  if (const Sprite* s = Sprites().Find(name)) {
    sprite_ = *s;
    has_sprite_ = true;
  } else {
    log::Error("sprite '{}' is not loaded", name);
    has_sprite_ = false;
    sprite_ = {};
  }
}

void Image::SetSprite(const Sprite& sprite, std::string name) {
  sprite_ = sprite;
  sprite_name_ = std::move(name);
  has_sprite_ = true;
}

namespace {

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, glm::vec2 t) { return a + (b - a) * t; }

// Nine pieces: positions and uvs cut at the border, which shrinks evenly when the box is
// smaller than the two borders together.
void PaintSliced(Painter& p, const Box& box, const Sprite& s, float scale, uint32_t rgba) {
  glm::vec4 b = s.border * scale;
  glm::vec2 size = box.Size();
  float fx = std::min(1.f, b.x + b.z > 0 ? size.x / (b.x + b.z) : 1.f);
  float fy = std::min(1.f, b.y + b.w > 0 ? size.y / (b.y + b.w) : 1.f);
  float xs[4] = {box.min.x, box.min.x + b.x * fx, box.max.x - b.z * fx, box.max.x};
  float ys[4] = {box.min.y, box.min.y + b.y * fy, box.max.y - b.w * fy, box.max.y};
  glm::vec2 px = s.size;
  float us[4] = {s.uv.x, s.uv.x + (s.uv.z - s.uv.x) * (px.x > 0 ? s.border.x / px.x : 0),
                 s.uv.z - (s.uv.z - s.uv.x) * (px.x > 0 ? s.border.z / px.x : 0), s.uv.z};
  float vs[4] = {s.uv.y, s.uv.y + (s.uv.w - s.uv.y) * (px.y > 0 ? s.border.y / px.y : 0),
                 s.uv.w - (s.uv.w - s.uv.y) * (px.y > 0 ? s.border.w / px.y : 0), s.uv.w};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      p.Box({{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}}, {us[i], vs[j], us[i + 1], vs[j + 1]}, rgba, s.texture);
}

// The point of the box's edge in the direction of angle a (radians, clockwise from up), with
// the box taken as a square so that multiples of 45 degrees land on corners and midpoints.
glm::vec2 EdgeAt(float a) {
  glm::vec2 d(std::sin(a), std::cos(a));
  return glm::vec2(0.5f) + d / (2.f * std::max(std::abs(d.x), std::abs(d.y)));
}

void PaintRadial(Painter& p, const Box& box, const glm::vec4& uv, float amount, render::TextureId tex,
                 uint32_t rgba) {
  constexpr float kEighth = 3.14159265f / 4;
  float end = std::clamp(amount, 0.f, 1.f) * 8;
  auto at = [&](glm::vec2 t) { return Lerp(box.min, box.max, t); };
  auto uv_at = [&](glm::vec2 t) { return Lerp({uv.x, uv.y}, {uv.z, uv.w}, t); };
  for (int i = 0; i < 8 && i < end; ++i) {
    glm::vec2 t0 = EdgeAt(i * kEighth), t1 = EdgeAt(std::min<float>(i + 1, end) * kEighth);
    glm::vec2 c(0.5f);
    const glm::vec2 corners[4] = {at(c), at(t0), at(t1), at(t1)};
    const glm::vec2 uvs[4] = {uv_at(c), uv_at(t0), uv_at(t1), uv_at(t1)};
    p.Quad(corners, uvs, rgba, tex);
  }
}

// The box and uvs of a sprite of `size` pixels fitted to `box`.
void Fit(ImageFit fit, glm::vec2 size, Box& box, glm::vec4& uv) {
  glm::vec2 have = box.Size();
  if (fit == ImageFit::Stretch || size.x <= 0 || size.y <= 0 || have.x <= 0 || have.y <= 0) return;
  // The share of the box's width and height the sprite takes at the scale that fits it.
  float scale = fit == ImageFit::Cover ? std::max(have.x / size.x, have.y / size.y)
                                       : std::min(have.x / size.x, have.y / size.y);
  glm::vec2 share = size * scale / have;
  if (fit == ImageFit::Contain) {
    glm::vec2 margin = have * (1.f - share) * 0.5f;
    box = {box.min + margin, box.max - margin};
    return;
  }
  // Cover: keep the middle of the uvs.
  for (int axis = 0; axis < 2; ++axis) {
    float lo = uv[axis], hi = uv[axis + 2], cut = (hi - lo) * (1.f - 1.f / share[axis]) * 0.5f;
    uv[axis] = lo + cut;
    uv[axis + 2] = hi - cut;
  }
}

}  // namespace

void Image::Paint(Painter& p, const ScanItem& item) {
  uint32_t rgba = PackRgba(Shown(item.alpha));
  Box box = item.frame.CanvasBox();
  glm::vec4 uv = has_sprite_ ? sprite_.uv : glm::vec4(0, 1, 1, 0);
  render::TextureId tex = has_sprite_ ? sprite_.texture : 0;
  switch (type) {
    case ImageType::Simple:
      if (has_sprite_) Fit(fit, sprite_.size, box, uv);
      p.Box(box, uv, rgba, tex);
      break;
    case ImageType::Sliced:
      if (has_sprite_)
        PaintSliced(p, box, sprite_, std::abs(item.frame.to_canvas.scale.x), rgba);
      else
        p.Box(box, uv, rgba);
      break;
    case ImageType::Filled: {
      float f = std::clamp(fill_amount, 0.f, 1.f);
      if (fill_method == FillMethod::Radial) {
        PaintRadial(p, box, uv, f, tex, rgba);
        break;
      }
      int axis = fill_method == FillMethod::Horizontal ? 0 : 1;
      Box part = box;
      glm::vec4 puv = uv;
      float len = box.Size()[axis];
      float ulen = uv[axis + 2] - uv[axis];
      if (fill_origin == 0) {
        part.max[axis] = box.min[axis] + len * f;
        puv[axis + 2] = uv[axis] + ulen * f;
      } else {
        part.min[axis] = box.max[axis] - len * f;
        puv[axis] = uv[axis + 2] - ulen * f;
      }
      p.Box(part, puv, rgba, tex);
      break;
    }
  }
}

}  // namespace kestrune::widgets
