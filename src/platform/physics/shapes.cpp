/*
 * Answers the geometric questions the physics world asks of placed shapes: where a segment or a
 * swept sphere first meets one, how far a point lies from one, and whether two overlap. Spheres
 * and capsules share one form, a core segment with a radius, where a sphere's two ends coincide;
 * box casts and box distances move the input into the box's own axes instead. Casts report a
 * fraction of the way from start to end, 0 when the start is already inside. The functions keep no
 * state between calls, so parallel jobs can use them at once. Colliders are built here too, and
 * handed out as shared const objects.
 */
#include "platform/physics/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrune::physics {

namespace {

// Mostly compared with squared lengths, so 1e-12 stands for a length of about 1e-6.
constexpr float kEps = 1e-12f;

// The fallback keeps a near-zero vector from being divided by its own length and spreading NaN
// into hit normals.
glm::vec3 SafeNormal(glm::vec3 v, glm::vec3 fallback) {
  float l2 = glm::dot(v, v);
  return l2 > kEps ? v / std::sqrt(l2) : fallback;
}

glm::vec3 ClosestOnSegment(glm::vec3 a, glm::vec3 b, glm::vec3 p) {
  glm::vec3 ab = b - a;
  float l2 = glm::dot(ab, ab);
  // A sphere's core has no length; without this the division below would be 0 / 0.
  if (l2 <= kEps) return a;
  float t = std::clamp(glm::dot(p - a, ab) / l2, 0.f, 1.f);
  return a + ab * t;
}

// Closest points of segments p1q1 and p2q2; returns the squared distance.
float SegmentSegment(glm::vec3 p1, glm::vec3 q1, glm::vec3 p2, glm::vec3 q2) {
  glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= kEps && e <= kEps) return glm::dot(r, r);
  if (a <= kEps) {
    t = std::clamp(f / e, 0.f, 1.f);
  } else {
    float c = glm::dot(d1, r);
    if (e <= kEps) {
      s = std::clamp(-c / a, 0.f, 1.f);
    } else {
      float b = glm::dot(d1, d2), denom = a * e - b * b;
      // Parallel segments have no single closest pair, so s starts at 0 and t is fitted to it.
      s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.f, 1.f) : 0.f;
      t = (b * s + f) / e;
      // When t leaves its segment it is pinned to that end, and s has to be solved again for the
      // pinned point, as the earlier s belonged to the unclamped t.
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.f, 1.f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.f, 1.f);
      }
    }
  }
  glm::vec3 d = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(d, d);
}

// Solves for the first t where p + d * t is at distance r from c. With p.x = -3, d.x = 4, r = 1
// and c at the origin, cc = 8, b = -12, a = 16, disc = 16, so t = (12 - 4) / 16 = 0.5, at x = -1.
// A miss may still leave t changed, so read it only after true.
bool RaySphere(glm::vec3 p, glm::vec3 d, glm::vec3 c, float r, float& t, glm::vec3& n) {
  glm::vec3 m = p - c;
  float cc = glm::dot(m, m) - r * r;
  if (cc <= 0) {
    t = 0;
    n = SafeNormal(m, -SafeNormal(d, glm::vec3(0, 1, 0)));
    return true;
  }
  float b = glm::dot(m, d);
  // Outside and not approaching; a segment of zero length also leaves here, since b is then 0.
  if (b >= 0) return false;
  float a = glm::dot(d, d);
  float disc = b * b - a * cc;
  if (disc < 0 || a <= kEps) return false;
  t = (-b - std::sqrt(disc)) / a;
  if (t > 1) return false;
  t = std::max(t, 0.f);
  n = SafeNormal(p + d * t - c, glm::vec3(0, 1, 0));
  return true;
}

bool RayCapsule(glm::vec3 p, glm::vec3 d, glm::vec3 a, glm::vec3 b, float r, float& t, glm::vec3& n) {
  glm::vec3 q = ClosestOnSegment(a, b, p);
  if (glm::dot(p - q, p - q) <= r * r) {
    t = 0;
    n = SafeNormal(p - q, -SafeNormal(d, glm::vec3(0, 1, 0)));
    return true;
  }
  bool hit = false;
  // Above any valid fraction, so the first hit always replaces it.
  float best = 2;
  glm::vec3 bn{0.f};
  float tt;
  glm::vec3 nn;
  if (RaySphere(p, d, a, r, tt, nn) && tt < best) best = tt, bn = nn, hit = true;
  if (RaySphere(p, d, b, r, tt, nn) && tt < best) best = tt, bn = nn, hit = true;
  glm::vec3 axis = b - a;
  float len = glm::length(axis);
  if (len > 1e-6f) {
    glm::vec3 u = axis / len;
    glm::vec3 m = p - a;
    // Dropping the parts along the axis turns the side of the capsule into a circle test. A path
    // parallel to the axis makes qa about 0 and can only enter through the end spheres.
    glm::vec3 dp = d - u * glm::dot(d, u), mp = m - u * glm::dot(m, u);
    float qa = glm::dot(dp, dp), qb = glm::dot(mp, dp), qc = glm::dot(mp, mp) - r * r;
    float disc = qb * qb - qa * qc;
    if (qa > kEps && disc >= 0) {
      tt = (-qb - std::sqrt(disc)) / qa;
      float h = glm::dot(m + d * tt, u);
      // The infinite cylinder counts only between the two ends; beyond them the spheres decide.
      if (tt >= 0 && tt <= 1 && h >= 0 && h <= len && tt < best) {
        best = tt, bn = SafeNormal(mp + dp * tt, glm::vec3(0, 1, 0)), hit = true;
      }
    }
  }
  if (hit) t = best, n = bn;
  return hit;
}

// Clips the segment against the three pairs of faces in the box's axes; what is left between tmin
// and tmax lies inside. With h.x = 1, pl.x = -3 and dl.x = 4, the x faces give 0.5 and 1, so the
// hit is at 0.5 with normal -x, turned back to world axes.
bool RayBox(glm::vec3 p, glm::vec3 d, glm::vec3 c, glm::quat rot, glm::vec3 h, float& t, glm::vec3& n) {
  glm::quat inv = glm::conjugate(rot);
  glm::vec3 pl = inv * (p - c), dl = inv * d;
  float tmin = 0, tmax = 1;
  int axis = -1;
  for (int i = 0; i < 3; ++i) {
    // Parallel to these faces: the segment is between them for its whole length or not at all.
    if (std::abs(dl[i]) < 1e-9f) {
      if (pl[i] < -h[i] || pl[i] > h[i]) return false;
      continue;
    }
    float t1 = (-h[i] - pl[i]) / dl[i], t2 = (h[i] - pl[i]) / dl[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) tmin = t1, axis = i;
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  t = tmin;
  if (axis < 0) {
    n = -SafeNormal(d, glm::vec3(0, 1, 0));  // started inside
  } else {
    glm::vec3 ln(0.f);
    ln[axis] = dl[axis] > 0 ? -1.f : 1.f;
    n = rot * ln;
  }
  return true;
}

}  // namespace

bool CastSegmentRound(glm::vec3 p0, glm::vec3 p1, float radius, glm::vec3 from, glm::vec3 to,
                      CastResult& out) {
  if (p0 == p1) return RaySphere(from, to - from, p0, radius, out.fraction, out.normal);
  return RayCapsule(from, to - from, p0, p1, radius, out.fraction, out.normal);
}

bool CastSegment(const WorldShape& s, glm::vec3 from, glm::vec3 to, CastResult& out) {
  if (s.type == ShapeType::Box)
    return RayBox(from, to - from, s.p0, s.rotation, s.half, out.fraction, out.normal);
  return CastSegmentRound(s.p0, s.p1, s.radius, from, to, out);
}

bool CastSphere(const WorldShape& s, glm::vec3 from, glm::vec3 to, float radius, CastResult& out) {
  if (s.type != ShapeType::Box) {
    // Only the radius of the copy grows; its bounds do not, which is fine because the casts never
    // read them.
    WorldShape grown = s;
    grown.radius += radius;
    return CastSegment(grown, from, to, out);
  }
  // A box grown by a sphere: three slabs grown along one axis each, and a capsule on every edge.
  bool hit = false;
  CastResult best{2.f, {}}, r;
  for (int i = 0; i < 3; ++i) {
    glm::vec3 h = s.half;
    h[i] += radius;
    if (RayBox(from, to - from, s.p0, s.rotation, h, r.fraction, r.normal) && r.fraction < best.fraction)
      best = r, hit = true;
  }
  // Twelve edges: four sign pairs for each axis. The capsules' round ends also cover the corners.
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (int su = -1; su <= 1; su += 2)
      for (int sv = -1; sv <= 1; sv += 2) {
        glm::vec3 a(0.f);
        a[u] = su * s.half[u];
        a[v] = sv * s.half[v];
        glm::vec3 b = a;
        a[axis] = -s.half[axis];
        b[axis] = s.half[axis];
        a = s.p0 + s.rotation * a;
        b = s.p0 + s.rotation * b;
        if (RayCapsule(from, to - from, a, b, radius, r.fraction, r.normal) && r.fraction < best.fraction)
          best = r, hit = true;
      }
  }
  if (hit) out = best;
  return hit;
}

// Negative inside, down to -radius on the core itself, where the normal falls back to up.
float PointDistanceRound(glm::vec3 p0, glm::vec3 p1, float radius, glm::vec3 p, glm::vec3* closest) {
  glm::vec3 q = ClosestOnSegment(p0, p1, p);
  glm::vec3 n = SafeNormal(p - q, glm::vec3(0, 1, 0));
  if (closest) *closest = q + n * radius;
  return glm::length(p - q) - radius;
}

float PointDistance(const WorldShape& s, glm::vec3 p, glm::vec3* closest) {
  if (s.type != ShapeType::Box) return PointDistanceRound(s.p0, s.p1, s.radius, p, closest);
  glm::vec3 pl = glm::conjugate(s.rotation) * (p - s.p0);
  glm::vec3 q = glm::clamp(pl, -s.half, s.half);
  // Clamping moved the point, so it was outside and q is the nearest surface point.
  if (q != pl) {
    if (closest) *closest = s.p0 + s.rotation * q;
    return glm::length(pl - q);
  }
  // Inside: the nearest face.
  int axis = 0;
  float depth = s.half[0] - std::abs(pl[0]);
  for (int i = 1; i < 3; ++i) {
    float di = s.half[i] - std::abs(pl[i]);
    if (di < depth) depth = di, axis = i;
  }
  // With half sizes 1, 2, 3 and a point at (0.5, 0, 0), the depths are 0.5, 2, 3: x wins, q.x
  // becomes 1 and the result is -0.5.
  q[axis] = pl[axis] >= 0 ? s.half[axis] : -s.half[axis];
  if (closest) *closest = s.p0 + s.rotation * q;
  return -depth;
}

namespace {

// Distance from a segment to a box; the distance along a line to a convex set is convex, so a
// golden-section search finds its minimum.
float SegmentBoxDistance(const WorldShape& box, glm::vec3 a, glm::vec3 b) {
  if (a == b) return PointDistance(box, a);  // a sphere's centre
  CastResult r;
  // A crossing segment is settled first; the caller only compares with a radius, so depth is not
  // needed.
  if (RayBox(a, b - a, box.p0, box.rotation, box.half, r.fraction, r.normal)) return 0;
  auto f = [&](float t) { return PointDistance(box, a + (b - a) * t); };
  float lo = 0, hi = 1;
  const float g = 0.618034f;
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo), f1 = f(x1), f2 = f(x2);
  // Each round keeps 0.618 of the range and reuses one sample, so it costs one new distance; 40
  // rounds shrink it to about 4e-9.
  for (int i = 0; i < 40; ++i) {
    if (f1 < f2) {
      hi = x2, x2 = x1, f2 = f1, x1 = hi - g * (hi - lo), f1 = f(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2, x2 = lo + g * (hi - lo), f2 = f(x2);
    }
  }
  // The search samples only between the ends, so the ends are added by hand.
  return std::min({f1, f2, f(0), f(1)});
}

// Two boxes are apart exactly when some face normal or cross product of edges separates their
// projections. The axes need no normalizing, as both sides of the comparison scale alike. Touching
// counts as overlap.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
  glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
  glm::vec3 d = b.p0 - a.p0;
  std::array<glm::vec3, 15> axes;
  int n = 0;
  for (int i = 0; i < 3; ++i) axes[n++] = ra[i];
  for (int i = 0; i < 3; ++i) axes[n++] = rb[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) axes[n++] = glm::cross(ra[i], rb[j]);
  for (const glm::vec3& axis : axes) {
    // Parallel edges give a zero cross product, which separates nothing; the face normals cover
    // that case.
    if (glm::dot(axis, axis) < 1e-10f) continue;
    float pa = 0, pb = 0;
    for (int i = 0; i < 3; ++i) {
      pa += a.half[i] * std::abs(glm::dot(ra[i], axis));
      pb += b.half[i] * std::abs(glm::dot(rb[i], axis));
    }
    if (std::abs(glm::dot(d, axis)) > pa + pb) return false;
  }
  return true;
}

}  // namespace

// Reads the bounds of both shapes first, so they must be filled in and match the pose.
bool Overlap(const WorldShape& a, const WorldShape& b) {
  if (!AabbOverlap(a.bounds, b.bounds)) return false;
  bool abox = a.type == ShapeType::Box, bbox = b.type == ShapeType::Box;
  if (abox && bbox) return BoxBox(a, b);
  if (abox) return SegmentBoxDistance(a, b.p0, b.p1) <= b.radius;
  if (bbox) return SegmentBoxDistance(b, a.p0, a.p1) <= a.radius;
  float r = a.radius + b.radius;
  return SegmentSegment(a.p0, a.p1, b.p0, b.p1) <= r * r;
}

// The size is whole edge lengths, as MassOf reads it, while a placed WorldShape holds half sizes.
std::shared_ptr<const Collider> Collider::Box(glm::vec3 center, glm::vec3 size, Filter f,
                                              glm::quat orientation, float bevel) {
  auto c = std::make_shared<Collider>();
  c->type = ShapeType::Box;
  c->center = center;
  c->size = size;
  c->orientation = orientation;
  c->bevel_radius = bevel;
  c->filter = f;
  return c;
}

std::shared_ptr<const Collider> Collider::Sphere(glm::vec3 center, float radius, Filter f) {
  auto c = std::make_shared<Collider>();
  c->type = ShapeType::Sphere;
  c->center = center;
  c->radius = radius;
  c->filter = f;
  return c;
}

// v0 and v1 are the ends of the core; the caps reach a further radius beyond each.
std::shared_ptr<const Collider> Collider::Capsule(glm::vec3 v0, glm::vec3 v1, float radius, Filter f) {
  auto c = std::make_shared<Collider>();
  c->type = ShapeType::Capsule;
  c->vertex0 = v0;
  c->vertex1 = v1;
  c->radius = radius;
  c->filter = f;
  return c;
}

// Works on a copy, because the original may be shared by many bodies.
std::shared_ptr<const Collider> Collider::Rescaled(float factor) const {
  auto c = std::make_shared<Collider>(*this);
  c->size *= factor;
  c->radius *= factor;
  c->vertex0 *= factor;
  c->vertex1 *= factor;
  c->full_size = true;
  return c;
}

}  // namespace kestrune::physics
