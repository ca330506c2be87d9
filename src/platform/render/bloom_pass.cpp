#include <string>

#include "platform/render/passes.h"

namespace kestrune::render {

const char* kFullscreenVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

namespace {

// Bright parts: colour weighted by the glow kept in alpha, averaged over the 8 x 8 pixels each
// glow pixel covers (16 filtered taps, each the mean of 2 x 2), so that a spark never flickers
// in and out of the glow as it moves.
const char* kBrightFragment = R"(
uniform sampler2D u_image;
uniform vec2 u_texel;
in vec2 v_uv;
out vec4 o_color;
void main() {
  vec3 sum = vec3(0.0);
  for (int i = 0; i < 16; ++i) {
    vec2 o = vec2(float(i & 3) * 2.0 - 3.0, float(i >> 2) * 2.0 - 3.0) * u_texel;
    vec4 c = texture(u_image, v_uv + o);
    sum += c.rgb * c.a;
  }
  o_color = vec4(sum * 0.0625, 1.0);
}
)";

const char* kBlurFragment = R"(
uniform sampler2D u_image;
uniform vec2 u_step;
in vec2 v_uv;
out vec4 o_color;
void main() {
  // Nine taps folded into five by linear filtering.
  vec3 c = texture(u_image, v_uv).rgb * 0.2270270;
  c += texture(u_image, v_uv + u_step * 1.3846154).rgb * 0.3162162;
  c += texture(u_image, v_uv - u_step * 1.3846154).rgb * 0.3162162;
  c += texture(u_image, v_uv + u_step * 3.2307692).rgb * 0.0702703;
  c += texture(u_image, v_uv - u_step * 3.2307692).rgb * 0.0702703;
  o_color = vec4(c, 1.0);
}
)";

// The world's image, filtered to the window's size if drawn smaller, with its glow added, in one
// pass on the rasteriser's threads. A framebuffer copy would wait for the world and be made on
// the game thread; a glow drawn only on the tiles where it shows would need them read in the
// vertex shader, which also runs on the game thread and so waits for the blur.
const char* kCompositeFragment = R"(
uniform sampler2D u_scene;
uniform sampler2D u_bloom;
uniform float u_strength;
in vec2 v_uv;
out vec4 o_color;
void main() {
#ifdef SAME_SIZE
  vec3 c = texelFetch(u_scene, ivec2(gl_FragCoord.xy), 0).rgb;
#else
  vec3 c = texture(u_scene, v_uv).rgb;
#endif
  c += texture(u_bloom, v_uv).rgb * u_strength;
  o_color = vec4(min(c, vec3(1.0)), 1.0);
}
)";

}  // namespace

BloomPass::BloomPass() {
  bright_ = gl::Program(kFullscreenVertex, kBrightFragment, "bloom bright");
  blur_ = gl::Program(kFullscreenVertex, kBlurFragment, "bloom blur");
  composite_ = gl::Program(kFullscreenVertex, kCompositeFragment, "bloom composite");
  // At the window's own size each pixel reads its own: no filtering.
  same_size_ =
      gl::Program(kFullscreenVertex, (std::string("#define SAME_SIZE\n") + kCompositeFragment).c_str(),
                  "bloom composite at the window's size");
  glGenVertexArrays(1, &vao_);
}

BloomPass::~BloomPass() {
  for (Target& t : scenes_) Free(t);
  Free(small_a_);
  Free(small_b_);
  glDeleteProgram(bright_);
  glDeleteProgram(blur_);
  glDeleteProgram(composite_);
  glDeleteProgram(same_size_);
  glDeleteVertexArrays(1, &vao_);
}

void BloomPass::Make(Target& t, glm::ivec2 size, bool depth) {
  Free(t);
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (depth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
}

void BloomPass::Free(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

namespace {
// The glow is blurred at an eighth of the world's size: wide and soft, and cheap enough that
// the blur costs little beside the composite.
constexpr int kGlowScale = 8;
glm::ivec2 GlowSize(glm::ivec2 size) { return glm::max(size / kGlowScale, glm::ivec2(1)); }
}  // namespace

void BloomPass::Begin(glm::ivec2 size) {
  if (size != size_) {
    size_ = size;
    glm::ivec2 small = GlowSize(size);
    for (Target& t : scenes_) Make(t, size, true);
    Make(small_a_, small, false);
    Make(small_b_, small, false);
  }
  scene_ ^= 1;
  glBindFramebuffer(GL_FRAMEBUFFER, scenes_[scene_].fbo);
  glViewport(0, 0, size.x, size.y);
}

void BloomPass::Finish(float strength, GLuint out, glm::ivec2 window) {
  glm::ivec2 small = GlowSize(size_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  glActiveTexture(GL_TEXTURE0);
  if (strength > 0) {
    glViewport(0, 0, small.x, small.y);
    glBindFramebuffer(GL_FRAMEBUFFER, small_a_.fbo);
    glUseProgram(bright_);
    glUniform1i(gl::Uniform(bright_, "u_image"), 0);
    glUniform2f(gl::Uniform(bright_, "u_texel"), 1.f / static_cast<float>(size_.x),
                1.f / static_cast<float>(size_.y));
    glBindTexture(GL_TEXTURE_2D, scenes_[scene_].color);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);

    glUseProgram(blur_);
    glUniform1i(gl::Uniform(blur_, "u_image"), 0);
    GLint step = gl::Uniform(blur_, "u_step");
    // One blur each way, a little wider than a texel apart: as wide a halo as two rounds at
    // twice the size would give.
    constexpr float kSpread = 1.1f;
    glBindFramebuffer(GL_FRAMEBUFFER, small_b_.fbo);
    glUniform2f(step, kSpread / static_cast<float>(small.x), 0);
    glBindTexture(GL_TEXTURE_2D, small_a_.color);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    glBindFramebuffer(GL_FRAMEBUFFER, small_a_.fbo);
    glUniform2f(step, 0, kSpread / static_cast<float>(small.y));
    glBindTexture(GL_TEXTURE_2D, small_b_.color);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, out);
  glViewport(0, 0, window.x, window.y);
  const GLuint program = size_ == window ? same_size_ : composite_;
  glUseProgram(program);
  glUniform1i(gl::Uniform(program, "u_scene"), 0);
  glUniform1i(gl::Uniform(program, "u_bloom"), 1);
  glUniform1f(gl::Uniform(program, "u_strength"), strength > 0 ? strength : 0.f);
  glBindTexture(GL_TEXTURE_2D, scenes_[scene_].color);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, small_a_.color);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(0);
}

}  // namespace kestrune::render
