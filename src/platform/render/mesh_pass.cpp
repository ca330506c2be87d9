#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/render/passes.h"
#include "platform/render/renderer.h"

namespace kestrune::render {
namespace {

// The light uniforms and the colour arithmetic, shared by both stages.
const char* kLightMath = R"(
uniform vec3 u_eye;
uniform vec3 u_key_dir;
uniform vec3 u_key_color;
uniform vec3 u_rim_color;
uniform vec3 u_sky;
uniform vec3 u_ground;
float MaxOf(vec3 c) { return max(c.r, max(c.g, c.b)); }
// Brings light above 1 back into range keeping its hue, whitening only the hottest, so a jade
// trim stays jade and the excess goes to the glow.
vec3 Fit(vec3 c) {
  float m = MaxOf(c);
  if (m <= 1.0) return c;
  vec3 hue = c / m;
  return mix(hue, vec3(1.0), clamp((m - 1.0) * 0.1, 0.0, 0.3));
}
// A solid's colour under the key light, the sky and the rim light, with its own light added;
// alpha is how much of it glows.
vec4 Lit(vec3 n, vec3 to_eye, vec3 rgb, vec3 emissive) {
  float key = max(dot(n, -u_key_dir), 0.0);
  vec3 ambient = mix(u_ground, u_sky, n.y * 0.5 + 0.5);
  float facing = 1.0 - max(dot(n, to_eye), 0.0);
  float rim = facing * facing * sqrt(facing);
  vec3 lit = rgb * (ambient + key * u_key_color) + rim * u_rim_color * 0.8 + emissive;
  return vec4(Fit(lit), clamp(MaxOf(emissive) * 0.55, 0.0, 1.0));
}
)";

const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_glow;
layout(location = 4) in vec4 i_m0;
layout(location = 5) in vec4 i_m1;
layout(location = 6) in vec4 i_m2;
layout(location = 7) in vec4 i_m3;
layout(location = 8) in vec4 i_tint;
layout(location = 9) in vec4 i_emission;  // rgb, cutout
layout(location = 10) in vec4 i_outline;
layout(location = 11) in vec4 i_extra;    // flash
uniform mat4 u_view_proj;
uniform float u_extrude;  // outline width in the mesh's own units
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec3 v_rgb;       // a solid's colour
out vec3 v_emissive;  // a solid's own light
out float v_cutout;
out vec4 v_color;
out vec4 v_emission;
out vec4 v_outline;
out float v_flash;
out vec4 v_lit;  // a whole solid's colour, lit at its corners
void main() {
  mat4 m = mat4(i_m0, i_m1, i_m2, i_m3);
  vec3 p = a_pos;
#ifdef OUTLINE
  p += (length(p) > 1e-4 ? normalize(p) : a_normal) * u_extrude;
#endif
  vec4 world = m * vec4(p, 1.0);
  v_world = world.xyz;
  v_normal = mat3(m) * a_normal;
  v_local = a_pos;
  v_color = a_color * i_tint;
  v_rgb = v_color.rgb;
  v_emissive = v_color.rgb * a_glow + i_emission.rgb;
  v_cutout = i_emission.a;
  v_emission = i_emission;
  v_outline = i_outline;
  v_flash = i_extra.x;
#ifdef LIT_CORNERS
  v_lit = Lit(normalize(v_normal), normalize(u_eye - v_world), v_rgb, v_emissive);
#endif
  gl_Position = u_view_proj * world;
}
)";

const char* kFragmentInputs = R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec3 v_rgb;
in vec3 v_emissive;
in float v_cutout;
in vec4 v_color;
in vec4 v_emission;
in vec4 v_outline;
in float v_flash;
in vec4 v_lit;
out vec4 o_color;
)";

// Whole models are lit at their corners: their faces are flat, so only the rim light changes
// across a face, and it changes slowly enough to blend from the corners. Their pixels then only
// take the blended colour, and the depth test can skip the hidden ones before shading them (a
// shader that may discard has them all shaded first).
const char* kSolidFragment = R"(
void main() { o_color = v_lit; }
)";

// Dissolving models are lit per pixel, which their cut may leave holes in.
const char* kDissolveFragment = R"(
float Hash(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.x + p.y) * p.z);
}
void main() {
  vec3 emissive = v_emissive;
  // Dissolves in small blocks, which suits the faceted look; the blocks about to go glow.
  float h = Hash(floor(v_local * 1.5) + 0.5);
  if (h < v_cutout) discard;
  if (h < v_cutout + 0.12) emissive += vec3(2.2, 0.9, 0.35);
  o_color = Lit(normalize(v_normal), normalize(u_eye - v_world), v_rgb, emissive);
}
)";

// Only instances with an outline are drawn with it.
const char* kOutlineFragment = R"(
void main() {
  o_color = vec4(Fit(v_outline.rgb), clamp(MaxOf(v_outline.rgb) * 0.4, 0.0, 1.0));
}
)";

const char* kShieldFragment = R"(
void main() {
  vec3 n = normalize(v_normal);
  vec3 to_eye = normalize(u_eye - v_world);
  float facing = abs(dot(n, to_eye));
  float edge = pow(1.0 - facing, 2.0);
  float strength = v_color.a;
  float alpha = clamp(strength * (0.06 + 0.5 * edge * edge) + v_flash * (0.12 + 0.45 * edge), 0.0, 1.0);
  // Only the near wall is drawn. A ray leaves a sphere at the angle it came in, so the far wall
  // lies behind it as a layer just like it, and both together cover as one of alpha * (2 - alpha).
  // In the middle the far wall is hidden under what the bubble guards, so there it adds nothing.
  alpha *= 1.0 + (1.0 - alpha) * smoothstep(0.02, 0.12, edge);
  vec3 color = v_color.rgb * (1.0 + 1.5 * v_flash) + v_emission.rgb;
  // Premultiplied, so the bubble adds light where it is thin and tints where it is dense.
  o_color = vec4(min(color, vec3(1.0)) * alpha, alpha * (0.3 + 0.6 * v_flash));
}
)";

// A stage's source: its switches, then the light arithmetic, then its own part.
std::string Source(const char* defines, const char* body) { return std::string(defines) + kLightMath + body; }
std::string Fragment(const char* body) { return Source("", (std::string(kFragmentInputs) + body).c_str()); }

// An outline swells a mesh by this share of its radius.
constexpr float kOutlineSwell = 1.08f;

// The six planes bounding what a camera sees, pointing inwards, in world units.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& view_proj) {
    const glm::mat4 t = glm::transpose(view_proj);
    for (int i = 0; i < 3; ++i) {
      planes_[2 * i] = t[3] + t[i];
      planes_[2 * i + 1] = t[3] - t[i];
    }
    for (glm::vec4& p : planes_) p /= glm::length(glm::vec3(p));
  }
  // Whether a mesh reaching `radius` from its origin, placed by `model`, may show.
  bool Shows(const glm::mat4& model, float radius) const {
    const float scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                            glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                            glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
    const glm::vec4 centre(glm::vec3(model[3]), 1);
    for (const glm::vec4& p : planes_)
      if (glm::dot(p, centre) < -radius * scale) return false;
    return true;
  }

 private:
  glm::vec4 planes_[6];
};

// The rises below which a mesh's triangles can be left out: none, then those facing more than
// 80, 70 … 10 degrees below the horizon.
constexpr float kFacing[] = {-2, -0.985f, -0.94f, -0.866f, -0.766f, -0.643f, -0.5f, -0.342f, -0.174f};

// The lowest rise (a normal's y in the mesh's own space) of the faces that may turn towards an
// eye at `eye`, for a copy placed by `model` reaching `radius` from its origin; -2 when any
// face may. The eye is seen from the copy's points within a cone around its direction; a face
// more than a right angle from the whole cone shows its back to all of them.
float LowestFacing(const glm::mat4& model, float radius, const glm::vec3& eye) {
  if (glm::determinant(glm::mat3(model)) <= 0) return -2;
  const glm::vec3 e(glm::inverse(model) * glm::vec4(eye, 1));
  const float distance = glm::length(e);
  if (distance <= radius) return -2;
  const float cos_a = e.y / distance, sin_a = std::sqrt(std::max(0.f, 1 - cos_a * cos_a));
  const float sin_b = radius / distance, cos_b = std::sqrt(1 - sin_b * sin_b);
  if (cos_a * cos_b - sin_a * sin_b <= 0) return -2;  // the cone reaches below the horizon
  return -(sin_a * cos_b + cos_a * sin_b) - 1e-3f;
}

// Where a perspective camera's eye is; none for a parallel one, which sees every copy from
// the same side.
std::optional<glm::vec3> EyeOf(const Camera& camera) {
  if (camera.projection[3][3] != 0) return std::nullopt;
  return glm::vec3(glm::inverse(camera.view)[3]);
}

// The longest of kFacing's rises that is no higher than `lowest`.
size_t Level(float lowest) {
  size_t level = 0;
  while (level + 1 < std::size(kFacing) && kFacing[level + 1] <= lowest) ++level;
  return level;
}

// A crowd of copies is drawn in groups of about as many turns, each group with the faces its
// copies may see, when there are this many copies to a group or more.
constexpr size_t kGroupCopies = 32;

}  // namespace

MeshPass::MeshPass() {
  const std::string plain = Source("", kMeshVertex);
  solid_ = gl::Program(Source("#define LIT_CORNERS\n", kMeshVertex).c_str(), Fragment(kSolidFragment).c_str(),
                       "solid");
  dissolve_ = gl::Program(plain.c_str(), Fragment(kDissolveFragment).c_str(), "dissolve");
  outline_ = gl::Program(Source("#define OUTLINE\n", kMeshVertex).c_str(), Fragment(kOutlineFragment).c_str(),
                         "outline");
  shield_ = gl::Program(plain.c_str(), Fragment(kShieldFragment).c_str(), "shield");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  constexpr GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, rgba)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshVertex, glow)));
  for (GLuint i = 4; i < 12; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);
}

MeshPass::~MeshPass() {
  glDeleteProgram(solid_);
  glDeleteProgram(dissolve_);
  glDeleteProgram(outline_);
  glDeleteProgram(shield_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

namespace {
// Triangles that share a corner with the same normal, colour and glow (the two halves of a
// quad, the fan of a polygon) share one vertex, so it is shaded once instead of for each.
void Index(const MeshData& mesh, std::vector<MeshVertex>& unique, std::vector<uint32_t>& indices) {
  std::unordered_map<std::string_view, uint32_t> seen;
  unique.reserve(mesh.vertices.size());
  indices.reserve(mesh.vertices.size());
  for (const MeshVertex& v : mesh.vertices) {
    std::string_view key(reinterpret_cast<const char*>(&v), sizeof v);
    auto [at, added] = seen.try_emplace(key, static_cast<uint32_t>(unique.size()));
    if (added) unique.push_back(v);
    indices.push_back(at->second);
  }
}
}  // namespace

GpuMesh MeshPass::Upload(const MeshData& mesh) {
  static_assert(sizeof(MeshVertex) == 32, "vertices are compared as bytes");
  GpuMesh g;
  if (free_slots_.empty()) {
    g.slot = static_cast<uint32_t>(stored_.size());
    stored_.emplace_back();
  } else {
    g.slot = free_slots_.back();
    free_slots_.pop_back();
  }
  Stored& s = stored_[g.slot];
  std::vector<uint32_t> all;
  Index(mesh, s.vertices, all);
  std::vector<float> rise;
  for (size_t t = 0; t < mesh.triangles(); ++t) {
    const glm::vec3 a = mesh.vertices[3 * t].position, b = mesh.vertices[3 * t + 1].position,
                    c = mesh.vertices[3 * t + 2].position;
    const glm::vec3 n = glm::cross(c - a, b - a);  // outward, in this left-handed space
    const float length = glm::length(n);
    rise.push_back(length > 0 ? n.y / length : 1.f);
  }
  for (float lowest : kFacing) {
    std::vector<uint32_t> list;
    for (size_t t = 0; t < rise.size(); ++t)
      if (rise[t] >= lowest)
        list.insert(list.end(), all.begin() + long(3 * t), all.begin() + long(3 * t + 3));
    if (!s.lists.empty() && static_cast<size_t>(s.lists.back().corners) == list.size()) {
      s.lists.push_back(s.lists.back());  // no fewer than the last
      continue;
    }
    s.lists.push_back({s.indices.size(), static_cast<GLsizei>(list.size())});
    s.indices.insert(s.indices.end(), list.begin(), list.end());
  }
  packed_ = false;
  g.vao = vao_;
  g.vertices = static_cast<GLsizei>(mesh.vertices.size());
  g.radius = 0;
  for (const MeshVertex& v : mesh.vertices) g.radius = std::max(g.radius, glm::length(v.position));
  if (g.radius <= 0) g.radius = 1;
  return g;
}

void MeshPass::Release(GpuMesh& mesh) {
  if (mesh.vao && mesh.slot < stored_.size()) {
    stored_[mesh.slot] = {};
    free_slots_.push_back(mesh.slot);
    packed_ = false;
  }
  mesh = {};
}

void MeshPass::Pack() {
  if (packed_) return;
  packed_ = true;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  for (Stored& s : stored_) {
    const auto base = static_cast<uint32_t>(vertices.size());
    s.first_index = indices.size();
    vertices.insert(vertices.end(), s.vertices.begin(), s.vertices.end());
    for (uint32_t i : s.indices) indices.push_back(base + i);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
               vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // Indices of two bytes when every vertex can be reached by them.
  short_indices_ = vertices.size() <= 65536;
  if (short_indices_) {
    const std::vector<uint16_t> narrow(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(uint16_t)),
                 narrow.data(), GL_STATIC_DRAW);
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
}

void MeshPass::Bind(GLuint program, const ViewState& v) {
  const Lights& l = v.frame->lights;
  glUseProgram(program);
  glUniformMatrix4fv(gl::Uniform(program, "u_view_proj"), 1, GL_FALSE, &v.view_proj[0][0]);
  glUniform3fv(gl::Uniform(program, "u_eye"), 1, &v.frame->camera.position[0]);
  glm::vec3 key = glm::normalize(l.key_direction);
  glUniform3fv(gl::Uniform(program, "u_key_dir"), 1, &key[0]);
  glUniform3fv(gl::Uniform(program, "u_key_color"), 1, &l.key_color[0]);
  glUniform3fv(gl::Uniform(program, "u_rim_color"), 1, &l.rim_color[0]);
  glUniform3fv(gl::Uniform(program, "u_sky"), 1, &l.sky[0]);
  glUniform3fv(gl::Uniform(program, "u_ground"), 1, &l.ground[0]);
}

MeshPass::Span MeshPass::Facing(const GpuMesh& mesh, float lowest) const {
  const Stored& s = stored_[mesh.slot];
  const size_t level = Level(lowest);
  return {s.first_index + s.lists[level].first, s.lists[level].corners};
}

void MeshPass::DrawBatch(Span span, size_t first_instance, size_t count) {
  constexpr GLsizei stride = sizeof(Instance);
  size_t base = first_instance * sizeof(Instance);
  for (GLuint i = 0; i < 4; ++i)
    glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + i * 16));
  glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, tint)));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, emission)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, outline)));
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(base + offsetof(Instance, flash)));
  gl::DrawElementsInstanced(GL_TRIANGLES, span.corners, short_indices_ ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                            span.first * (short_indices_ ? sizeof(uint16_t) : sizeof(uint32_t)),
                            static_cast<GLsizei>(count));
}

void MeshPass::DrawSolid(const ViewState& v, const std::vector<GpuMesh>& meshes, RenderStats& stats) {
  // All solid instances go up in one buffer, then the outlined ones after them.
  struct Range {
    const GpuMesh* mesh;
    Span span;
    size_t first, count;
    float depth = 0;
  };
  std::vector<Range> solid, dissolving, outlined;
  Pack();
  staging_.clear();
  // Whole instances first, then the dissolving ones, each batch's in one range.
  // Copies wholly outside the view are left out: the rasteriser would shade their corners only
  // to find every triangle off the screen.
  // Faces that look away from every copy of a batch are not sent: the rasteriser would only
  // find them facing away after their corners were shaded.
  const Frustum view(v.view_proj);
  const std::optional<glm::vec3> eye = EyeOf(v.frame->camera);
  auto gather = [&](bool cut, std::vector<Range>& into) {
    for (const MeshBatch& b : v.frame->batches) {
      if (b.material != Material::Solid || b.instances.empty() || b.mesh >= meshes.size() ||
          !meshes[b.mesh].vao)
        continue;
      const GpuMesh& mesh = meshes[b.mesh];
      const size_t first = staging_.size();
      std::vector<std::pair<float, Instance>> copies;  // with the lowest rise each may see
      for (const Instance& i : b.instances)
        if ((i.cutout > 0) == cut && view.Shows(i.model, mesh.radius * kOutlineSwell))
          copies.push_back({eye ? LowestFacing(i.model, mesh.radius, *eye) : -2.f, i});
      if (copies.empty()) continue;
      if (copies.size() >= 2 * kGroupCopies)
        std::stable_sort(copies.begin(), copies.end(),
                         [](const auto& a, const auto& b) { return Level(a.first) > Level(b.first); });
      // Each group takes the lowest rise of its copies, the last of them.
      size_t start = 0;
      for (size_t k = 0; k < copies.size(); ++k) {
        staging_.push_back(copies[k].second);
        const bool last = k + 1 == copies.size();
        if (!last && (k + 1 - start < kGroupCopies || copies.size() - (k + 1) < kGroupCopies ||
                      Level(copies[k + 1].first) == Level(copies[k].first)))
          continue;
        float lowest = 1;
        for (size_t j = start; j <= k; ++j) lowest = std::min(lowest, copies[j].first);
        const Span span = Facing(mesh, lowest);
        const size_t count = k + 1 - start;
        into.push_back({&mesh, span, first + start, count});
        stats.instances += static_cast<int>(count);
        stats.triangles += static_cast<long>(count) * span.corners / 3;
        start = k + 1;
      }
    }
  };
  gather(false, solid);
  // Nearest meshes first (by their copies' mean distance), so that the depth test skips the
  // pixels they hide before those are shaded.
  for (Range& r : solid) {
    for (size_t i = r.first; i < r.first + r.count; ++i) r.depth += (v.view_proj * staging_[i].model[3]).w;
    r.depth /= static_cast<float>(r.count);
  }
  std::stable_sort(solid.begin(), solid.end(),
                   [](const Range& a, const Range& b) { return a.depth < b.depth; });
  gather(true, dissolving);
  solid.insert(solid.end(), dissolving.begin(), dissolving.end());
  for (const Range& r : solid) {
    size_t first = staging_.size();
    for (size_t i = r.first; i < r.first + r.count; ++i)
      if (staging_[i].outline.a > 0) staging_.push_back(staging_[i]);
    if (staging_.size() > first)
      outlined.push_back({r.mesh, Facing(*r.mesh, -2), first, staging_.size() - first});
  }
  if (staging_.empty()) return;
  instances_.Upload(staging_.data(), staging_.size() * sizeof(Instance));
  glBindVertexArray(vao_);

  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  Bind(solid_, v);
  const size_t whole = solid.size() - dissolving.size();
  for (size_t i = 0; i < whole; ++i) DrawBatch(solid[i].span, solid[i].first, solid[i].count);
  if (!dissolving.empty()) {
    Bind(dissolve_, v);
    for (const Range& r : dissolving) DrawBatch(r.span, r.first, r.count);
  }

  if (!outlined.empty()) {
    // The back faces of a slightly swollen copy show only around the silhouette.
    glCullFace(GL_FRONT);
    Bind(outline_, v);
    GLint extrude = gl::Uniform(outline_, "u_extrude");
    for (const Range& r : outlined) {
      glUniform1f(extrude, r.mesh->radius * (kOutlineSwell - 1));
      DrawBatch(r.span, r.first, r.count);
    }
    glCullFace(GL_BACK);
  }
  glBindVertexArray(0);
}

void MeshPass::DrawShields(const ViewState& v, const std::vector<GpuMesh>& meshes, RenderStats& stats) {
  struct Range {
    Span span;
    size_t first, count;
  };
  std::vector<Range> ranges;
  Pack();
  staging_.clear();
  // Only the near wall of a bubble is drawn, so the far one is not sent either.
  const std::optional<glm::vec3> eye = EyeOf(v.frame->camera);
  for (const MeshBatch& b : v.frame->batches) {
    if (b.material != Material::Shield || b.instances.empty() || b.mesh >= meshes.size() ||
        !meshes[b.mesh].vao)
      continue;
    const GpuMesh& mesh = meshes[b.mesh];
    float lowest = eye ? 1.f : -2.f;
    if (eye)
      for (const Instance& i : b.instances)
        lowest = std::min(lowest, LowestFacing(i.model, mesh.radius, *eye));
    ranges.push_back({Facing(mesh, lowest), staging_.size(), b.instances.size()});
    staging_.insert(staging_.end(), b.instances.begin(), b.instances.end());
    stats.instances += static_cast<int>(b.instances.size());
  }
  if (ranges.empty()) return;
  instances_.Upload(staging_.data(), staging_.size() * sizeof(Instance));
  glBindVertexArray(vao_);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  Bind(shield_, v);
  for (const Range& r : ranges) DrawBatch(r.span, r.first, r.count);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace kestrune::render
