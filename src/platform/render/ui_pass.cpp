/*
 * Draws a UiDrawList into a framebuffer with blending and no depth test. Each Draw uploads the
 * whole list, plus one byte per vertex that tells the shader how to colour it. It then walks the
 * commands in order, gathers neighbours into batches and issues one call per batch. Order has to
 * be kept because later triangles blend over earlier ones.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/render/passes.h"

namespace kestrune::render {
namespace {

const char* kUiVertex = R"(
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_kind;
uniform vec2 u_scale;   // canvas units to clip space
uniform vec2 u_offset;
out vec2 v_uv;
out vec4 v_color;
flat out int v_kind;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_kind = int(a_kind);
  gl_Position = vec4(a_pos * u_scale + u_offset, 0.0, 1.0);
}
)";

// A draw call may hold pictures, glyphs and plain colour together: each corner says which it
// is, so that only a change of picture or clip starts a new call.
const char* kUiFragment = R"(
uniform sampler2D u_picture;
uniform sampler2D u_glyphs;
in vec2 v_uv;
in vec4 v_color;
flat in int v_kind;
out vec4 o_color;
void main() {
  if (v_kind == 2)
    o_color = v_color;
  else if (v_kind == 1)
    o_color = vec4(v_color.rgb, v_color.a * texture(u_glyphs, v_uv).r);
  else
    o_color = texture(u_picture, v_uv) * v_color;
}
)";

// The values reach the shader as a_kind, so they must agree with the numbers tested in
// kUiFragment.
enum Kind : uint8_t { kPicture = 0, kGlyphs = 1, kPlain = 2 };

Kind KindOf(const UiDrawCmd& c) {
  if (c.texture == 0) return kPlain;  // the white texel
  return c.shade == UiShade::Alpha ? kGlyphs : kPicture;
}

}  // namespace

UiPass::UiPass() {
  program_ = gl::Program(kUiVertex, kUiFragment, "interface");
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  vbo_.Upload(nullptr, 0);
  constexpr GLsizei s = sizeof(UiVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, s, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, s,
                        reinterpret_cast<void*>(offsetof(UiVertex, rgba)));
  // glVertexAttribPointer takes the array buffer bound at that moment, so kinds_ is uploaded after
  // the attributes that read vbo_ and before the one that reads it.
  kinds_.Upload(nullptr, 0);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, 1, nullptr);
  ibo_.Upload(nullptr, 0);
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteProgram(program_);
  glDeleteVertexArrays(1, &vao_);
}

void UiPass::Draw(const UiDrawList& list, const GlTextures& textures, glm::ivec2 size, float scale,
                  float offset_x, GLuint out, const glm::ivec4* limit) {
  if (list.commands.empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, out);
  glViewport(0, 0, size.x, size.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The alpha channel has a source factor of one so that coverage adds up: 0.5 over an empty
  // target leaves 0.5, where GL_SRC_ALPHA would leave 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glm::vec2 px(static_cast<float>(size.x), static_cast<float>(size.y));
  // A pixel is a canvas unit times scale, plus offset_x across, then mapped to -1..1. On a target
  // 1080 wide with scale 0.5 and offset_x 270, canvas x 0 lands at -0.5 and x 1080 at 0.5.
  glUniform2f(gl::Uniform(program_, "u_scale"), 2 * scale / px.x, 2 * scale / px.y);
  glUniform2f(gl::Uniform(program_, "u_offset"), 2 * offset_x / px.x - 1, -1);
  glUniform1i(gl::Uniform(program_, "u_picture"), 0);
  glUniform1i(gl::Uniform(program_, "u_glyphs"), 1);
  kind_of_.assign(list.vertices.size(), kPlain);
  // A vertex takes the kind of the last command that uses it, so commands of different kinds need
  // vertices of their own.
  for (const UiDrawCmd& c : list.commands)
    for (uint32_t k = c.first_index; k < c.first_index + c.index_count && k < list.indices.size(); ++k)
      if (list.indices[k] < kind_of_.size()) kind_of_[list.indices[k]] = KindOf(c);
  glBindVertexArray(vao_);
  vbo_.Upload(list.vertices.data(), list.vertices.size() * sizeof(UiVertex));
  kinds_.Upload(kind_of_.data(), kind_of_.size());
  ibo_.Upload(list.indices.data(), list.indices.size() * sizeof(uint32_t));

  // Neighbouring commands are drawn together while they need no other picture, glyphs or clip.
  size_t i = 0;
  while (i < list.commands.size()) {
    const UiDrawCmd& c = list.commands[i];
    TextureId picture = 0, glyphs = 0;
    // Tells whether n can share the batch and, if so, claims its texture slot. Picture 5, plain,
    // glyphs 7, picture 5 and picture 6 make two calls: the first four together, then picture 6.
    auto fits = [&](const UiDrawCmd& n) {
      const Kind kind = KindOf(n);
      TextureId& slot = kind == kPicture ? picture : glyphs;
      if (kind == kPlain || slot == 0 || slot == n.texture) {
        if (kind != kPlain) slot = n.texture;
        return true;
      }
      return false;
    };
    fits(c);
    uint32_t count = c.index_count;
    size_t j = i + 1;
    for (; j < list.commands.size(); ++j) {
      const UiDrawCmd& n = list.commands[j];
      // One call reads one contiguous run of indices. fits comes last, so only a command that
      // joins claims a slot.
      if (n.clipped != c.clipped || (c.clipped && n.clip != c.clip) ||
          n.first_index != c.first_index + count || !fits(n))
        break;
      count += n.index_count;
    }
    if (count > 0) {
      if (c.clipped || limit) {
        glEnable(GL_SCISSOR_TEST);
        // The box holds left, bottom, right and top edges in pixels rather than a size, so limit
        // and clip intersect by max and min.
        glm::ivec4 box = limit ? glm::ivec4(limit->x, limit->y, limit->x + limit->z, limit->y + limit->w)
                               : glm::ivec4(0, 0, size.x, size.y);
        if (c.clipped) {
          // Edges are rounded outwards to keep partly covered pixels: with offset_x 0 and scale
          // 0.5, x 101 and width 51 span 50.5 to 76, so the box runs from 50 to 76.
          box.x = std::max(box.x, static_cast<int>(std::floor(offset_x + c.clip.x * scale)));
          box.y = std::max(box.y, static_cast<int>(std::floor(c.clip.y * scale)));
          box.z = std::min(box.z, static_cast<int>(std::ceil(offset_x + (c.clip.x + c.clip.z) * scale)));
          box.w = std::min(box.w, static_cast<int>(std::ceil((c.clip.y + c.clip.w) * scale)));
        }
        // Boxes that do not overlap would give a negative size, which GL rejects; 0 draws nothing.
        glScissor(box.x, box.y, std::max(0, box.z - box.x), std::max(0, box.w - box.y));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, textures.Name(glyphs));
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, textures.Name(picture));
      gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       c.first_index * sizeof(uint32_t));
    }
    i = j;
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace kestrune::render
