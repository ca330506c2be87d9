/*
 * Builds meshes from the shape functions and checks the geometry itself, with no renderer
 * involved. Vertices are read in threes, each three being one triangle, and a triangle's midpoint
 * stands for where it lies. Its normal is then compared with the direction from some inner point
 * to that midpoint, so a positive dot product means the face looks outward. Concave outlines and
 * mirrored copies need their own tests, because a single inner point or a plain transform does not
 * cover them.
 */
#include "platform/render/shapes.h"

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace kestrune::render {
namespace {

// Every face of a convex shape centred on the origin must face away from it, or back-face
// culling hides the outside and the lighting comes from within.
TEST(Shapes, ConvexShapesFaceOutward) {
  shapes::Paint p;
  struct Case {
    std::string name;
    std::function<void(MeshData&)> build;
  };
  std::vector<Case> cases = {
      {"box",
       [&](MeshData& m) {
         shapes::Box(m, {2, 3, 4}, p);
       }},
      {"wedge",
       [&](MeshData& m) {
         shapes::Wedge(m, {2, 3, 4}, p);
       }},
      {"prism", [&](MeshData& m) { shapes::Prism(m, 6, 2, 2, 3, p); }},
      {"frustum", [&](MeshData& m) { shapes::Prism(m, 8, 2, 1, 3, p); }},
      {"cone", [&](MeshData& m) { shapes::Prism(m, 5, 2, 0, 3, p); }},
      {"sphere", [&](MeshData& m) { shapes::Sphere(m, 2, 4, 8, p); }},
      {"capsule", [&](MeshData& m) { shapes::Capsule(m, 1, 5, 8, p); }},
      {"extruded square",
       [&](MeshData& m) {
         // The same square is given in both corner orders, here and in the next case, so Extrude
         // may not rely on the caller's winding.
         shapes::Extrude(m, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 2, p);
       }},
      {"extruded clockwise",
       [&](MeshData& m) {
         shapes::Extrude(m, {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}, 2, p);
       }},
  };
  for (auto& c : cases) {
    MeshData m;
    c.build(m);
    // Four triangles are the fewest that can close a solid. The check also stops an empty mesh
    // from passing because the loop below had nothing to test.
    ASSERT_GT(m.triangles(), 3u) << c.name;
    glm::vec3 centre{0};  // inside, as the shapes are convex
    for (auto& v : m.vertices) centre += v.position / static_cast<float>(m.vertices.size());
    for (size_t i = 0; i < m.vertices.size(); i += 3) {
      glm::vec3 mid =
          (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.f;
      EXPECT_GT(glm::dot(m.vertices[i].normal, mid - centre), 0) << c.name << " triangle " << i / 3;
    }
  }
}

TEST(Shapes, TorusFacesAwayFromItsTube) {
  MeshData m;
  shapes::Torus(m, 3, 1, 12, 6, {});
  for (size_t i = 0; i < m.vertices.size(); i += 3) {
    glm::vec3 mid = (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.f;
    // The nearest point on the tube's centre circle, radius 3 in the xz plane. With a midpoint at
    // (2.2, 0, 0) it is (3, 0, 0), so the normal must point towards -x, into the hole; measuring
    // from the origin would reject that.
    glm::vec3 ring = glm::normalize(glm::vec3(mid.x, 0, mid.z)) * 3.f;
    EXPECT_GT(glm::dot(m.vertices[i].normal, mid - ring), 0);
  }
}

TEST(Shapes, ConcaveOutlineKeepsItsNotch) {
  // An L seen from above: no cap triangle may cover the missing corner.
  std::vector<glm::vec2> l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  MeshData m;
  ASSERT_TRUE(shapes::Extrude(m, l, 1, {}));
  for (size_t i = 0; i < m.vertices.size(); i += 3) {
    glm::vec3 mid = (m.vertices[i].position + m.vertices[i + 1].position + m.vertices[i + 2].position) / 3.f;
    // The outline's y becomes the mesh's z. Filling the notch with (2, 1), (1, 2), (1, 1) would
    // put a midpoint at about (1.33, 1.33) and fail, while the notch's own walls at x = 1 or z = 1
    // stay under the 1.05 margin.
    EXPECT_FALSE(mid.x > 1.05f && mid.z > 1.05f) << "triangle " << i / 3;
  }
  // Two points, or three on one line, enclose no area, so Extrude reports false.
  EXPECT_FALSE(shapes::Extrude(m, {{0, 0}, {1, 1}}, 1, {}));
  EXPECT_FALSE(shapes::Extrude(m, {{0, 0}, {1, 1}, {2, 2}}, 1, {}));
}

TEST(MeshData, MirroredAppendKeepsFacesOutward) {
  MeshData box;
  shapes::Box(box, {1, 1, 1}, {});
  MeshData m;
  // A scale of -1 on one axis reverses the order in which corners run round a face, so Append has
  // to reorder them as well as move them.
  m.Append(box, glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1)));
  for (size_t i = 0; i < m.vertices.size(); i += 3) {
    glm::vec3 a = m.vertices[i].position, b = m.vertices[i + 1].position, c = m.vertices[i + 2].position;
    // Front faces wind so that the negated cross product points outward. Comparing it with the
    // stored normal catches a winding and a normal that disagree after mirroring.
    glm::vec3 from_winding = -glm::normalize(glm::cross(b - a, c - a));
    EXPECT_GT(glm::dot(from_winding, m.vertices[i].normal), 0.99f);
    EXPECT_GT(glm::dot(m.vertices[i].normal, (a + b + c) / 3.f), 0);
  }
}

}  // namespace
}  // namespace kestrune::render
