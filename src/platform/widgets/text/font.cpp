/*
 * Turns characters into measurements and into rectangles of atlas texture, through FreeType.
 * Measuring works in font units and leaves the pixel size alone; only rasterising sets it. On a
 * cache miss the engine asks the font for a bitmap, finds room on the last page, uploads it and
 * stores the result under character, pixel size and outline. Cached glyphs point into the pages,
 * so the two are dropped together.
 */
#include "platform/widgets/text/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cstring>
#include <string>

namespace kestrune::widgets {

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  int size = 0;

  void SetSize(int px) {
    // The width of 0 tells FreeType to use the height for both.
    if (px != size) FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    size = px;
  }
};

Font::Font(const std::filesystem::path& file, int face_index) : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library)) throw FontError("FreeType did not start");
  if (FT_New_Face(impl_->library, file.c_str(), face_index, &impl_->face)) {
    // The destructor does not run when the constructor throws, so the library is released here.
    FT_Done_FreeType(impl_->library);
    throw FontError("cannot open font " + file.string());
  }
  FT_Stroker_New(impl_->library, &impl_->stroker);
}

Font::~Font() {
  // The library goes last: closing it also frees the faces it still holds.
  FT_Stroker_Done(impl_->stroker);
  FT_Done_Face(impl_->face);
  FT_Done_FreeType(impl_->library);
}

std::unique_ptr<Font> Font::OpenDefault() {
  constexpr const char* kMissing =
      "no font for Chinese text: install Noto Sans CJK SC (apt-get install fonts-noto-cjk)";
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) throw FontError(kMissing);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Sans CJK SC:style=Regular"));
  // fontconfig needs both substitutions done on the pattern before it can match.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string file, family;
  int index = 0;
  if (match) {
    FcChar8* s = nullptr;
    // The string belongs to the match, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &s) == FcResultMatch) file = reinterpret_cast<char*>(s);
    if (FcPatternGetString(match, FC_FAMILY, 0, &s) == FcResultMatch) family = reinterpret_cast<char*>(s);
    // A collection file holds several faces; the index picks the matched one.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  // fontconfig always offers something; only the CJK family has the glyphs we need.
  if (file.empty() || family.find("CJK") == std::string::npos) throw FontError(kMissing);
  return std::make_unique<Font>(file, index);
}

bool Font::HasGlyph(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

float Font::Advance(char32_t c, float size) {
  auto it = advances_.find(c);
  if (it == advances_.end()) {
    float em = 0;
    // Unscaled loading gives the advance in font units, so one cached value serves all sizes: 500
    // units of a 1000-unit em is 0.5, or 14 at size 28. A failed load is cached as 0 and not tried
    // again.
    if (FT_Load_Char(impl_->face, c, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
      em = static_cast<float>(impl_->face->glyph->advance.x) / impl_->face->units_per_EM;
    it = advances_.emplace(c, em).first;
  }
  return it->second * size;
}

float Font::Ascender(float size) {
  return static_cast<float>(impl_->face->ascender) / impl_->face->units_per_EM * size;
}
float Font::Descender(float size) {
  // FreeType's descender is negative below the baseline; callers get a positive distance.
  return -static_cast<float>(impl_->face->descender) / impl_->face->units_per_EM * size;
}
float Font::LineHeight(float size) {
  return static_cast<float>(impl_->face->height) / impl_->face->units_per_EM * size;
}

Font::Bitmap Font::Render(char32_t c, int pixel_size, int outline) {
  Bitmap out;
  impl_->SetSize(pixel_size);
  if (FT_Load_Char(impl_->face, c, FT_LOAD_TARGET_LIGHT)) return out;
  FT_Glyph glyph;
  if (FT_Get_Glyph(impl_->face->glyph, &glyph)) return out;
  if (outline > 0) {
    // The stroker takes its radius in 1/64 pixel, so an outline of 3 is passed as 192.
    FT_Stroker_Set(impl_->stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    // Keeps only the outer border, which renders as a filled, fattened glyph; the plain glyph has
    // to be drawn over it.
    FT_Glyph_StrokeBorder(&glyph, impl_->stroker, 0, 1);
  }
  // On success this replaces the glyph with its bitmap and frees the old one; on failure the glyph
  // is untouched. Either way one glyph is left to free below.
  if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    out.width = static_cast<int>(bg->bitmap.width);
    out.height = static_cast<int>(bg->bitmap.rows);
    out.left = bg->left;
    out.top = bg->top;
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    // Rows are copied one by one because FreeType's pitch may be larger than the width.
    for (int y = 0; y < out.height; ++y)
      std::memcpy(out.pixels.data() + static_cast<size_t>(y) * out.width,
                  bg->bitmap.buffer + y * bg->bitmap.pitch, static_cast<size_t>(out.width));
  }
  FT_Done_Glyph(glyph);
  return out;
}

TextEngine::TextEngine(std::unique_ptr<Font> font, render::Textures* textures, float pixels_per_unit)
    : font_(std::move(font)), textures_(textures), pixels_per_unit_(pixels_per_unit) {}

TextEngine::~TextEngine() { DropPages(); }

void TextEngine::DropPages() {
  if (textures_)
    for (auto& p : pages_) textures_->Destroy(p.texture);
  pages_.clear();
  glyphs_.clear();
}

void TextEngine::SetPixelsPerUnit(float ppu) {
  // Past this check, references handed out by Get are no longer valid.
  if (ppu == pixels_per_unit_) return;
  DropPages();
  pixels_per_unit_ = ppu;
}

// Shelf packing: glyphs go left to right along a shelf as tall as its tallest glyph.
bool TextEngine::Place(int w, int h, int& page, int& x, int& y) {
  if (w > kPageSize || h > kPageSize) return false;
  // Only the last page is tried; room left on earlier ones is not revisited.
  if (!pages_.empty()) {
    Page& p = pages_.back();
    // With x at 1000, a glyph 30 wide would end at 1030, past 1024, so a new shelf starts below
    // the current one.
    if (p.x + w > kPageSize) {
      p.shelf_y += p.shelf_h;
      p.shelf_h = 0;
      p.x = 0;
    }
    if (p.shelf_y + h <= kPageSize) {
      page = static_cast<int>(pages_.size()) - 1;
      x = p.x;
      y = p.shelf_y;
      p.x += w;
      // The shelf may still grow, since nothing has been placed below it yet.
      p.shelf_h = std::max(p.shelf_h, h);
      return true;
    }
  }
  Page p;
  if (textures_) {
    // Starting from zeros keeps the gaps between glyphs transparent.
    std::vector<uint8_t> empty(static_cast<size_t>(kPageSize) * kPageSize, 0);
    p.texture = textures_->Create(kPageSize, kPageSize, empty.data(), true);
  }
  p.x = w;
  p.shelf_h = h;
  pages_.push_back(p);
  page = static_cast<int>(pages_.size()) - 1;
  x = 0;
  y = 0;
  return true;
}

const Glyph& TextEngine::Get(char32_t c, int pixel_size, int outline) {
  auto key = std::make_tuple(c, pixel_size, outline);
  // Map entries stay put when others are added, so a returned reference lives until the pages are
  // dropped.
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  Font::Bitmap bm = font_->Render(c, pixel_size, outline);
  int page = 0, x = 0, y = 0;
  // One pixel of gap keeps neighbours from bleeding in when sampled.
  if (bm.width > 0 && bm.height > 0 && Place(bm.width + 1, bm.height + 1, page, x, y)) {
    g.texture = pages_[page].texture;
    if (textures_) textures_->Update(g.texture, x, y, bm.width, bm.height, bm.pixels.data());
    float inv = 1.f / kPageSize;
    // Row y is the glyph's top, so v runs from the larger value at the bottom to the smaller at
    // the top.
    g.uv = {x * inv, (y + bm.height) * inv, (x + bm.width) * inv, y * inv};
    // A top of 20 with a height of 25 gives -5: the bitmap's bottom lies 5 pixels below the
    // baseline.
    g.offset = {bm.left, bm.top - bm.height};
    g.size = {bm.width, bm.height};
  }
  // Blank, failed and oversized glyphs are cached too, with size 0, so they are not rendered
  // again.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace kestrune::widgets
