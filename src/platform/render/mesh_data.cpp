/*
 * Builds flat-shaded triangle lists and packs colours into integers. Triangle computes the
 * normals, Polygon feeds it a fan, and Append copies finished vertices through a matrix. Vertices
 * must stay in threes, as Append steps through them that way.
 */
#include "platform/render/mesh_data.h"

#include <algorithm>

namespace kestrune::render {

void MeshData::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, uint32_t rgba,
                        float glow) {
  glm::vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  // The length is twice the triangle's area, and near zero it could not be divided by.
  if (len < 1e-12f) return;  // degenerate: nothing to see
  n /= len;
  // Left-handed space: counter-clockwise from outside gives cross products pointing inward,
  // so the outward normal is the negated one.
  n = -n;
  vertices.push_back({a, n, rgba, glow});
  vertices.push_back({b, n, rgba, glow});
  vertices.push_back({c, n, rgba, glow});
}

void MeshData::Polygon(const std::vector<glm::vec3>& points, uint32_t rgba, float glow) {
  // Four points give triangles 0 1 2 and 0 2 3; fewer than three give none.
  for (size_t i = 2; i < points.size(); ++i) Triangle(points[0], points[i - 1], points[i], rgba, glow);
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform) {
  // The inverse transpose keeps normals perpendicular to their faces under uneven scaling; the
  // matrix must be invertible.
  glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
  bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
  size_t base = vertices.size();
  for (const MeshVertex& v : other.vertices) {
    glm::vec3 p = glm::vec3(transform * glm::vec4(v.position, 1));
    glm::vec3 n = glm::normalize(normal_matrix * v.normal);
    vertices.push_back({p, n, v.rgba, v.glow});
  }
  // Mirroring reverses the winding, so two corners of each appended triangle trade places. The
  // normals already point outward.
  if (mirrored)
    for (size_t i = base; i + 2 < vertices.size(); i += 3) std::swap(vertices[i + 1], vertices[i + 2]);
}

void MeshData::Bounds(glm::vec3& lo, glm::vec3& hi) const {
  lo = hi = glm::vec3(0);
  if (vertices.empty()) return;
  lo = hi = vertices[0].position;
  for (const MeshVertex& v : vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
}

uint32_t PackColor(const glm::vec4& c) {
  // Clamping keeps a component from spilling into its neighbour's byte, and the added half rounds
  // to nearest: 0.5 gives 128.
  auto byte = [](float f) { return static_cast<uint32_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
  return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | byte(c.a) << 24;
}

glm::vec4 UnpackColor(uint32_t rgba) {
  return glm::vec4(rgba & 255, rgba >> 8 & 255, rgba >> 16 & 255, rgba >> 24 & 255) / 255.f;
}

}  // namespace kestrune::render
