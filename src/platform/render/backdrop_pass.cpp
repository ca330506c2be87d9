/*
 * Paints the sky: a nebula looked up in a cube map of noise, with stars added on top as points.
 * The constructor computes the cube map and the star buffer once from the seed. Draw keeps the
 * finished sky in a framebuffer of its own and has DrawSky repaint it only when the size, the
 * look, or the camera's projection or rotation changes. Otherwise it just copies the kept picture
 * to the target, so a camera that moves without turning costs one blit.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/passes.h"

namespace kestrune::render {
namespace {

// Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), one triangle that covers the whole
// screen without a vertex buffer.
const char* kNebulaVertex = R"(
uniform mat4 u_sky_rays;
out vec3 v_ray;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 r = u_sky_rays * vec4(p, 1.0, 1.0);
  v_ray = r.xyz / r.w;
  gl_Position = vec4(p, 0.999, 1.0);
}
)";

// Squaring the two gas densities darkens thin gas more than thick: 0.5 counts as 0.25, 0.9 as
// 0.81. Alpha is written as 0, so that channel is left to the stars.
const char* kNebulaFragment = R"(
uniform samplerCube u_clouds;
uniform vec3 u_base;
uniform vec3 u_cloud_a;
uniform vec3 u_cloud_b;
uniform float u_nebula;
in vec3 v_ray;
out vec4 o_color;
void main() {
  vec3 c = texture(u_clouds, normalize(v_ray)).rgb;
  vec3 col = u_base + u_nebula * (u_cloud_a * c.r * c.r + u_cloud_b * c.g * c.g + vec3(0.35, 0.45, 0.7) * c.b * 0.25);
  o_color = vec4(col, 0.0);
}
)";

// The w of 0 leaves a star only a direction, untouched by any translation. Setting z to 0.999 of w
// puts its depth just inside the far plane after the divide.
const char* kStarVertex = R"(
layout(location = 0) in vec4 a_star;  // direction, size in pixels
layout(location = 1) in vec4 a_color;
uniform mat4 u_view_rot_proj;
uniform float u_bright;
out vec4 v_color;
void main() {
  vec4 p = u_view_rot_proj * vec4(a_star.xyz, 0.0);
  gl_Position = vec4(p.xy, p.w * 0.999, p.w);
  gl_PointSize = a_star.w;
  v_color = a_color * u_bright;
}
)";

// Brightness falls as (1 - d²)², so a point halfway to the rim has 0.75² = 0.5625 of the full
// light. The clamp makes the corners of the point's square 0, which adds nothing under the
// additive blend.
const char* kStarFragment = R"(
in vec4 v_color;
out vec4 o_color;
void main() {
  vec2 d = gl_PointCoord * 2.0 - 1.0;
  float f = clamp(1.0 - dot(d, d), 0.0, 1.0);
  f *= f;
  o_color = vec4(v_color.rgb * f, v_color.a * f);
}
)";

// A small deterministic generator so the sky is the same for a seed on every machine.
struct Rng {
  uint32_t s;
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  // Keeps the top 24 bits, which a float holds exactly, so the result reaches 0 but stays below 1.
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.f; }
};

// A fixed pseudo-random value from 0 to 1, both included, for one lattice corner. The casts to
// unsigned let negative coordinates wrap in a defined way.
float Lattice(int x, int y, int z, uint32_t seed) {
  uint32_t h = seed ^ static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               static_cast<uint32_t>(z) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<float>(h & 0xffffff) / 16777215.f;
}

// Blends the values of the eight corners around the point. Floor rather than truncation keeps
// cells even across zero: -0.3 lies in cell -1 at 0.7.
float Noise(glm::vec3 p, uint32_t seed) {
  glm::vec3 f = glm::floor(p), t = p - f;
  // Flattens the slope to zero at the cell borders, so that cells join without creases; 0.25
  // becomes 0.15625.
  t = t * t * (3.f - 2.f * t);
  int x = static_cast<int>(f.x), y = static_cast<int>(f.y), z = static_cast<int>(f.z);
  auto lerp = [](float a, float b, float k) { return a + (b - a) * k; };
  float c[2][2];
  for (int j = 0; j < 2; ++j)
    for (int k = 0; k < 2; ++k)
      c[j][k] = lerp(Lattice(x, y + j, z + k, seed), Lattice(x + 1, y + j, z + k, seed), t.x);
  return lerp(lerp(c[0][0], c[1][0], t.y), lerp(c[0][1], c[1][1], t.y), t.z);
}

// Adds ever finer noise at half the strength each time. The sum stays within 1 - 0.5^octaves, so
// three octaves reach 0.875 at most.
float Fbm(glm::vec3 p, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * Noise(p, seed + static_cast<uint32_t>(i) * 101u);
    // A factor slightly off 2 keeps the lattices of successive octaves from lining up.
    p *= 2.03f;
    amp *= 0.5f;
  }
  return sum;
}

// Follows OpenGL's face order (+X, -X, +Y, -Y, +Z, -Z) and its axes within each face. A changed
// sign would break the picture at the cube's edges. The result isn't normalised.
glm::vec3 CubeDirection(int face, float u, float v) {
  switch (face) {
    case 0:
      return {1, -v, -u};
    case 1:
      return {-1, -v, u};
    case 2:
      return {u, 1, v};
    case 3:
      return {u, -1, -v};
    case 4:
      return {u, -v, 1};
    default:
      return {-u, -v, -1};
  }
}

}  // namespace

BackdropPass::BackdropPass(uint32_t seed) {
  nebula_ = gl::Program(kNebulaVertex, kNebulaFragment, "nebula");
  stars_ = gl::Program(kStarVertex, kStarFragment, "stars");
  glGenVertexArrays(1, &empty_vao_);

  // Cloud densities in a cube map: two colours of drifting gas and a faint dust. The gas is
  // warped noise eased in and out (never cut off or clipped), so its edges fray into wisps
  // instead of ending on a rim.
  constexpr int kFace = 128;
  glGenTextures(1, &cube_);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube_);
  std::vector<uint8_t> texels(kFace * kFace * 4);
  auto ease = [](float lo, float hi, float x) {
    float t = std::clamp((x - lo) / (hi - lo), 0.f, 1.f);
    return t * t * (3 - 2 * t);
  };
  for (int face = 0; face < 6; ++face) {
    for (int y = 0; y < kFace; ++y)
      for (int x = 0; x < kFace; ++x) {
        // Samples texel centres, so u and v run from -0.996 to 0.996 over the 128 texels.
        float u = (static_cast<float>(x) + 0.5f) / kFace * 2 - 1,
              v = (static_cast<float>(y) + 0.5f) / kFace * 2 - 1;
        glm::vec3 d = glm::normalize(CubeDirection(face, u, v));
        // Noise is read at the 3D direction rather than at face coordinates, so neighbouring faces
        // meet without a seam. Each warp component lies between -0.5 and 0.375.
        glm::vec3 warp = glm::vec3(Fbm(d * 1.6f, seed + 7, 3), Fbm(d * 1.6f + 5.2f, seed + 13, 3),
                                   Fbm(d * 1.6f + 9.7f, seed + 17, 3)) -
                         0.5f;
        glm::vec3 q = d + warp * 1.4f;
        float wisps = Fbm(q * 6.f, seed + 41, 3);
        // A gas noise of 0.58 is halfway from 0.36 to 0.8 and eases to 0.5; with wisps at 0.4375
        // the density is 0.44375, stored as 113. The wisp factor can reach 1.325, hence the cap at
        // 1 below.
        float a = ease(0.36f, 0.8f, Fbm(q * 2.1f, seed, 6)) * (0.45f + wisps);
        float b = ease(0.38f, 0.82f, Fbm(q * 2.5f + 3.1f, seed + 31, 6)) * (0.45f + wisps);
        float dust = Fbm(d * 7.f, seed + 59, 4);
        uint8_t* t = &texels[static_cast<size_t>(y * kFace + x) * 4];
        t[0] = static_cast<uint8_t>(std::min(1.f, a) * 255);
        t[1] = static_cast<uint8_t>(std::min(1.f, b) * 255);
        t[2] = static_cast<uint8_t>(std::min(1.f, dust) * 255);
        t[3] = 255;
      }
    // GL copies the texels during the call, so one buffer serves all six faces in turn.
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0, GL_RGBA8, kFace, kFace, 0,
                 GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  }
  // Only level 0 is uploaded; the default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);

  // Stars: mostly faint and small, a few bright ones that bloom, tinted white, blue or gold.
  Rng rng{seed * 2654435761u + 1};
  std::vector<float> stars;
  constexpr int kStars = 2500;
  for (int i = 0; i < kStars; ++i) {
    glm::vec3 d;
    // Keeps only points inside the unit ball, since normalising points from the whole cube would
    // crowd stars towards its corners. Points too near the centre are dropped because they have no
    // reliable direction.
    do d = glm::vec3(rng.Unit(), rng.Unit(), rng.Unit()) * 2.f - 1.f;
    while (glm::dot(d, d) > 1 || glm::dot(d, d) < 1e-4f);
    d = glm::normalize(d);
    // About 1.5% of the stars, some 37 of 2500, pass 0.985 and become large and bright. Every Unit
    // call advances the shared sequence, so adding or removing one changes the stars that follow.
    float r = rng.Unit();
    float size = r > 0.985f ? 5.f + rng.Unit() * 2 : 1.5f + rng.Unit() * 2.f;
    float bright = r > 0.985f ? 1.f : 0.25f + rng.Unit() * 0.6f;
    float tint = rng.Unit();
    glm::vec3 c = tint < 0.6f    ? glm::vec3(0.9f, 0.95f, 1.f)
                  : tint < 0.85f ? glm::vec3(0.6f, 0.8f, 1.f)
                                 : glm::vec3(1.f, 0.85f, 0.6f);
    // Goes into alpha, which stays 0 for the small stars.
    float glow = r > 0.985f ? 0.9f : 0.f;
    stars.insert(stars.end(), {d.x, d.y, d.z, size, c.r * bright, c.g * bright, c.b * bright, glow});
  }
  star_count_ = kStars;
  glGenVertexArrays(1, &star_vao_);
  glGenBuffers(1, &star_vbo_);
  glBindVertexArray(star_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, star_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stars.size() * sizeof(float)), stars.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Each star is eight floats, 32 bytes: direction and size first, then colour and glow from byte
  // 16.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(16));
  glBindVertexArray(0);
}

BackdropPass::~BackdropPass() {
  FreeCache();
  glDeleteProgram(nebula_);
  glDeleteProgram(stars_);
  glDeleteTextures(1, &cube_);
  glDeleteVertexArrays(1, &star_vao_);
  glDeleteVertexArrays(1, &empty_vao_);
  glDeleteBuffers(1, &star_vbo_);
}

// Also resets the size, so Draw has to store the new one after this call, not before.
void BackdropPass::FreeCache() {
  if (cache_fbo_) glDeleteFramebuffers(1, &cache_fbo_);
  if (cache_color_) glDeleteRenderbuffers(1, &cache_color_);
  cache_fbo_ = cache_color_ = 0;
  cache_size_ = {0, 0};
}

void BackdropPass::Draw(const ViewState& v, GLuint target, glm::ivec2 size) {
  // Cutting the view down to its 3 x 3 part drops the camera's position.
  const glm::mat4 turn = v.frame->camera.projection * glm::mat4(glm::mat3(v.frame->camera.view));
  if (size != cache_size_) {
    FreeCache();
    cache_size_ = size;
    glGenRenderbuffers(1, &cache_color_);
    glBindRenderbuffer(GL_RENDERBUFFER, cache_color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glGenFramebuffers(1, &cache_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, cache_fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, cache_color_);
    // No working camera yields a zero matrix, so the test below is sure to fill the new, still
    // undefined buffer.
    cache_turn_ = glm::mat4(0);
  }
  if (turn != cache_turn_ || !(v.frame->backdrop == cache_look_)) {
    cache_turn_ = turn;
    cache_look_ = v.frame->backdrop;
    glBindFramebuffer(GL_FRAMEBUFFER, cache_fbo_);
    glViewport(0, 0, size.x, size.y);
    DrawSky(v);
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, cache_fbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  // Leaves the target bound for reading and drawing, with a viewport to match, whether or not the
  // sky was repainted.
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size.x, size.y);
}

// Paints into whatever framebuffer and viewport are bound; Draw sets both first.
void BackdropPass::DrawSky(const ViewState& v) {
  const Backdrop& b = v.frame->backdrop;
  glClearColor(b.base.r, b.base.g, b.base.b, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(nebula_);
  glUniformMatrix4fv(gl::Uniform(nebula_, "u_sky_rays"), 1, GL_FALSE, &v.sky_rays[0][0]);
  glUniform3fv(gl::Uniform(nebula_, "u_base"), 1, &b.base[0]);
  glUniform3fv(gl::Uniform(nebula_, "u_cloud_a"), 1, &b.cloud_a[0]);
  glUniform3fv(gl::Uniform(nebula_, "u_cloud_b"), 1, &b.cloud_b[0]);
  glUniform1f(gl::Uniform(nebula_, "u_nebula"), b.nebula);
  glUniform1i(gl::Uniform(nebula_, "u_clouds"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_CUBE_MAP, cube_);
  glBindVertexArray(empty_vao_);
  gl::DrawArrays(GL_TRIANGLES, 0, 3);

  if (b.stars > 0) {
    glEnable(GL_BLEND);
    // Plain addition makes the order of the stars irrelevant and keeps the nebula visible beneath
    // them.
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(stars_);
    glm::mat4 rot = v.frame->camera.projection * glm::mat4(glm::mat3(v.frame->camera.view));
    glUniformMatrix4fv(gl::Uniform(stars_, "u_view_rot_proj"), 1, GL_FALSE, &rot[0][0]);
    glUniform1f(gl::Uniform(stars_, "u_bright"), b.stars);
    glBindVertexArray(star_vao_);
    gl::DrawArrays(GL_POINTS, 0, star_count_);
  }
  glBindVertexArray(0);
  // Sets fixed values rather than restoring earlier ones: callers get blending off, and depth
  // test, depth writes and culling on.
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace kestrune::render
