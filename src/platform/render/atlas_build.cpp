#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "platform/render/atlas.h"
#include "platform/render/svg_path.h"
#include "platform/render/xml_reader.h"

namespace kestrune::render {
namespace {

constexpr int kPad = 2;  // one pixel of repeated edge and one clear, around each sprite
constexpr int kMaxSide = 4096;

struct Image {
  std::string name;
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
  int border[4] = {0, 0, 0, 0};  // left, bottom, right, top
  int x = 0, y = 0;              // place in the atlas
};

// Width and height from "12", "12px" or "12.5".
bool Length(const char* text, float& v) {
  char* end = nullptr;
  v = std::strtof(text, &end);
  return end != text && (std::string(end).empty() || std::string(end) == "px") && v > 0;
}

bool ReadSvg(const std::filesystem::path& file, Image& img, std::vector<ContentError>& errors) {
  Reader r(file, errors);
  pugi::xml_document doc;
  if (!r.Load(doc)) return false;
  pugi::xml_node svg = doc.document_element();
  if (std::string(svg.name()) != "svg") return r.Fail(svg, "expected an <svg> element");
  float size[2];
  if (svg.attribute("data-size")) {
    if (!r.Floats(svg, "data-size", size, 2, true)) return false;
  } else if (!Length(svg.attribute("width").value(), size[0]) ||
             !Length(svg.attribute("height").value(), size[1])) {
    return r.Fail(svg, "the <svg> needs width and height in pixels, or data-size=\"W H\"");
  }
  img.w = static_cast<int>(std::lround(size[0]));
  img.h = static_cast<int>(std::lround(size[1]));
  if (img.w < 1 || img.h < 1 || img.w > 2048 || img.h > 2048)
    return r.Fail(svg, "sprite size must be 1 to 2048 pixels");
  if (svg.attribute("data-slice")) {
    std::string v = svg.attribute("data-slice").value();
    float s[4];
    bool one = v.find_first_not_of("0123456789.") == std::string::npos;
    if (!r.Floats(svg, "data-slice", s, one ? 1 : 4, true)) return false;
    if (one) s[1] = s[2] = s[3] = s[0];
    // Given as top, right, bottom, left; kept as left, bottom, right, top.
    int t = static_cast<int>(s[0]), rt = static_cast<int>(s[1]), b = static_cast<int>(s[2]),
        l = static_cast<int>(s[3]);
    if (std::min({t, rt, b, l}) < 0 || l + rt > img.w || t + b > img.h)
      return r.Fail(svg, fmt::format("data-slice \"{}\" does not fit a {} x {} sprite", v, img.w, img.h));
    img.border[0] = l, img.border[1] = b, img.border[2] = rt, img.border[3] = t;
  }
  // Every path is checked, so one run names all the broken ones of a file.
  bool paths = true;
  std::vector<pugi::xml_node> open{svg};
  while (!open.empty()) {
    pugi::xml_node n = open.back();
    open.pop_back();
    if (std::string_view(n.name()) == "path") {
      std::string wrong = PathDataError(n.attribute("d").value());
      if (!wrong.empty()) paths = r.Fail(n, std::move(wrong));
    }
    for (pugi::xml_node child : n.children()) open.push_back(child);
  }
  if (!paths) return false;
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  SDL_Surface* raw = rw ? IMG_LoadSizedSVG_RW(rw, img.w, img.h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!raw) return r.Fail(1, std::string("cannot be drawn: ") + IMG_GetError());
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return r.Fail(1, std::string("cannot be converted: ") + SDL_GetError());
  img.w = s->w, img.h = s->h;
  img.rgba.resize(static_cast<size_t>(img.w) * static_cast<size_t>(img.h) * 4);
  SDL_LockSurface(s);
  for (int y = 0; y < img.h; ++y)
    std::memcpy(&img.rgba[static_cast<size_t>(y * img.w) * 4],
                static_cast<uint8_t*>(s->pixels) + y * s->pitch, static_cast<size_t>(img.w) * 4);
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return true;
}

// Shelf packing, tallest first; returns the atlas size or {0, 0} when it does not fit.
glm::ivec2 Pack(std::vector<Image>& images) {
  std::vector<Image*> order;
  long area = 0;
  int widest = 0;
  for (Image& i : images) {
    order.push_back(&i);
    area += static_cast<long>(i.w + 2 * kPad) * (i.h + 2 * kPad);
    widest = std::max(widest, i.w + 2 * kPad);
  }
  std::stable_sort(order.begin(), order.end(), [](Image* a, Image* b) { return a->h > b->h; });
  int width = 64;
  while (width < widest || static_cast<long>(width) * width < area) width *= 2;
  if (width > kMaxSide) return {0, 0};
  int x = 0, y = 0, shelf = 0;
  for (Image* i : order) {
    int w = i->w + 2 * kPad, h = i->h + 2 * kPad;
    if (x + w > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    i->x = x + kPad;
    i->y = y + kPad;
    x += w;
    shelf = std::max(shelf, h);
  }
  int height = y + shelf;  // GL ES 3 takes any height
  if (height > kMaxSide) return {0, 0};
  return {width, height};
}

bool WriteAtlas(const std::string& name, const std::vector<Image>& images, glm::ivec2 size,
                const std::filesystem::path& out, std::vector<ContentError>& errors) {
  std::vector<uint8_t> px(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4, 0);
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * static_cast<size_t>(size.x) + x) * 4]; };
  nlohmann::json index;
  index["width"] = size.x;
  index["height"] = size.y;
  for (const Image& i : images) {
    // The sprite and a one-pixel ring repeating its edge, so filtering never reads its neighbours.
    for (int y = -1; y <= i.h; ++y)
      for (int x = -1; x <= i.w; ++x) {
        int sx = std::clamp(x, 0, i.w - 1), sy = std::clamp(y, 0, i.h - 1);
        std::memcpy(at(i.x + x, i.y + y), &i.rgba[static_cast<size_t>(sy * i.w + sx) * 4], 4);
      }
    index["sprites"][i.name] = {{"x", i.x},
                                {"y", i.y},
                                {"w", i.w},
                                {"h", i.h},
                                {"border", {i.border[0], i.border[1], i.border[2], i.border[3]}}};
  }
  if (images.empty()) index["sprites"] = nlohmann::json::object();
  std::filesystem::create_directories(out);
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(px.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
  std::filesystem::path png = out / (name + ".png");
  bool ok = s && IMG_SavePNG(s, png.string().c_str()) == 0;
  if (s) SDL_FreeSurface(s);
  if (!ok) {
    errors.push_back({png, 0, std::string("cannot be written: ") + IMG_GetError()});
    return false;
  }
  std::ofstream(out / (name + ".json")) << index.dump(1) << "\n";
  return true;
}

}  // namespace

bool BuildAtlases(const std::filesystem::path& sprites, const std::filesystem::path& out,
                  std::vector<ContentError>& errors) {
  size_t before = errors.size();
  if (!std::filesystem::is_directory(sprites)) return true;  // no sprites yet
  std::vector<std::filesystem::path> folders;
  for (auto& e : std::filesystem::directory_iterator(sprites))
    if (e.is_directory()) folders.push_back(e.path());
  std::sort(folders.begin(), folders.end());
  for (auto& folder : folders) {
    std::vector<std::filesystem::path> files;
    for (auto& e : std::filesystem::directory_iterator(folder))
      if (e.path().extension() == ".svg") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<Image> images;
    for (auto& f : files) {
      Image img;
      img.name = f.stem().string();
      if (ReadSvg(f, img, errors)) images.push_back(std::move(img));
    }
    if (errors.size() != before) continue;
    glm::ivec2 size = Pack(images);
    if (size.x == 0) {
      errors.push_back(
          {folder, 0, fmt::format("the sprites do not fit in {0} x {0} pixels; split the atlas", kMaxSide)});
      continue;
    }
    WriteAtlas(folder.filename().string(), images, size, out, errors);
  }
  return errors.size() == before;
}

}  // namespace kestrune::render
