#pragma once
// Textures over GL: RGBA or one-channel pixels, linear filtering, clamped at the edges.
// Texture 0 stands for a single white texel, so untextured interface quads need none.
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/ui_draw.h"

namespace kestrune::render {

class GlTextures final : public Textures {
 public:
  GlTextures();
  ~GlTextures() override;
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  TextureId Create(int width, int height, const uint8_t* pixels, bool one_channel) override;
  void Update(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) override;
  void Destroy(TextureId id) override;

  // The GL name to bind for an id; unknown ids give the white texel.
  GLuint Name(TextureId id) const;
  bool OneChannel(TextureId id) const;
  // Counts every made, updated or destroyed texture: a frame drawn from the same lists shows
  // something new when this has moved.
  uint64_t Changes() const { return changes_; }

 private:
  GLuint white_ = 0;
  uint64_t changes_ = 0;
  std::unordered_map<TextureId, bool> one_channel_;  // live textures
};

}  // namespace kestrune::render
