#pragma once
// The physics world over the entities: each step moves the dynamic bodies, takes a snapshot of
// every collider at its world pose, files the snapshot in a hashed grid and refills the trigger
// buffers. Queries read the snapshot of the last step; they do not change it, so parallel jobs
// may query at once.
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/ecs/query.h"
#include "platform/ecs/world.h"
#include "platform/physics/bodies.h"
#include "platform/physics/grid.h"
#include "platform/physics/shapes.h"

namespace kestrune::physics {

struct RayInput {
  glm::vec3 start{0.f}, end{0.f};
  Filter filter;
};

struct RayHit {
  ecs::Entity entity;
  uint32_t body = 0;
  float fraction = 0;
  glm::vec3 position{0.f};
  glm::vec3 normal{0.f};
};

struct DistanceHit {
  ecs::Entity entity;
  uint32_t body = 0;
  float distance = 0;  // negative when the point is inside
  glm::vec3 position{0.f};
};

struct PhysicsSettings {
  float cell_size = 16.f;   // at least; cells grow to the widest small body
  float large_size = 40.f;  // bodies wider than this are checked by every query
  glm::vec3 gravity{0.f, -9.81f, 0.f};
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {}) : settings_(settings) {}

  // Moves the dynamic bodies by dt, updates the world poses, rebuilds the snapshot and fills
  // the trigger buffers. The drawing matrices are left to the frame's transform update.
  void Step(ecs::World& world, float dt);
  // Only the snapshot, from the current world transforms.
  void Rebuild(ecs::World& world);

  std::optional<RayHit> CastRay(const RayInput& ray) const;
  // Every body the segment meets, nearest first.
  std::vector<RayHit> CastRayAll(const RayInput& ray) const;
  // The first body a sphere of `radius` meets when swept along the segment.
  std::optional<RayHit> CastSphere(const RayInput& ray, float radius) const;
  // Every body a sphere of `radius` meets when swept along the segment, nearest first.
  std::vector<RayHit> CastSphereAll(const RayInput& ray, float radius) const;
  // Every body within max_distance of the point, nearest first.
  std::vector<DistanceHit> PointDistanceAll(glm::vec3 point, float max_distance, Filter filter) const;
  bool AnyWithin(glm::vec3 point, float max_distance, Filter filter) const;

  // The snapshot, in query order of the bodies.
  size_t BodyCount() const { return entities_.size(); }
  ecs::Entity BodyEntity(uint32_t body) const { return entities_[body]; }
  WorldShape BodyShape(uint32_t body) const;
  Filter BodyFilter(uint32_t body) const;
  const PhysicsSettings& settings() const { return settings_; }

 private:
  // What a query reads of each candidate, kept small and copied into grid order.
  struct Hot {
    glm::vec3 p0;  // a sphere's centre
    float radius;
    uint32_t body;
    uint32_t belongs_to, collides_with;
    uint32_t shape;  // a capsule or box in shapes_, or ~0u for a sphere
  };
  static bool Meets(const Hot& h, const Filter& f) {
    return (f.belongs_to & h.collides_with) && (h.belongs_to & f.collides_with);
  }
  // Whether a filter may meet any body in the grid's cells: most queries look for a few large
  // bodies (the shields) and need not walk the crowd's cells at all.
  bool MeetsSmall(const Filter& f) const { return Filter::Meet(f, small_layers_); }
  // A listener whose box spans more than a slab's cells, and more than the bodies over this,
  // sweeps every body instead; a smaller one looks in slabs of about this many cells.
  static constexpr int64_t kCellsPerSweptBody = 128, kSlabCells = 256;
  static WorldShape Sphere(const Hot& h, const Aabb& bounds);
  float Distance(const Hot& h, glm::vec3 point, glm::vec3* closest) const;
  static void Integrate(const ecs::Chunk& chunk, glm::vec3 g, float dt);
  void FillTriggers(ecs::World& world);
  template <class F>
  void Cast(const RayInput& ray, F&& on_hit, float radius) const;

  PhysicsSettings settings_;
  std::vector<ecs::Entity> entities_;
  std::vector<Hot> hot_;
  std::vector<WorldShape> shapes_;  // capsules and boxes
  std::vector<Aabb> bounds_;
  std::vector<uint32_t> listeners_;  // bodies whose entity keeps a trigger buffer
  Filter small_layers_;              // every layer a small body belongs to and collides with
  HashGrid<Hot> grid_;
  std::vector<std::pair<ecs::Entity, ecs::Entity>> contacts_;  // sorted, from the last step
};

// Pushes a body at a world point; a body whose inverse mass is 0 does not respond.
void ApplyImpulse(PhysicsVelocity& velocity, const PhysicsMass& mass, glm::vec3 position, glm::quat rotation,
                  glm::vec3 impulse, glm::vec3 point);
// Mass properties of a solid of the collider's shape with the given mass.
PhysicsMass MassOf(const Collider& collider, float mass);

}  // namespace kestrune::physics
