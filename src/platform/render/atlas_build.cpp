#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Smooth gradients drawn at 8 bits a channel step by one level at a time, and the steps show
// as bands once the picture is scaled up. Each colour channel is evened out here: a pixel that
// lies within two levels of the mean of the (2r + 1)² square around it (or of a half, a quarter
// ... of it) takes that mean, which falls between the levels, rounded with a fixed noise so that
// the bands dissolve into a fine grain. Stars, specks and edges (pixels off the mean of their 5 × 5
// neighbours by more than three levels) count in no mean and stay as drawn.
void Deband(Image& img, int r) {
  const int w = img.w, h = img.h;
  const size_t stride = static_cast<size_t>(w) + 1;
  std::vector<double> sum(stride * (static_cast<size_t>(h) + 1)), count(sum.size());
  auto at = [stride](int x, int y) { return static_cast<size_t>(y) * stride + static_cast<size_t>(x); };
  auto value = [&](int x, int y, int c) { return img.rgba[(static_cast<size_t>(y) * w + x) * 4 + c]; };
  // Summed-area tables of what each pixel adds and of how many pixels add.
  auto tabulate = [&](auto&& add, auto&& counted) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        sum[at(x + 1, y + 1)] = add(x, y) + sum[at(x, y + 1)] + sum[at(x + 1, y)] - sum[at(x, y)];
        count[at(x + 1, y + 1)] = counted(x, y) + count[at(x, y + 1)] + count[at(x + 1, y)] - count[at(x, y)];
      }
  };
  auto mean = [&](int x, int y, int radius) {
    const int x0 = std::max(0, x - radius), x1 = std::min(w, x + radius + 1);
    const int y0 = std::max(0, y - radius), y1 = std::min(h, y + radius + 1);
    const double n = count[at(x1, y1)] - count[at(x0, y1)] - count[at(x1, y0)] + count[at(x0, y0)];
    const double v = sum[at(x1, y1)] - sum[at(x0, y1)] - sum[at(x1, y0)] + sum[at(x0, y0)];
    return n > 0 ? v / n : -1000.0;
  };
  std::vector<uint8_t> out = img.rgba, smooth(static_cast<size_t>(w) * h);
  for (int c = 0; c < 3; ++c) {
    tabulate([&](int x, int y) { return value(x, y, c); }, [](int, int) { return 1.0; });
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        smooth[static_cast<size_t>(y) * w + x] = std::abs(mean(x, y, 2) - value(x, y, c)) <= 3;
    tabulate([&](int x, int y) { return smooth[static_cast<size_t>(y) * w + x] ? value(x, y, c) : 0.0; },
             [&](int x, int y) { return smooth[static_cast<size_t>(y) * w + x] ? 1.0 : 0.0; });
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!smooth[static_cast<size_t>(y) * w + x]) continue;
        // The widest square whose mean lies near the pixel: narrower ones where the gradient
        // bends, at the peak of a glow or beside an edge.
        double m = -1000;
        for (int radius = r; radius >= 2 && std::abs(m - value(x, y, c)) > 2; radius /= 2)
          m = mean(x, y, radius);
        if (std::abs(m - value(x, y, c)) > 2) continue;
        // A hash of the place and channel: the same picture on every build.
        uint32_t n = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                     static_cast<uint32_t>(c + 1) * 83492791u;
        n = (n ^ (n >> 13)) * 0x5bd1e995u;
        n ^= n >> 15;
        const double noise = static_cast<double>(n & 0xffff) / 65536.0 - 0.5;
        out[(static_cast<size_t>(y) * w + x) * 4 + c] =
            static_cast<uint8_t>(std::clamp(std::lround(m + noise), 0L, 255L));
      }
  }
  img.rgba = std::move(out);
}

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
    // The rasteriser reads a bare number on a gradient in the shape's box as pixels: x2="1"
    // would spread the whole gradient over one pixel.
    if (std::string_view(n.name()) == "linearGradient" &&
        std::string_view(n.attribute("gradientUnits").value()) != "userSpaceOnUse")
      for (const char* a : {"x1", "y1", "x2", "y2"}) {
        std::string_view v = n.attribute(a).value();
        if (!v.empty() && v != "0" && v.back() != '%')
          paths =
              r.Fail(n, fmt::format("{}=\"{}\" on a gradient in the shape's box needs a percentage", a, v));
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
  if (svg.attribute("data-deband")) Deband(img, svg.attribute("data-deband").as_int(8));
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
