#pragma once
// Parametric low-poly shapes, each centred on its own origin with y up, in one colour. Models
// are put together from these.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh_data.h"

namespace kestrune::render::shapes {

struct Paint {
  uint32_t rgba = 0xffffffff;
  float glow = 0;
};

void Box(MeshData& out, glm::vec3 size, Paint paint);
// A box cut along its diagonal: full height at the back (−z), an edge at the front (+z).
void Wedge(MeshData& out, glm::vec3 size, Paint paint);
// An n-sided prism along y; top_radius differs from radius for a frustum, 0 for a cone.
void Prism(MeshData& out, int sides, float radius, float top_radius, float height, Paint paint);
void Sphere(MeshData& out, float radius, int rings, int segments, Paint paint);
// A ring in the xz plane.
void Torus(MeshData& out, float radius, float tube, int segments, int sides, Paint paint);
// Along y; height is the full length, caps included.
void Capsule(MeshData& out, float radius, float height, int sides, Paint paint);
// An outline in the xz plane (any winding, convex or not, no self-crossings) lifted to a
// slab of the given height. Returns false when the outline cannot be triangulated.
bool Extrude(MeshData& out, const std::vector<glm::vec2>& outline, float height, Paint paint);

}  // namespace kestrune::render::shapes
