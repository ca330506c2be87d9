#pragma once
// Places rich text in a box: wrapping (Chinese breaks between any two characters, except
// before closing punctuation; Latin breaks between words, and a word longer than the line
// breaks where it must; a paragraph that would end in a stub of a character or two has its
// lines evened out), alignment, line spacing, and shrinking the size until the text fits.
// Text never gains an ellipsis: with Overflow::Truncate the lines that do not fit are left
// out, with Overflow::Visible they run past the box.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/widgets/geometry.h"
#include "platform/widgets/text/rich_text.h"

namespace kestrune::widgets {

// Sizes are in the same units as the box (canvas units for labels).
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual float Advance(char32_t c, float size) = 0;
  virtual float Ascender(float size) = 0;
  virtual float Descender(float size) = 0;  // below the baseline, positive
  virtual float LineHeight(float size) = 0;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
enum class Overflow { Visible, Truncate };

struct TextStyle {
  float size = 32;
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Middle;
  float line_spacing = 1;  // times the font's line height
  bool wrap = true;
  Overflow overflow = Overflow::Visible;
  bool shrink_to_fit = false;
  float min_size = 20;
};

struct PlacedGlyph {
  char32_t c;
  glm::vec2 pen;  // on the baseline, box-local (bottom left of the box is 0, 0)
  float advance;
  int run;    // index into RichText::runs
  int index;  // the character's place in the text, tags not counted
};

struct TextLine {
  int first = 0, count = 0;  // into LaidText::glyphs
  float width = 0;
  float baseline = 0;
};

struct LinkBox {
  int link;
  Box box;  // box-local
};

struct LaidText {
  float size = 0;  // the size used, after shrinking
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  std::vector<LinkBox> links;
  glm::vec2 extent{0};  // widest line, height of all lines
  bool fits = true;
};

LaidText LayoutText(const RichText& text, const TextStyle& style, glm::vec2 box, GlyphMetrics& metrics);

// Characters that may break from their neighbours on either side.
bool IsCjk(char32_t c);

}  // namespace kestrune::widgets
