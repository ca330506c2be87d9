#pragma once
// The game's typeface and its glyphs. Font opens a face with FreeType (fontconfig finds Noto
// Sans CJK SC); TextEngine adds the glyph cache, which rasterises glyphs on first use (and
// their outlines) and packs them into one-channel atlas pages made through render::Textures.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/ui_draw.h"
#include "platform/widgets/text/text_layout.h"

namespace kestrune::widgets {

struct FontError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Font : public GlyphMetrics {
 public:
  // Throws FontError when the file cannot be opened as a font.
  Font(const std::filesystem::path& file, int face_index = 0);
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Noto Sans CJK SC through fontconfig; throws FontError with a one-line message saying
  // what to install when it is not there.
  static std::unique_ptr<Font> OpenDefault();

  // False when the face draws c as its missing-glyph box.
  bool HasGlyph(char32_t c) const;
  float Advance(char32_t c, float size) override;
  float Ascender(float size) override;
  float Descender(float size) override;
  float LineHeight(float size) override;

  struct Bitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // pen to the bitmap's left edge, baseline to its top row
    std::vector<uint8_t> pixels;
  };
  // The glyph at a pixel size; with outline > 0 the stroke around it, that many pixels wide.
  Bitmap Render(char32_t c, int pixel_size, int outline);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<char32_t, float> advances_;  // in ems
};

struct Glyph {
  render::TextureId texture = 0;
  glm::vec4 uv{0};      // u left, v bottom, u right, v top
  glm::vec2 offset{0};  // pen to the bitmap's bottom left, pixels, y up
  glm::vec2 size{0};    // pixels
};

class TextEngine {
 public:
  // textures may be null: glyphs are then measured and packed but not uploaded.
  TextEngine(std::unique_ptr<Font> font, render::Textures* textures, float pixels_per_unit = 1);
  ~TextEngine();

  Font& font() { return *font_; }
  float pixels_per_unit() const { return pixels_per_unit_; }
  // Drops the cached glyphs (their textures too) and rasterises at the new density from now on.
  void SetPixelsPerUnit(float ppu);
  const Glyph& Get(char32_t c, int pixel_size, int outline);
  size_t CachedGlyphs() const { return glyphs_.size(); }
  size_t Pages() const { return pages_.size(); }

 private:
  struct Page {
    render::TextureId texture = 0;
    int shelf_y = 0, shelf_h = 0, x = 0;
  };
  static constexpr int kPageSize = 1024;
  bool Place(int w, int h, int& page, int& x, int& y);
  void DropPages();

  std::unique_ptr<Font> font_;
  render::Textures* textures_;
  float pixels_per_unit_;
  std::vector<Page> pages_;
  std::map<std::tuple<char32_t, int, int>, Glyph> glyphs_;
};

}  // namespace kestrune::widgets
