#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/ecs/query.h"
#include "platform/ecs/transform.h"
#include "platform/jobs/jobs.h"

namespace kestrune::physics {

using ecs::Entity;
using ecs::LocalToWorld;
using ecs::LocalTransform;

void PhysicsWorld::Step(ecs::World& world, float dt) {
  // The movers are integrated chunk by chunk in the same pass that writes the roots' poses; the
  // few without a world pose on their own.
  const glm::vec3 g = settings_.gravity;
  world.Query<PhysicsVelocity, PhysicsMass, LocalTransform>()
      .Without<ecs::Parent>()
      .Without<LocalToWorld>()
      .ParallelForChunks([&](const ecs::Chunk& chunk) { Integrate(chunk, g, dt); });
  ecs::UpdateTransforms(world, [&](const ecs::Chunk& chunk) {
    if (chunk.Has<PhysicsVelocity>() && chunk.Has<PhysicsMass>()) Integrate(chunk, g, dt);
  });
  Rebuild(world);
  FillTriggers(world);
}

void PhysicsWorld::Integrate(const ecs::Chunk& chunk, glm::vec3 g, float dt) {
  PhysicsVelocity* velocities = chunk.Get<PhysicsVelocity>();
  const PhysicsMass* masses = chunk.Get<PhysicsMass>();
  LocalTransform* transforms = chunk.Get<LocalTransform>();
  const PhysicsGravityFactor* gravity = chunk.Get<PhysicsGravityFactor>();
  const PhysicsDamping* damping = chunk.Get<PhysicsDamping>();
  for (uint32_t i = 0; i < chunk.size(); ++i) {
    if (!chunk.Passes(i)) continue;
    PhysicsVelocity& v = velocities[i];
    // A body at rest that nothing pulls stays where it is: most of a crowd, whose own systems
    // move it. Without a pull its mass is not read.
    const bool still = v.linear == glm::vec3(0.f) && v.angular == glm::vec3(0.f);
    if (still && (g == glm::vec3(0.f) || (gravity && gravity[i].value == 0.f))) continue;
    LocalTransform& t = transforms[i];
    const glm::vec3 pull =
        masses[i].inverse_mass > 0 ? g * (gravity ? gravity[i].value : 1.f) * dt : glm::vec3(0.f);
    if (still && pull == glm::vec3(0.f)) continue;
    v.linear += pull;
    if (damping) {
      v.linear *= 1.f / (1.f + dt * damping[i].linear);
      v.angular *= 1.f / (1.f + dt * damping[i].angular);
    }
    t.position += v.linear * dt;
    // Most bodies (a crowd's ships) never spin: their rotation is left as their own systems set it.
    if (v.angular == glm::vec3(0.f)) continue;
    glm::quat spin(0.f, v.angular.x, v.angular.y, v.angular.z);
    t.rotation = glm::normalize(t.rotation + spin * t.rotation * (0.5f * dt));
  }
}

void PhysicsWorld::Rebuild(ecs::World& world) {
  auto query = world.Query<PhysicsCollider, LocalToWorld>();
  std::vector<ecs::Chunk> chunks = query.Chunks();
  // Count first so that each chunk knows where its bodies go, then place them in parallel.
  std::vector<uint32_t> offset(chunks.size() + 1, 0), shape_offset(chunks.size() + 1, 0);
  const size_t rows = decltype(query)::Rows(chunks);
  jobs::ForIfWorthIt(chunks.size(), rows, [&](size_t c) {
    const ecs::Chunk& chunk = chunks[c];
    const PhysicsCollider* colliders = chunk.Get<PhysicsCollider>();
    uint32_t n = 0, shapes = 0;
    for (uint32_t i = 0; i < chunk.size(); ++i) {
      if (!chunk.Passes(i) || !colliders[i].value) continue;
      shapes += colliders[i].value->type != ShapeType::Sphere;
      ++n;
    }
    offset[c + 1] = n;
    shape_offset[c + 1] = shapes;
  });
  listeners_.clear();
  for (size_t c = 0; c < chunks.size(); ++c) {
    if (chunks[c].Has<TriggerEvents>()) {
      const PhysicsCollider* colliders = chunks[c].Get<PhysicsCollider>();
      for (uint32_t i = 0, n = 0; i < chunks[c].size(); ++i)
        if (chunks[c].Passes(i) && colliders[i].value) listeners_.push_back(offset[c] + n++);
    }
    offset[c + 1] += offset[c];
    shape_offset[c + 1] += shape_offset[c];
  }
  entities_.resize(offset.back());
  hot_.resize(offset.back());
  bounds_.resize(offset.back());
  shapes_.resize(shape_offset.back());
  // What each chunk found for the grid: the layers and largest half size of its small bodies,
  // and its large ones.
  struct Found {
    Filter small{0, 0};
    glm::vec3 reach{0.f};
    std::vector<uint32_t> large;
  };
  std::vector<Found> found(chunks.size());
  ecs::IterationGuard guard(world);
  jobs::ForIfWorthIt(chunks.size(), offset.back(), [&](size_t c) {
    const ecs::Chunk& chunk = chunks[c];
    const PhysicsCollider* colliders = chunk.Get<PhysicsCollider>();
    const LocalToWorld* poses = chunk.Get<LocalToWorld>();
    auto entities = chunk.Entities();
    uint32_t out = offset[c], shape = shape_offset[c];
    Found f;  // in locals: the chunks beside this one may be on other workers
    for (uint32_t i = 0; i < chunk.size(); ++i) {
      if (!chunk.Passes(i) || !colliders[i].value) continue;
      const Collider& col = *colliders[i].value;
      const LocalToWorld& pose = poses[i];
      // Built in locals and stored whole: reading back a field just written to the rows stalls
      // each body on the write before it reaching memory.
      Aabb bounds;
      Hot hot{glm::vec3(0.f), 0.f, out, col.filter.belongs_to, col.filter.collides_with, ~0u};
      if (col.type == ShapeType::Sphere) {  // most of a crowd: it needs no placed shape of its own
        const float s = ShapeScale(col, pose.scale);
        hot.p0 = SphereCentre(col, pose.position, pose.rotation, s);
        hot.radius = col.radius * s;
        bounds = {hot.p0 - hot.radius, hot.p0 + hot.radius};
      } else {
        const WorldShape w = Place(col, pose.position, pose.rotation, pose.scale);
        bounds = w.bounds;
        hot.p0 = w.p0;
        hot.radius = w.radius;
        hot.shape = shape;
        shapes_[shape++] = w;
      }
      bounds_[out] = bounds;
      hot_[out] = hot;
      entities_[out] = entities[i];
      if (HashGrid<Hot>::Large(bounds, settings_.large_size)) {
        f.large.push_back(out);
      } else {
        f.small.belongs_to |= col.filter.belongs_to;
        f.small.collides_with |= col.filter.collides_with;
        f.reach = glm::max(f.reach, bounds.Extent() * 0.5f);
      }
      ++out;
    }
    found[c] = std::move(f);
  });
  small_layers_ = {0, 0};
  glm::vec3 reach(0.f);
  std::vector<uint32_t> large;
  for (const Found& f : found) {
    small_layers_.belongs_to |= f.small.belongs_to;
    small_layers_.collides_with |= f.small.collides_with;
    reach = glm::max(reach, f.reach);
    large.insert(large.end(), f.large.begin(), f.large.end());
  }
  grid_.Build(bounds_, hot_, settings_.cell_size, settings_.large_size, reach, large);
}

WorldShape PhysicsWorld::BodyShape(uint32_t body) const {
  const Hot& h = hot_[body];
  return h.shape != ~0u ? shapes_[h.shape] : Sphere(h, bounds_[body]);
}

WorldShape PhysicsWorld::Sphere(const Hot& h, const Aabb& bounds) {
  WorldShape w;
  w.p0 = w.p1 = h.p0;
  w.radius = h.radius;
  w.bounds = bounds;
  return w;
}

Filter PhysicsWorld::BodyFilter(uint32_t body) const {
  return {hot_[body].belongs_to, hot_[body].collides_with};
}

float PhysicsWorld::Distance(const Hot& h, glm::vec3 point, glm::vec3* closest) const {
  if (h.shape != ~0u) return PointDistance(shapes_[h.shape], point, closest);
  return PointDistanceRound(h.p0, h.p0, h.radius, point, closest);
}

void PhysicsWorld::FillTriggers(ecs::World& world) {
  // Only bodies that keep a trigger buffer look for contacts, and the filters are checked before
  // any shape test: a crowd of enemies on one spot costs nothing among themselves. A listener
  // looks in the cells of its box, a long box in slabs of a few hundred cells, so that no one
  // listener is a long job. One whose box spans more than a slab, and cells enough for a good
  // part of the bodies (a shield over the crowd), would read a scattered bucket for each and
  // find the crowd in them, so the wide ones are met instead by one sweep over every body in
  // grid order, cut into equal parts. Slabs and parts look on the workers, each into a sorted
  // list of its own; the lists are merged and repeats dropped, so the order does not depend on
  // who looked, nor on a body seen from two slabs.
  struct Slab {
    uint32_t listener;
    Aabb box;
    bool small = true;  // false: the listener meets large bodies only
  };
  std::vector<Slab> slabs;
  std::vector<uint32_t> wide;
  const size_t n = hot_.size();
  for (uint32_t li : listeners_) {
    const Aabb& b = bounds_[li];
    if (!MeetsSmall(BodyFilter(li))) {
      slabs.push_back({li, b, false});
      continue;
    }
    const int64_t cells = grid_.CellsCovered(b);
    if (cells > kSlabCells && cells * kCellsPerSweptBody > int64_t(n)) {
      wide.push_back(li);
      continue;
    }
    const glm::vec3 e = b.Extent();
    const int axis = e.x >= e.y && e.x >= e.z ? 0 : (e.y >= e.z ? 1 : 2);
    const int pieces = int(std::clamp<int64_t>(cells / kSlabCells, 1, 64));
    for (int p = 0; p < pieces; ++p) {
      Aabb part = b;
      part.min[axis] = b.min[axis] + e[axis] * float(p) / float(pieces);
      if (p + 1 < pieces) part.max[axis] = b.min[axis] + e[axis] * float(p + 1) / float(pieces);
      slabs.push_back({li, part});
    }
  }
  const size_t parts = wide.empty() ? 0 : std::clamp<size_t>(n / 4096, 1, 64);
  // A block of slabs a job, at most a few hundred blocks, then the sweep's parts: the caller
  // starts on the first jobs at once, so the longest go first.
  const size_t block = std::max<size_t>(1, (slabs.size() + 255) / 256);
  const size_t blocks = (slabs.size() + block - 1) / block;
  std::vector<std::vector<std::pair<Entity, Entity>>> found(blocks + parts);
  // A body swept is one filter test, a quarter of a plain row.
  const size_t work = n * wide.size() / 4 + slabs.size() * std::max<size_t>(8, n / 64);
  jobs::ForIfWorthIt(found.size(), work, [&](size_t job) {
    // Gathered in a list of its own: jobs growing lists that sit side by side would share
    // their cache lines.
    std::vector<std::pair<Entity, Entity>> met;
    auto meet = [&](uint32_t li, const WorldShape& ls, const Filter& lf, const Hot& o) {
      if (o.body == li || !Meets(o, lf)) return;
      // Most candidates are only near: their bounds settle it before a shape is put together.
      if (o.shape == ~0u) {
        const Aabb ob{o.p0 - glm::vec3(o.radius), o.p0 + glm::vec3(o.radius)};
        if (!AabbOverlap(ls.bounds, ob) || !Overlap(ls, Sphere(o, ob))) return;
      } else if (!AabbOverlap(ls.bounds, bounds_[o.body]) || !Overlap(ls, shapes_[o.shape])) {
        return;
      }
      met.push_back(std::minmax(entities_[li], entities_[o.body]));
    };
    if (job >= blocks) {
      std::vector<WorldShape> shapes;
      std::vector<Filter> filters;
      for (uint32_t li : wide) shapes.push_back(BodyShape(li)), filters.push_back(BodyFilter(li));
      grid_.VisitPart(job - blocks, parts, [&](const Hot& o) {
        for (size_t w = 0; w < wide.size(); ++w) meet(wide[w], shapes[w], filters[w], o);
      });
    } else {
      for (size_t k = job * block; k < std::min(slabs.size(), (job + 1) * block); ++k) {
        const uint32_t li = slabs[k].listener;
        const WorldShape ls = BodyShape(li);
        const Filter lf = BodyFilter(li);
        grid_.VisitBox(
            slabs[k].box, [&](const Hot& o) { meet(li, ls, lf, o); }, slabs[k].small);
      }
    }
    std::sort(met.begin(), met.end());
    met.erase(std::unique(met.begin(), met.end()), met.end());
    found[job] = std::move(met);
  });
  // Merged two by two, round after round: each pair is copied once a round, not once for every
  // list after its own.
  for (size_t step = 1; step < found.size(); step *= 2) {
    for (size_t a = 0; a + step < found.size(); a += 2 * step) {
      auto& to = found[a];
      auto& from = found[a + step];
      std::vector<std::pair<Entity, Entity>> both(to.size() + from.size());
      both.erase(std::set_union(to.begin(), to.end(), from.begin(), from.end(), both.begin()), both.end());
      to = std::move(both);
      from = {};
    }
  }
  std::vector<std::pair<Entity, Entity>> now =
      found.empty() ? std::vector<std::pair<Entity, Entity>>{} : std::move(found[0]);

  // The buffers, emptied and kept by entity: most pairs have a buffer on one side only.
  std::vector<std::pair<Entity, TriggerEvents*>> buffers;
  world.Query<TriggerEvents>().ForEach([&](Entity e, TriggerEvents& buf) {
    buf.clear();
    buffers.emplace_back(e, &buf);
  });
  std::sort(buffers.begin(), buffers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  auto emit = [&](std::pair<Entity, Entity> p, TriggerState s) {
    for (Entity side : {p.first, p.second}) {
      auto it = std::lower_bound(buffers.begin(), buffers.end(), side,
                                 [](const auto& b, Entity e) { return b.first < e; });
      if (it != buffers.end() && it->first == side) it->second->push_back({p.first, p.second, s});
    }
  };
  // Both lists are sorted: one merge gives enter, stay and exit in pair order.
  size_t i = 0, j = 0;
  while (i < now.size() || j < contacts_.size()) {
    if (j == contacts_.size() || (i < now.size() && now[i] < contacts_[j])) {
      emit(now[i++], TriggerState::Enter);
    } else if (i == now.size() || contacts_[j] < now[i]) {
      emit(contacts_[j++], TriggerState::Exit);
    } else {
      emit(now[i++], TriggerState::Stay);
      ++j;
    }
  }
  contacts_ = std::move(now);
}

template <class F>
void PhysicsWorld::Cast(const RayInput& ray, F&& on_hit, float radius) const {
  const glm::vec3 d = ray.end - ray.start;
  const float dd = glm::dot(d, d);
  auto test = [&](const Hot& h) -> float {
    if (!Meets(h, ray.filter)) return 1.f;
    CastResult r;
    bool hit;
    if (h.shape == ~0u) {
      // Most candidates are spheres the segment passes by: reject them without a call.
      glm::vec3 m = ray.start - h.p0;
      float rr = h.radius + radius, c = glm::dot(m, m) - rr * rr, b = glm::dot(m, d);
      if (c > 0 && (b >= 0 || b * b < dd * c)) return 1.f;
      hit = CastSegmentRound(h.p0, h.p0, rr, ray.start, ray.end, r);
    } else {
      const WorldShape& s = shapes_[h.shape];
      if (s.type == ShapeType::Capsule)
        hit = CastSegmentRound(s.p0, s.p1, s.radius + radius, ray.start, ray.end, r);
      else if (radius > 0)
        hit = physics::CastSphere(s, ray.start, ray.end, radius, r);
      else
        hit = CastSegment(s, ray.start, ray.end, r);
    }
    return hit ? on_hit(h.body, r) : 1.f;
  };
  if (radius > 0) {
    // The sweep's pieces widen by the radius: walk the box of the whole sweep.
    Aabb box{glm::min(ray.start, ray.end) - glm::vec3(radius),
             glm::max(ray.start, ray.end) + glm::vec3(radius)};
    grid_.VisitBox(box, test, MeetsSmall(ray.filter));
  } else {
    grid_.VisitSegment(ray.start, ray.end, test, MeetsSmall(ray.filter));
  }
}

namespace {
RayHit MakeHit(Entity e, uint32_t bi, const RayInput& ray, const CastResult& r, float radius) {
  glm::vec3 centre = ray.start + (ray.end - ray.start) * r.fraction;
  return {e, bi, r.fraction, centre - r.normal * radius, r.normal};
}
bool Nearer(const RayHit& a, const RayHit& b) {
  return a.fraction != b.fraction ? a.fraction < b.fraction : a.body < b.body;
}
}  // namespace

std::optional<RayHit> PhysicsWorld::CastRay(const RayInput& ray) const {
  std::optional<RayHit> best;
  Cast(
      ray,
      [&](uint32_t bi, const CastResult& r) {
        RayHit h = MakeHit(entities_[bi], bi, ray, r, 0);
        if (!best || Nearer(h, *best)) best = h;
        return best->fraction;
      },
      0);
  return best;
}

std::optional<RayHit> PhysicsWorld::CastSphere(const RayInput& ray, float radius) const {
  std::optional<RayHit> best;
  Cast(
      ray,
      [&](uint32_t bi, const CastResult& r) {
        RayHit h = MakeHit(entities_[bi], bi, ray, r, radius);
        if (!best || Nearer(h, *best)) best = h;
        return best->fraction;
      },
      radius);
  return best;
}

std::vector<RayHit> PhysicsWorld::CastRayAll(const RayInput& ray) const { return CastSphereAll(ray, 0); }

std::vector<RayHit> PhysicsWorld::CastSphereAll(const RayInput& ray, float radius) const {
  std::vector<RayHit> hits;
  Cast(
      ray,
      [&](uint32_t bi, const CastResult& r) {
        hits.push_back(MakeHit(entities_[bi], bi, ray, r, radius));
        return 1.f;
      },
      radius);
  std::sort(hits.begin(), hits.end(), Nearer);
  // A body met in two pieces of the walk gives the same hit twice.
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const RayHit& a, const RayHit& b) { return a.body == b.body; }),
             hits.end());
  return hits;
}

std::vector<DistanceHit> PhysicsWorld::PointDistanceAll(glm::vec3 point, float max_distance,
                                                        Filter filter) const {
  std::vector<DistanceHit> hits;
  Aabb box{point - glm::vec3(max_distance), point + glm::vec3(max_distance)};
  grid_.VisitBox(
      box,
      [&](const Hot& h) {
        if (!Meets(h, filter)) return;
        glm::vec3 at;
        float d = Distance(h, point, &at);
        if (d <= max_distance) hits.push_back({entities_[h.body], h.body, d, at});
      },
      MeetsSmall(filter));
  std::sort(hits.begin(), hits.end(), [](const DistanceHit& a, const DistanceHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.body < b.body;
  });
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const DistanceHit& a, const DistanceHit& b) { return a.body == b.body; }),
             hits.end());
  return hits;
}

bool PhysicsWorld::AnyWithin(glm::vec3 point, float max_distance, Filter filter) const {
  bool any = false;
  Aabb box{point - glm::vec3(max_distance), point + glm::vec3(max_distance)};
  grid_.VisitBox(
      box,
      [&](const Hot& h) {
        if (!any && Meets(h, filter) && Distance(h, point, nullptr) <= max_distance) any = true;
      },
      MeetsSmall(filter));
  return any;
}

void ApplyImpulse(PhysicsVelocity& velocity, const PhysicsMass& mass, glm::vec3 position, glm::quat rotation,
                  glm::vec3 impulse, glm::vec3 point) {
  if (mass.inverse_mass <= 0) return;
  velocity.linear += impulse * mass.inverse_mass;
  glm::vec3 com = position + rotation * mass.center_of_mass;
  glm::vec3 local = glm::conjugate(rotation) * glm::cross(point - com, impulse);
  velocity.angular += rotation * (local * mass.inverse_inertia);
}

PhysicsMass MassOf(const Collider& c, float mass) {
  PhysicsMass m;
  m.inverse_mass = mass > 0 ? 1.f / mass : 0.f;
  glm::vec3 inertia(0.f);
  switch (c.type) {
    case ShapeType::Sphere:
      inertia = glm::vec3(0.4f * mass * c.radius * c.radius);
      m.center_of_mass = c.center;
      break;
    case ShapeType::Box: {
      glm::vec3 s2 = c.size * c.size;
      inertia = mass / 12.f * glm::vec3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y);
      m.center_of_mass = c.center;
      break;
    }
    case ShapeType::Capsule: {
      // As a solid cylinder along the capsule's axis, counted in its own axes.
      float h = glm::length(c.vertex1 - c.vertex0) + 2.f * c.radius, r2 = c.radius * c.radius;
      float side = mass * (3.f * r2 + h * h) / 12.f;
      inertia = glm::vec3(side, 0.5f * mass * r2, side);
      m.center_of_mass = (c.vertex0 + c.vertex1) * 0.5f;
      break;
    }
  }
  for (int i = 0; i < 3; ++i) m.inverse_inertia[i] = inertia[i] > 0 ? 1.f / inertia[i] : 0.f;
  return m;
}

}  // namespace kestrune::physics
