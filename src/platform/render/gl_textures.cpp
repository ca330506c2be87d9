/*
 * Makes, updates and deletes GL textures, using the GL name itself as the id. The map of live ids
 * decides whether an id is known and remembers its format for later updates. Each change that goes
 * through moves the counter; refused calls leave it alone.
 */
#include "platform/render/gl_textures.h"

#include "platform/host/log.h"

namespace kestrune::render {
namespace {
GLuint Make(int width, int height, const uint8_t* pixels, bool one_channel) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // Rows arrive tightly packed. With GL's default alignment of 4, a one-channel image 5 pixels
  // wide would be read at 8 bytes a row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum format = one_channel ? GL_RED : GL_RGBA;
  glTexImage2D(GL_TEXTURE_2D, 0, one_channel ? GL_R8 : GL_RGBA8, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return name;
}
}  // namespace

GlTextures::GlTextures() {
  const uint8_t white[4] = {255, 255, 255, 255};
  white_ = Make(1, 1, white, false);
}

GlTextures::~GlTextures() {
  for (auto& [id, one] : one_channel_) glDeleteTextures(1, &id);
  // The white texel was never entered in the map, so the loop above does not cover it.
  glDeleteTextures(1, &white_);
}

TextureId GlTextures::Create(int width, int height, const uint8_t* pixels, bool one_channel) {
  if (width <= 0 || height <= 0) {
    log::Error("texture of {} x {} pixels cannot be made", width, height);
    return 0;
  }
  GLuint name = Make(width, height, pixels, one_channel);
  one_channel_[name] = one_channel;
  ++changes_;
  return name;
}

void GlTextures::Update(TextureId id, int x, int y, int width, int height, const uint8_t* pixels) {
  auto it = one_channel_.find(id);
  if (it == one_channel_.end()) {
    log::Error("texture {} is not there to update", id);
    return;
  }
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The pixel format has to agree with the one the texture was made with, hence the lookup.
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, it->second ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                  pixels);
  ++changes_;
}

void GlTextures::Destroy(TextureId id) {
  // Erasing first means 0, an unknown id or a second Destroy does nothing, and the white texel
  // cannot be deleted this way.
  if (!one_channel_.erase(id)) return;
  glDeleteTextures(1, &id);
  ++changes_;
}

GLuint GlTextures::Name(TextureId id) const { return one_channel_.count(id) ? id : white_; }

bool GlTextures::OneChannel(TextureId id) const {
  auto it = one_channel_.find(id);
  return it != one_channel_.end() && it->second;
}

}  // namespace kestrune::render
