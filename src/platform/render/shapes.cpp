/*
 * Builds closed solids out of coloured triangles appended to a MeshData, centred on the origin
 * except that an extruded outline keeps its own x and z. Round shapes describe a profile and let
 * Lathe turn it about the y axis, while flat-sided ones place their corners directly. Both routes
 * end in MeshData's Triangle, mostly through Quad. All share one winding: (b - a) × (c - a) points
 * into the solid, so a new face must list its corners in that order or it will face the wrong way.
 */
#include "platform/render/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace kestrune::render::shapes {
namespace {
constexpr float kTau = glm::two_pi<float>();

// Corners go round the edge in order; the split runs from a to c.
void Quad(MeshData& out, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, Paint p) {
  out.Triangle(a, b, c, p.rgba, p.glow);
  out.Triangle(a, c, d, p.rgba, p.glow);
}

// Angle 0 lies on +z and a quarter turn on +x, so a four-sided prism has its corners on the axes,
// not its flat sides.
glm::vec3 Ring(float radius, float angle, float y) {
  return {radius * std::sin(angle), y, radius * std::cos(angle)};
}

// Turns a profile of (radius, y) points, top first, around the y axis; a zero radius closes
// the surface at a pole.
void Lathe(MeshData& out, const std::vector<glm::vec2>& profile, int segments, Paint p) {
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      float a0 = kTau * static_cast<float>(s) / static_cast<float>(segments);
      float a1 = kTau * static_cast<float>(s + 1) / static_cast<float>(segments);
      glm::vec2 p0 = profile[i], p1 = profile[i + 1];
      Quad(out, Ring(p0.x, a0, p0.y), Ring(p0.x, a1, p0.y), Ring(p1.x, a1, p1.y), Ring(p1.x, a0, p1.y), p);
    }
}

// Twice the signed area of abc, positive when c lies left of the line from a to b: (0,0), (1,0),
// (0,1) gives 1.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}
}  // namespace

void Box(MeshData& out, glm::vec3 s, Paint p) {
  glm::vec3 h = s * 0.5f;
  glm::vec3 v[8];
  // Bits 1, 2 and 4 of the index choose +x, +y and +z, so v[5] is (+x, -y, +z).
  for (int i = 0; i < 8; ++i) v[i] = {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
  Quad(out, v[1], v[3], v[2], v[0], p);  // front (-z)
  Quad(out, v[4], v[6], v[7], v[5], p);  // back (+z)
  Quad(out, v[0], v[2], v[6], v[4], p);  // left (-x)
  Quad(out, v[5], v[7], v[3], v[1], p);  // right (+x)
  Quad(out, v[3], v[7], v[6], v[2], p);  // top
  Quad(out, v[5], v[1], v[0], v[4], p);  // bottom
}

// Full height at -z, sloping down to an edge at +z.
void Wedge(MeshData& out, glm::vec3 s, Paint p) {
  glm::vec3 h = s * 0.5f;
  glm::vec3 lb{-h.x, -h.y, -h.z}, lf{-h.x, -h.y, h.z}, lt{-h.x, h.y, -h.z};
  glm::vec3 rb{h.x, -h.y, -h.z}, rf{h.x, -h.y, h.z}, rt{h.x, h.y, -h.z};
  Quad(out, rb, rt, lt, lb, p);  // back
  Quad(out, rt, rf, lf, lt, p);  // slope
  Quad(out, rf, rb, lb, lf, p);  // bottom
  out.Triangle(lt, lf, lb, p.rgba, p.glow);
  out.Triangle(rf, rt, rb, p.rgba, p.glow);
}

// `r` is the bottom radius and `top` the upper one, both measured to the corners; a `top` of 0
// makes a cone or pyramid. The profile starts and ends on the axis, which closes both caps.
void Prism(MeshData& out, int sides, float r, float top, float height, Paint p) {
  float y0 = -height / 2, y1 = height / 2;
  Lathe(out, {{0, y1}, {top, y1}, {r, y0}, {0, y0}}, sides, p);
}

void Sphere(MeshData& out, float r, int rings, int segments, Paint p) {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    float t = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    // The poles are set to exactly 0 because the float sine of π is not quite zero and would leave
    // a tiny hole. At least 2 rings are needed for any surface, as 1 gives only the two poles.
    profile.push_back({i == 0 || i == rings ? 0.f : r * std::sin(t), r * std::cos(t)});
  }
  Lathe(out, profile, segments, p);
}

void Torus(MeshData& out, float radius, float tube, int segments, int sides, Paint p) {
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= sides; ++i) {
    float t = kTau * static_cast<float>(i) / static_cast<float>(sides);
    // Starts at the outer edge and goes down first, which keeps the faces outward; the last point
    // repeats the first to close the tube.
    profile.push_back({radius + tube * std::cos(t), -tube * std::sin(t)});
  }
  Lathe(out, profile, segments, p);
}

void Capsule(MeshData& out, float r, float height, int sides, Paint p) {
  int cap = std::max(2, sides / 4);  // rings in each cap
  // Half the length between the caps: height 4 with r 1 gives 1, so the tips reach y = 2 and -2. A
  // height under 2r gives a sphere of height 2r.
  float straight = std::max(0.f, height / 2 - r);
  std::vector<glm::vec2> profile;
  for (int i = 0; i <= cap; ++i) {
    float t = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(cap);
    profile.push_back({i == 0 ? 0.f : r * std::sin(t), straight + r * std::cos(t)});
  }
  // Counts back from the rim to the pole so that the profile keeps descending.
  for (int i = cap; i >= 0; --i) {
    float t = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(cap);
    profile.push_back({i == 0 ? 0.f : r * std::sin(t), -straight - r * std::cos(t)});
  }
  Lathe(out, profile, sides, p);
}

// Returns false for fewer than 3 points, for almost no area, or when no ear can be found. `out` is
// untouched then, because triangles are added only once the whole cap has been cut.
bool Extrude(MeshData& out, const std::vector<glm::vec2>& outline, float height, Paint p) {
  size_t n = outline.size();
  if (n < 3) return false;
  // Make the outline counter-clockwise in (x, z).
  std::vector<glm::vec2> pts = outline;
  float area = 0;
  // Sums to twice the signed area: the unit square (0,0), (1,0), (1,1), (0,1) gives 2, and the
  // same points reversed give -2.
  for (size_t i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
  if (std::abs(area) < 1e-9f) return false;
  if (area < 0) std::reverse(pts.begin(), pts.end());

  // Ear clipping for the caps.
  std::vector<size_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = i;
  std::vector<std::array<size_t, 3>> tris;
  size_t guard = 0;
  // Each pass cuts off one corner or gives up, so n points take n - 3 passes and yield n - 2
  // triangles.
  while (idx.size() > 3) {
    if (++guard > n * n) return false;
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      glm::vec2 a = pts[ia], b = pts[ib], c = pts[ic];
      // Reflex and straight corners cannot be ears.
      if (Cross(a, b, c) <= 0) continue;
      bool inside = false;
      for (size_t j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        glm::vec2 q = pts[j];
        // Points on the triangle's edge count as inside, so an ear never touches another remaining
        // corner.
        if (Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0) inside = true;
      }
      if (inside) continue;
      tris.push_back({ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      // The erase has shifted the indices, so the search starts over.
      break;
    }
    if (!clipped) return false;
  }
  tris.push_back({idx[0], idx[1], idx[2]});

  float y0 = -height / 2, y1 = height / 2;
  auto at = [&](size_t i, float y) { return glm::vec3(pts[i].x, y, pts[i].y); };
  for (auto& t : tris) {
    out.Triangle(at(t[0], y1), at(t[1], y1), at(t[2], y1), p.rgba, p.glow);
    // The last two corners are swapped so that the lower cap faces down.
    out.Triangle(at(t[0], y0), at(t[2], y0), at(t[1], y0), p.rgba, p.glow);
  }
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    Quad(out, at(j, y0), at(j, y1), at(i, y1), at(i, y0), p);
  }
  return true;
}

}  // namespace kestrune::render::shapes
