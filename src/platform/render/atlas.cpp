/*
 * Turns a packed picture and its JSON index into one texture plus a table of named sprites, and
 * looks sprites up in that table. Load gathers everything in locals and touches the members only
 * once the new texture exists, so a failed call leaves an atlas that was already loaded as it was.
 * A successful reload replaces the table, so pointers and references from Find and Get don't
 * outlive it.
 */
#include "platform/render/atlas.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace kestrune::render {

bool Atlas::Load(const std::filesystem::path& folder, const std::string& name, Textures& textures,
                 std::string& error) {
  std::filesystem::path index = folder / (name + ".json"), image = folder / (name + ".png");
  nlohmann::json j;
  try {
    std::ifstream in(index);
    if (!in) {
      error = fmt::format("{}: cannot be read", index.string());
      return false;
    }
    j = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    error = fmt::format("{}: {}", index.string(), e.what());
    return false;
  }
  SDL_Surface* loaded = IMG_Load(image.string().c_str());
  if (!loaded) {
    error = fmt::format("{}: {}", image.string(), IMG_GetError());
    return false;
  }
  // Gives four bytes a pixel in the order R, G, B, A on any machine, which the row copy below
  // counts on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = fmt::format("{}: {}", image.string(), SDL_GetError());
    return false;
  }
  int w = rgba->w, h = rgba->h;
  std::map<std::string, Sprite> sprites;
  // A missing field, a wrong type or a bad rectangle throws, and one such sprite fails the whole
  // atlas.
  try {
    for (auto& [key, s] : j.at("sprites").items()) {
      Sprite sp;
      int x = s.at("x"), y = s.at("y"), sw = s.at("w"), sh = s.at("h");
      if (x < 0 || y < 0 || sw <= 0 || sh <= 0 || x + sw > w || y + sh > h)
        throw std::runtime_error(fmt::format("sprite \"{}\" lies outside the {} x {} image", key, w, h));
      // In a 100 x 50 image, a sprite at (10, 5) of 20 x 10 gets u 0.1 to 0.3, with v 0.3 at its
      // bottom edge and 0.1 at its top.
      sp.uv = {static_cast<float>(x) / w, static_cast<float>(y + sh) / h, static_cast<float>(x + sw) / w,
               static_cast<float>(y) / h};
      sp.size = {sw, sh};
      auto& b = s.at("border");
      sp.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(), b.at(3).get<float>()};
      sprites[key] = sp;
    }
  } catch (const std::exception& e) {
    SDL_FreeSurface(rgba);
    error = fmt::format("{}: {}", index.string(), e.what());
    return false;
  }
  // Rows may be padded in the surface; hand over tight rows.
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(w) * 4],
                static_cast<uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  TextureId tex = textures.Create(w, h, pixels.data(), false);
  if (!tex) {
    error = fmt::format("{}: the texture could not be made", image.string());
    return false;
  }
  if (texture_) textures.Destroy(texture_);
  texture_ = tex;
  name_ = name;
  // The sprites were read before the texture had an id, so they all receive it here.
  for (auto& [k, s] : sprites) s.texture = tex;
  sprites_ = std::move(sprites);
  return true;
}

const Sprite* Atlas::Find(const std::string& sprite) const {
  auto it = sprites_.find(sprite);
  return it == sprites_.end() ? nullptr : &it->second;
}

const Sprite& Atlas::Get(const std::string& sprite) const {
  if (const Sprite* s = Find(sprite)) return *s;
  throw std::out_of_range(fmt::format("no sprite \"{}\" in atlas \"{}\"", sprite, name_));
}

}  // namespace kestrune::render
