/*
 * Draws a frame's beams, trails and particles as glowing shapes over the world. Draw turns beams
 * and trails into eye-facing strips in verts_ and draws them in one call, then draws the particles
 * as instances of one quad. The shaders write colour already multiplied by its opacity, with a
 * glow amount in alpha that the bloom pass uses as a weight. The constructor records the vertex
 * layouts once, so Draw only refills the buffers.
 */
#include <cstddef>

#include "platform/render/passes.h"

namespace kestrune::render {
namespace {

const char* kRibbonVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_uvp;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
out vec3 v_uvp;
out vec4 v_color;
void main() {
  v_uvp = a_uvp;
  v_color = a_color;
  gl_Position = u_view_proj * vec4(a_pos, 1.0);
}
)";

// Across the strip y runs from -1 to 1: core is 1.3 in the middle and almost 0 at the edges. The z
// of v_uvp mixes in bands between 0.3 and 1, one per unit of x; beams pass 1 and trails 0, so one
// shader serves both.
const char* kRibbonFragment = R"(
in vec3 v_uvp;
in vec4 v_color;
out vec4 o_color;
void main() {
  float y = v_uvp.y;
  float core = exp(-y * y * 9.0) + 0.3 * max(0.0, 1.0 - y * y);
  float bands = mix(1.0, 0.65 + 0.35 * sin(v_uvp.x * 6.2831853), v_uvp.z);
  vec3 c = v_color.rgb * v_color.a * core * bands;
  // A white-hot middle where the colour is strong.
  c += vec3(exp(-y * y * 30.0)) * v_color.a * 0.5;
  float m = max(c.r, max(c.g, c.b));
  o_color = vec4(min(c, vec3(1.0)), clamp(m * 0.6, 0.0, 1.0));
}
)";

// The corners are spread in view space, so the quad faces the camera. Size 0.2 with a stretch of
// length 1 across the view reaches 0.7 each way along the stretch and 0.2 to each side. A stretch
// straight towards the eye has no direction to normalise and leaves a square.
const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;
layout(location = 1) in vec4 i_pos_size;
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec4 i_stretch;
uniform mat4 u_view;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 c = u_view * vec4(i_pos_size.xyz, 1.0);
  float size = i_pos_size.w;
  vec3 s = mat3(u_view) * i_stretch.xyz;
  vec2 axis = vec2(1.0, 0.0);
  float len = size;
  if (dot(s.xy, s.xy) > 1e-8) {
    axis = normalize(s.xy);
    len = size + length(s.xy) * 0.5;
  }
  vec2 perp = vec2(-axis.y, axis.x);
  c.xy += axis * a_corner.x * len + perp * a_corner.y * size;
  v_uv = a_corner;
  v_color = i_color;
  gl_Position = u_proj * c;
}
)";

// Fades as (1 - d) squared, d being the squared distance from the centre: 0.5625 halfway out, 0 at
// the rim.
const char* kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  float d = dot(v_uv, v_uv);
  if (d >= 1.0) discard;
  float f = (1.0 - d) * (1.0 - d);
  vec3 c = v_color.rgb * v_color.a * f;
  float m = max(c.r, max(c.g, c.b));
  o_color = vec4(min(c, vec3(1.0)), clamp(m * 0.7, 0.0, 1.0));
}
)";

}  // namespace

EffectsPass::EffectsPass() {
  ribbon_ = gl::Program(kRibbonVertex, kRibbonFragment, "ribbon");
  particle_ = gl::Program(kParticleVertex, kParticleFragment, "particle");

  glGenVertexArrays(1, &ribbon_vao_);
  glBindVertexArray(ribbon_vao_);
  // glVertexAttribPointer records the buffer bound at that moment, so ribbon_vbo_ has to be bound
  // before the pointers are set, even while empty.
  ribbon_vbo_.Upload(nullptr, 0);
  constexpr GLsizei rs = sizeof(RibbonVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, rs,
                        reinterpret_cast<void*>(offsetof(RibbonVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, rs, reinterpret_cast<void*>(offsetof(RibbonVertex, uvp)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, rs, reinterpret_cast<void*>(offsetof(RibbonVertex, color)));

  glGenVertexArrays(1, &particle_vao_);
  glBindVertexArray(particle_vao_);
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &quad_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
  particle_vbo_.Upload(nullptr, 0);
  constexpr GLsizei ps = sizeof(Particle);
  glEnableVertexAttribArray(1);
  // Takes four floats from position on and uses the fourth as the size, so the size must directly
  // follow position in Particle.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(Particle, position)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(Particle, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(Particle, stretch)));
  // Attributes 1 to 3 advance once per particle; attribute 0 still advances per corner.
  for (GLuint i = 1; i < 4; ++i) glVertexAttribDivisor(i, 1);
  glBindVertexArray(0);
}

EffectsPass::~EffectsPass() {
  glDeleteProgram(ribbon_);
  glDeleteProgram(particle_);
  glDeleteVertexArrays(1, &ribbon_vao_);
  glDeleteVertexArrays(1, &particle_vao_);
  glDeleteBuffers(1, &quad_vbo_);
}

// Two triangles from a to b, facing the eye.
void EffectsPass::Strip(glm::vec3 a, glm::vec3 b, float wa, float wb, glm::vec4 ca, glm::vec4 cb, float ua,
                        float ub, float bands, glm::vec3 eye) {
  // At right angles to both the segment and the line to the eye, so the strip turns its full width
  // to the viewer.
  glm::vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
  float len = glm::length(side);
  if (len < 1e-10f) return;  // no length, or seen end on
  side /= len;
  glm::vec3 sa = side * wa * 0.5f, sb = side * wb * 0.5f;
  RibbonVertex am{a - sa, {ua, -1, bands}, ca}, ap{a + sa, {ua, 1, bands}, ca};
  RibbonVertex bm{b - sb, {ub, -1, bands}, cb}, bp{b + sb, {ub, 1, bands}, cb};
  verts_.insert(verts_.end(), {am, ap, bp, am, bp, bm});
}

void EffectsPass::Draw(const ViewState& v) {
  const Frame3D& f = *v.frame;
  glm::vec3 eye = f.camera.position;
  verts_.clear();
  for (const Beam& b : f.beams) {
    float len = glm::length(b.to - b.from);
    // One band for every 10 units: a beam 25 long shows 2.5. Taking scroll off both ends moves the
    // bands towards b.to as it grows.
    Strip(b.from, b.to, b.width, b.width, b.color, b.color, -b.scroll, len / 10.f - b.scroll, 1, eye);
  }
  uint32_t start = 0;
  // Each entry is one past a trail's last point: ends of 3 and 5 give points 0 to 2 two strips and
  // points 3 and 4 one. A trail of a single point gives none, so n below is at least 1.
  for (uint32_t end : f.trail_ends) {
    for (uint32_t i = start; i + 1 < end; ++i) {
      const TrailPoint &p = f.trail_points[i], &q = f.trail_points[i + 1];
      float n = static_cast<float>(end - start - 1);
      Strip(p.position, q.position, p.width, q.width, p.color, q.color, static_cast<float>(i - start) / n,
            static_cast<float>(i + 1 - start) / n, 0, eye);
    }
    start = end;
  }

  glEnable(GL_DEPTH_TEST);
  // Still tested against the world's depth, but not written, so overlapping effects do not hide
  // one another.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_CULL_FACE);
  if (!verts_.empty()) {
    glUseProgram(ribbon_);
    glUniformMatrix4fv(gl::Uniform(ribbon_, "u_view_proj"), 1, GL_FALSE, &v.view_proj[0][0]);
    glBindVertexArray(ribbon_vao_);
    ribbon_vbo_.Upload(verts_.data(), verts_.size() * sizeof(RibbonVertex));
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts_.size()));
  }
  if (!f.particles.empty()) {
    // Each puff also covers what lies under it by its glow, so a dense blast settles on its
    // own hue (an ember cloud stays orange) instead of adding up to white; the glow mask in
    // alpha still adds up for the bloom.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
    glUseProgram(particle_);
    glUniformMatrix4fv(gl::Uniform(particle_, "u_view"), 1, GL_FALSE, &f.camera.view[0][0]);
    glUniformMatrix4fv(gl::Uniform(particle_, "u_proj"), 1, GL_FALSE, &f.camera.projection[0][0]);
    glBindVertexArray(particle_vao_);
    particle_vbo_.Upload(f.particles.data(), f.particles.size() * sizeof(Particle));
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(f.particles.size()));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // Depth writes must come back on, as glClear leaves the depth buffer alone while they are off.
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

}  // namespace kestrune::render
