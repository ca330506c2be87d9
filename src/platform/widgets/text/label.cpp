/*
 * Parses text when it is set, lays it out when it is first needed and paints it from the cached
 * layout. Setting text marks the layout stale; Layout rebuilds it when the text, box or style has
 * changed, and hit testing reads whatever Layout left behind. Painting draws outlines, then
 * glyphs, then underlines.
 */
#include "platform/widgets/text/label.h"

#include <cmath>

#include "platform/widgets/painter.h"
#include "platform/widgets/rect.h"
#include "platform/widgets/scan.h"
#include "platform/widgets/text/font.h"

namespace kestrune::widgets {

namespace {
// A style field that affects layout has to be compared here, or Layout keeps serving the old
// result after it changes.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
  return a.size == b.size && a.halign == b.halign && a.valign == b.valign &&
         a.line_spacing == b.line_spacing && a.wrap == b.wrap && a.overflow == b.overflow &&
         a.shrink_to_fit == b.shrink_to_fit && a.min_size == b.min_size;
}
}  // namespace

void Label::SetText(std::string_view text) {
  typing_ = false;
  // The same text set again keeps its layout, though any typing in progress has already been
  // ended.
  if (text == text_ && parsed_rich_ == rich && !parsed_.runs.empty()) return;
  text_ = std::string(text);
  parsed_ = rich ? ParseRichText(text_) : PlainText(text_);
  parsed_rich_ = rich;
  laid_valid_ = false;
}

void Label::SetTweenTyped(std::string_view text, size_t shown_bytes) {
  SetText(text);
  typing_ = shown_bytes < text.size();
  if (!typing_) return;
  // Parsing the prefix leaves tags out of the count: 5 bytes of "<u>abc</u>" are "<u>ab", which is
  // 2 characters.
  typed_ = std::string(text.substr(0, shown_bytes));
  typed_chars_ = 0;
  for (auto& run : (rich ? ParseRichText(typed_) : PlainText(typed_)).runs) typed_chars_ += run.text.size();
}

const LaidText& Label::Layout(GlyphMetrics& metrics, glm::vec2 box) {
  // The rich flag is a public field, so a change to it is only noticed here. The copy keeps the
  // argument apart from the member being assigned.
  if (parsed_rich_ != rich) SetText(std::string(text_));
  if (!laid_valid_ || box != laid_box_ || !SameStyle(style, laid_style_)) {
    laid_ = LayoutText(parsed_, style, box, metrics);
    laid_valid_ = true;
    laid_box_ = box;
    laid_style_ = style;
  }
  return laid_;
}

std::string Label::LinkAt(glm::vec2 canvas_point) const {
  // Stale link boxes must not be used: their indices refer to the links of the previous text.
  if (!laid_valid_) return {};
  Frame f = FrameOf(node());
  // Layout coordinates start at the box's minimum corner, not at the node's origin.
  glm::vec2 local = f.to_canvas.Unapply(canvas_point) - f.box.min;
  for (auto& l : laid_.links)
    if (l.box.Contains(local)) return parsed_.links[l.link];
  return {};
}

void Label::OnRelease(const PointerEvent& e, bool inside) {
  if (!inside) return;
  if (auto id = LinkAt(e.position); !id.empty()) on_link.Emit(id);
}

void Label::Paint(Painter& p, const ScanItem& item) {
  TextEngine* engine = p.text();
  if (!engine || text().empty()) return;
  const LaidText& laid = Layout(engine->font(), item.frame.box.Size());
  const Xform& x = item.frame.to_canvas;
  glm::vec2 origin = item.frame.box.min;
  // Glyphs are rasterised near the pixel size they show at. The scale is taken in quarter
  // octaves, so text that grows in a tween reuses a handful of sizes instead of filling the
  // cache with one size a frame.
  float scale = std::abs(x.scale.y);
  // A scale of 1.1 becomes 2^0.25, about 1.19. Zero is left out because it has no logarithm.
  if (scale > 0) scale = std::exp2(std::round(std::log2(scale) * 4) / 4);
  float units_to_px = engine->pixels_per_unit() * scale;
  int px = std::max(1, static_cast<int>(std::lround(laid.size * units_to_px)));
  // Dividing by the rounded size keeps glyphs at their laid-out size; rounding changes only how
  // finely they are rasterised.
  float px_to_units = laid.size / px;  // glyph pixels to local units
  glm::vec4 base = Shown(item.alpha);
  auto draw_glyphs = [&](int outline_px, const glm::vec4* fixed) {
    for (auto& g : laid.glyphs) {
      if (g.c == U' ' || g.c == U'\u3000') continue;
      // The index counts characters of the whole parsed text, so typed text appears in its final
      // place without rewrapping.
      if (typing_ && static_cast<size_t>(g.index) >= typed_chars_) continue;
      const Glyph& gl = engine->Get(g.c, px, outline_px);
      if (gl.size.x <= 0) continue;
      glm::vec4 c = fixed ? *fixed : base;
      if (!fixed)
        if (auto& rc = parsed_.runs[g.run].color) c = glm::vec4(glm::vec3(*rc), rc->a * base.a);
      glm::vec2 lo = origin + g.pen + gl.offset * px_to_units;
      Box b{x.Apply(lo), x.Apply(lo + gl.size * px_to_units)};
      p.Box(b, gl.uv, PackRgba(c), gl.texture, render::UiShade::Alpha);
    }
  };
  // Outlines of the whole text come first, so none covers the face of a neighbouring glyph.
  if (outline > 0) {
    glm::vec4 oc = outline_color;
    oc.a *= item.alpha;
    // The width goes from local units to glyph pixels, at least 1, so a thin outline does not
    // vanish on small text.
    draw_glyphs(std::max(1, static_cast<int>(std::lround(outline / px_to_units))), &oc);
  }
  draw_glyphs(0, nullptr);
  // Underlines, one bar per run per line.
  float thick = std::max(2.f, laid.size / 14.f);
  for (auto& line : laid.lines) {
    // Each pass takes the stretch of glyphs from one run and then jumps to its end.
    for (int k = line.first; k < line.first + line.count;) {
      const auto& run = parsed_.runs[laid.glyphs[k].run];
      int end = k;
      while (end < line.first + line.count && laid.glyphs[end].run == laid.glyphs[k].run) ++end;
      if (run.underline) {
        glm::vec4 c = run.color ? glm::vec4(glm::vec3(*run.color), run.color->a * base.a) : base;
        float y = line.baseline - laid.size * 0.12f;
        glm::vec2 lo = origin + glm::vec2(laid.glyphs[k].pen.x, y - thick);
        glm::vec2 hi = origin + glm::vec2(laid.glyphs[end - 1].pen.x + laid.glyphs[end - 1].advance, y);
        p.Box({x.Apply(lo), x.Apply(hi)}, {0, 1, 1, 0}, PackRgba(c));
      }
      k = end;
    }
  }
}

}  // namespace kestrune::widgets
