#pragma once
// A mesh as plain triangles in memory, before it goes to the GPU. Faces are flat: every
// triangle has its own three vertices carrying the face normal, a colour and a glow amount
// (how strongly the colour shines on its own, which feeds bloom).
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace kestrune::render {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  uint32_t rgba;  // 0xAABBGGRR
  float glow;
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // three per triangle

  size_t triangles() const { return vertices.size() / 3; }
  // Adds a triangle with its face normal; counter-clockwise seen from outside.
  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, uint32_t rgba, float glow);
  // A planar polygon as a fan, counter-clockwise seen from outside.
  void Polygon(const std::vector<glm::vec3>& points, uint32_t rgba, float glow);
  // Appends another mesh moved by a matrix; a mirroring matrix keeps the faces outward.
  void Append(const MeshData& other, const glm::mat4& transform);
  // Axis-aligned bounds of the positions; zero for an empty mesh.
  void Bounds(glm::vec3& lo, glm::vec3& hi) const;
};

// 0xAABBGGRR from components in [0, 1].
uint32_t PackColor(const glm::vec4& c);
glm::vec4 UnpackColor(uint32_t rgba);

}  // namespace kestrune::render
