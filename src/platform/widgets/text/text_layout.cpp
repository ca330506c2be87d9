#include "platform/widgets/text/text_layout.h"

#include <algorithm>
#include <cmath>

namespace kestrune::widgets {

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

namespace {

// Never starts a line.
bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。、；：！？）》」』】〕〉”’…—,.;:!?)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}
// Never ends a line.
bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（《「『【〔〈“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Whether a line may break between a and b (b goes to the next line).
bool CanBreak(char32_t a, char32_t b) {
  if (IsClosing(b) || IsOpening(a)) return false;
  if (IsSpace(a)) return true;
  if (IsSpace(b)) return false;
  return IsCjk(a) || IsCjk(b);
}

}  // namespace

namespace {

struct Char {
  char32_t c;
  int run;
  float advance;
};

struct Span {
  size_t first, end;
};

// Greedy wrapping of chars[first, end), a paragraph with no hard breaks: the first
// `narrow_lines` lines at `narrow`, the rest at `wide`.
std::vector<Span> Wrap(const std::vector<Char>& chars, size_t first, size_t end, float wide, float narrow = 0,
                       size_t narrow_lines = 0) {
  std::vector<Span> spans;
  size_t line_start = first;
  float width = 0;
  size_t last_break = 0;  // a break opportunity before chars[last_break], 0 for none
  for (size_t i = first; i < end; ++i) {
    const Char& ch = chars[i];
    const float max_width = spans.size() < narrow_lines ? narrow : wide;
    if (i > line_start && CanBreak(chars[i - 1].c, ch.c)) last_break = i;
    if (width + ch.advance > max_width && i > line_start && !IsSpace(ch.c)) {
      // Back to the last break, or break the word right here.
      size_t cut = last_break > line_start ? last_break : i;
      spans.push_back({line_start, cut});
      while (cut < i && IsSpace(chars[cut].c)) ++cut;
      line_start = cut;
      last_break = 0;
      width = 0;
      for (size_t k = line_start; k < i; ++k) width += chars[k].advance;
    }
    width += ch.advance;
  }
  spans.push_back({line_start, end});
  return spans;
}

// A line of at most two characters, not counting the marks that cling to them.
bool IsStub(const std::vector<Char>& chars, const Span& line) {
  int shown = 0;
  for (size_t k = line.first; k < line.end; ++k)
    if (!IsSpace(chars[k].c) && !IsClosing(chars[k].c)) ++shown;
  return shown <= 2;
}

// Wraps a paragraph so that, when it takes more than one line, the last is not a stub. First
// the whole paragraph is tried at the narrowest width that keeps its number of lines, which
// evens the lines out; when the last is still a stub, the lines before it are narrowed just
// enough to hand it a few characters.
std::vector<Span> WrapBalanced(const std::vector<Char>& chars, size_t first, size_t end, float width) {
  std::vector<Span> spans = Wrap(chars, first, end, width);
  const size_t n = spans.size();
  if (n < 2 || !IsStub(chars, spans.back())) return spans;
  // The narrowest width that keeps n lines.
  float lo = width * (n - 1) / n, even = width;
  for (int step = 0; step < 14 && even - lo > 0.25f; ++step) {
    const float mid = (lo + even) * 0.5f;
    (Wrap(chars, first, end, mid).size() == n ? even : lo) = mid;
  }
  if (auto evened = Wrap(chars, first, end, even); evened.size() == n && !IsStub(chars, evened.back()))
    return evened;
  // The widest narrowing that works, from the full width down to half of it.
  for (int step = 1; step <= 32; ++step)
    if (auto t = Wrap(chars, first, end, width, width * (1 - step / 64.f), n - 1);
        t.size() == n && !IsStub(chars, t.back()))
      return t;
  return spans;
}

LaidText LayoutAt(const std::vector<Char>& chars, const TextStyle& style, float size, glm::vec2 box,
                  GlyphMetrics& m) {
  LaidText out;
  out.size = size;
  const float max_width = style.wrap ? box.x : 1e30f;
  // Split into lines of [first, end), paragraph by paragraph.
  std::vector<Span> spans;
  for (size_t first = 0;;) {
    size_t end = first;
    while (end < chars.size() && chars[end].c != U'\n') ++end;
    for (const Span& s : WrapBalanced(chars, first, end, max_width)) spans.push_back(s);
    if (end == chars.size()) break;
    first = end + 1;
  }

  float line_h = m.LineHeight(size) * style.line_spacing;
  float ascent = m.Ascender(size);
  float descent = m.Descender(size);
  float block_h = spans.empty() ? 0 : line_h * (spans.size() - 1) + ascent + descent;
  float top;
  switch (style.valign) {
    case VAlign::Top:
      top = box.y;
      break;
    case VAlign::Bottom:
      top = block_h;
      break;
    default:
      top = box.y * 0.5f + block_h * 0.5f;
      break;
  }
  for (size_t l = 0; l < spans.size(); ++l) {
    TextLine line;
    line.baseline = top - ascent - line_h * l;
    if (style.overflow == Overflow::Truncate && line.baseline - descent < -0.5f && l > 0) {
      out.fits = false;
      break;
    }
    size_t end = spans[l].end;
    while (end > spans[l].first && IsSpace(chars[end - 1].c)) --end;
    for (size_t k = spans[l].first; k < end; ++k) line.width += chars[k].advance;
    float x = 0;
    if (style.halign == HAlign::Center) x = (box.x - line.width) * 0.5f;
    if (style.halign == HAlign::Right) x = box.x - line.width;
    line.first = static_cast<int>(out.glyphs.size());
    for (size_t k = spans[l].first; k < end; ++k) {
      out.glyphs.push_back(
          {chars[k].c, {x, line.baseline}, chars[k].advance, chars[k].run, static_cast<int>(k)});
      x += chars[k].advance;
    }
    line.count = static_cast<int>(out.glyphs.size()) - line.first;
    out.extent.x = std::max(out.extent.x, line.width);
    out.lines.push_back(line);
  }
  out.extent.y = block_h;
  if (out.extent.x > box.x + 0.01f || block_h > box.y + 0.01f) out.fits = false;
  return out;
}

}  // namespace

LaidText LayoutText(const RichText& text, const TextStyle& style, glm::vec2 box, GlyphMetrics& metrics) {
  std::vector<Char> chars;
  for (size_t r = 0; r < text.runs.size(); ++r)
    for (char32_t c : text.runs[r].text) chars.push_back({c, static_cast<int>(r), 0});
  auto measure = [&](float size) {
    for (auto& c : chars) c.advance = c.c == U'\n' ? 0 : metrics.Advance(c.c, size);
    return LayoutAt(chars, style, size, box, metrics);
  };
  LaidText out = measure(style.size);
  if (style.shrink_to_fit && !out.fits && style.min_size < style.size) {
    // The largest whole size from min_size up that fits; min_size when none does.
    int lo = static_cast<int>(std::ceil(style.min_size)), hi = static_cast<int>(std::floor(style.size)) - 1;
    LaidText best = measure(static_cast<float>(lo));
    while (lo < hi) {
      int mid = (lo + hi + 1) / 2;
      LaidText t = measure(static_cast<float>(mid));
      if (t.fits) {
        lo = mid;
        best = std::move(t);
      } else {
        hi = mid - 1;
      }
    }
    if (best.size != static_cast<float>(lo)) best = measure(static_cast<float>(lo));
    out = std::move(best);
  }
  // Link boxes: one per link per line.
  for (auto& line : out.lines) {
    for (int k = line.first; k < line.first + line.count; ++k) {
      int link = text.runs[out.glyphs[k].run].link;
      if (link < 0) continue;
      const auto& g = out.glyphs[k];
      Box b{{g.pen.x, g.pen.y - metrics.Descender(out.size)},
            {g.pen.x + g.advance, g.pen.y + metrics.Ascender(out.size)}};
      if (!out.links.empty() && out.links.back().link == link && k > line.first &&
          text.runs[out.glyphs[k - 1].run].link == link) {
        out.links.back().box.max.x = b.max.x;
      } else {
        out.links.push_back({link, b});
      }
    }
  }
  return out;
}

}  // namespace kestrune::widgets
