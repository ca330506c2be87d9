#pragma once
// The entity world: creates and destroys entities, adds, reads and removes their components,
// keeps templates, parent links with ordered children and singletons. Everything here runs on
// the main thread; parallel jobs read and write component values and record structural changes
// in command buffers. A structural change while a query walks the world is refused.
#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ecs/archetype.h"
#include "platform/ecs/component.h"
#include "platform/ecs/entity.h"

namespace kestrune::ecs {

template <class... T>
class Query;

struct Time {
  float delta = 0;     // seconds of this frame
  double elapsed = 0;  // seconds since the world began
};

struct EcsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time time;

  Entity Create();
  template <class... T>
  Entity Create(T... values) {
    Entity e = Create();
    (Add<T>(e, std::move(values)), ...);
    return e;
  }
  // Destroys the entity; its children become roots at their current world pose.
  void Destroy(Entity e);
  bool Exists(Entity e) const;
  size_t EntityCount() const { return alive_; }

  // Adds the component, or overwrites it when the entity has it already.
  template <class T>
  T& Add(Entity e, T value = {}) {
    Checked(e);
    if (!Has<T>(e)) MoveTo(e, AddEdge(slots_[e.index].archetype, TypeOf<T>()));
    if constexpr (std::is_empty_v<T>) {
      static T tag;
      return tag;
    } else {
      T* p = TryGet<T>(e);
      *p = std::move(value);
      return *p;
    }
  }
  template <class T>
  T& Set(Entity e, T value) {
    return Add<T>(e, std::move(value));
  }
  template <class T>
  void Remove(Entity e) {
    if (!Has<T>(e)) return;
    if constexpr (std::is_same_v<T, Parent>) {
      SetParent(e, Entity::Null());
    } else {
      MoveTo(e, RemoveEdge(slots_[e.index].archetype, TypeOf<T>()));
    }
  }
  template <class T>
  bool Has(Entity e) const {
    if (!Exists(e)) return false;
    return archetypes_[slots_[e.index].archetype]->Find(TypeOf<T>()) >= 0;
  }
  template <class T>
  T* TryGet(Entity e) {
    if (!Exists(e)) return nullptr;
    const Slot& s = slots_[e.index];
    Archetype& a = *archetypes_[s.archetype];
    int col = a.Find(TypeOf<T>());
    if (col < 0 || std::is_empty_v<T>) return nullptr;
    return a.Data<T>(col) + s.row;
  }
  template <class T>
  T& Get(Entity e) {
    if (T* p = TryGet<T>(e)) return *p;
    throw EcsError(fmt_missing(e, Info(TypeOf<T>()).name));
  }

  // Enableable components and tags: switched off, the component stays but queries skip it.
  template <Enableable T>
  void SetEnabled(Entity e, bool on) {
    Slot& s = Checked(e);
    Archetype& a = *archetypes_[s.archetype];
    int col = a.Find(TypeOf<T>());
    if (col < 0) throw EcsError(fmt_missing(e, Info(TypeOf<T>()).name));
    a.enabled[col][s.row] = on;
  }
  template <Enableable T>
  bool IsEnabled(Entity e) const {
    if (!Exists(e)) return false;
    const Slot& s = slots_[e.index];
    const Archetype& a = *archetypes_[s.archetype];
    int col = a.Find(TypeOf<T>());
    return col >= 0 && a.enabled[col][s.row];
  }

  template <class T>
  Buffer<T>& AddBuffer(Entity e) {
    return Add<Buffer<T>>(e, {});
  }
  template <class T>
  Buffer<T>& GetBuffer(Entity e) {
    return Get<Buffer<T>>(e);
  }

  // The one entity that carries T (templates and disabled entities aside).
  template <class T>
  Entity SingletonEntity() const {
    Entity found;
    int count = 0;
    TypeId t = TypeOf<T>();
    for (uint32_t id : Holding(t)) {
      const Archetype* a = archetypes_[id].get();
      if (a->size() == 0) continue;
      count += a->size();
      found = a->entities[0];
    }
    if (count != 1)
      throw EcsError("expected one entity with " + Info(t).name + ", found " + std::to_string(count));
    return found;
  }
  template <class T>
  T& Singleton() {
    return Get<T>(SingletonEntity<T>());
  }
  template <class T>
  bool HasSingleton() const {
    for (uint32_t id : Holding(TypeOf<T>()))
      if (archetypes_[id]->size() > 0) return true;
    return false;
  }

  // Templates: an entity with Prefab matches no query; an instance copies its components.
  Entity Instantiate(Entity prefab);

  // Parent links. A child is appended after its parent's other children; a null parent makes
  // the entity a root. The local transform is left as it is.
  void SetParent(Entity child, Entity parent);
  Entity ParentOf(Entity e) const;
  std::span<const Entity> Children(Entity e);
  // How many entities have a parent.
  size_t ParentLinks() const { return links_; }
  bool HasChildren(Entity e) const {
    return Exists(e) && slots_[e.index].children.size() > slots_[e.index].holes;
  }

  // Destroys the entities of a scene, except those marked KeepOnUnload.
  void UnloadScene(int scene);

  template <class... T>
  ecs::Query<T...> Query();

  // Whether some entity has the component, enabled (templates and disabled entities aside).
  bool AnyWith(TypeId t) const;

  bool Iterating() const { return iterating_ > 0; }

 private:
  template <class... T>
  friend class ecs::Query;
  friend class IterationGuard;

  struct Slot {
    uint32_t version = 1;
    uint32_t archetype = 0;
    uint32_t row = 0;
    bool alive = false;
    Entity parent;
    uint32_t index_in_parent = 0;
    uint32_t holes = 0;  // destroyed or moved children not yet compacted away
    std::vector<Entity> children;
  };

  Slot& Checked(Entity e);
  std::span<const uint32_t> Holding(TypeId t) const {
    if (t >= holding_.size()) return {};
    return holding_[t];
  }
  uint32_t ArchetypeFor(std::vector<TypeId> types);
  uint32_t AddEdge(uint32_t from, TypeId t);
  uint32_t RemoveEdge(uint32_t from, TypeId t);
  void MoveTo(Entity e, uint32_t archetype);
  void Structural() const;
  void Detach(Entity child);
  static std::string fmt_missing(Entity e, const std::string& type);

  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t alive_ = 0;
  size_t links_ = 0;
  std::vector<std::unique_ptr<Archetype>> archetypes_;
  std::map<std::vector<TypeId>, uint32_t> by_types_;
  // For each type, the archetypes that hold it (templates and disabled ones left out), so that
  // the systems' per-frame checks look at those alone.
  std::vector<std::vector<uint32_t>> holding_;
  int iterating_ = 0;
};

// Marks the world as walked by a query for its lifetime.
class IterationGuard {
 public:
  explicit IterationGuard(World& w) : w_(w) { ++w_.iterating_; }
  ~IterationGuard() { --w_.iterating_; }
  IterationGuard(const IterationGuard&) = delete;
  IterationGuard& operator=(const IterationGuard&) = delete;

 private:
  World& w_;
};

}  // namespace kestrune::ecs
