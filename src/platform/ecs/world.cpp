/*
 * Keeps each entity as a slot that names an archetype, the table for one set of component types,
 * and a row in it. Adding or removing a component finds the target archetype through a cached
 * edge, then MoveTo carries the row over and corrects the slots it disturbs. Parent links live in
 * the slots, and SetParent and Destroy keep the Parent component in step with them. Moves shift
 * rows, so a component pointer must be fetched again after a structural change.
 */
#include "platform/ecs/world.h"

#include <fmt/format.h>

#include "platform/ecs/transform.h"

namespace kestrune::ecs {

// The empty type list becomes archetype 0, where Create puts new entities by that fixed index.
World::World() { ArchetypeFor({}); }
World::~World() = default;

std::string World::fmt_missing(Entity e, const std::string& type) {
  return fmt::format("entity {}:{} has no {}", e.index, e.version, type);
}

void World::Structural() const {
  if (iterating_ > 0) throw EcsError("structural change while a query walks the world");
}

World::Slot& World::Checked(Entity e) {
  if (!Exists(e)) throw EcsError(fmt::format("entity {}:{} does not exist", e.index, e.version));
  return slots_[e.index];
}

bool World::Exists(Entity e) const {
  return e.index < slots_.size() && slots_[e.index].alive && slots_[e.index].version == e.version;
}

uint32_t World::ArchetypeFor(std::vector<TypeId> types) {
  // Sorting makes the list a key that doesn't depend on the order in which components were added.
  std::sort(types.begin(), types.end());
  auto it = by_types_.find(types);
  if (it != by_types_.end()) return it->second;
  uint32_t id = uint32_t(archetypes_.size());
  archetypes_.push_back(std::make_unique<Archetype>(types));
  const Archetype& a = *archetypes_.back();
  if (!a.prefab && !a.disabled)
    for (TypeId t : a.types) {
      if (t >= holding_.size()) holding_.resize(size_t(t) + 1);
      holding_[t].push_back(id);
    }
  by_types_.emplace(std::move(types), id);
  return id;
}

// The type must not be in the archetype yet, since it is appended unchecked; Add and SetParent
// test Has first.
uint32_t World::AddEdge(uint32_t from, TypeId t) {
  auto& edges = archetypes_[from]->add_edge;
  if (auto it = edges.find(t); it != edges.end()) return it->second;
  std::vector<TypeId> types = archetypes_[from]->types;
  types.push_back(t);
  uint32_t to = ArchetypeFor(std::move(types));
  archetypes_[from]->add_edge[t] = to;
  return to;
}

// A type the archetype lacks leads back to the same archetype, so MoveTo then does nothing.
// Instantiate counts on this for prefabs without a parent.
uint32_t World::RemoveEdge(uint32_t from, TypeId t) {
  auto& edges = archetypes_[from]->remove_edge;
  if (auto it = edges.find(t); it != edges.end()) return it->second;
  std::vector<TypeId> types = archetypes_[from]->types;
  std::erase(types, t);
  uint32_t to = ArchetypeFor(std::move(types));
  archetypes_[from]->remove_edge[t] = to;
  return to;
}

void World::MoveTo(Entity e, uint32_t to) {
  Structural();
  Slot& s = slots_[e.index];
  if (s.archetype == to) return;
  Archetype& src = *archetypes_[s.archetype];
  Archetype& dst = *archetypes_[to];
  uint32_t row = dst.PushFrom(&src, s.row, e);
  // The row that fills the gap belongs to another entity, whose slot must follow: taking row 1 of
  // rows 0 to 4 puts the entity of row 4 at row 1. This needs the old s.row, so the slot is
  // updated afterwards.
  if (Entity moved = src.SwapRemove(s.row)) slots_[moved.index].row = s.row;
  s.archetype = to;
  s.row = row;
}

Entity World::Create() {
  Structural();
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = uint32_t(slots_.size());
    slots_.emplace_back();
  }
  Slot& s = slots_[index];
  s.alive = true;
  s.archetype = 0;
  Entity e{index, s.version};
  s.row = archetypes_[0]->PushFrom(nullptr, 0, e);
  ++alive_;
  return e;
}

void World::Destroy(Entity e) {
  if (!Exists(e)) return;
  Structural();
  Detach(e);
  Slot& s = slots_[e.index];
  for (Entity child : s.children) {
    if (!Exists(child)) continue;
    Slot& cs = slots_[child.index];
    if (cs.parent != e) continue;
    cs.parent = Entity::Null();
    --links_;
    // The world pose becomes the local one before the move, as a root's local transform is
    // relative to the world.
    if (auto* lw = TryGet<LocalToWorld>(child))
      if (auto* lt = TryGet<LocalTransform>(child)) *lt = {lw->position, lw->scale, lw->rotation};
    MoveTo(child, RemoveEdge(cs.archetype, TypeOf<Parent>()));
  }
  s.children.clear();
  s.holes = 0;
  // Archetype and row are read only now, because moving a child out of the same archetype may have
  // shifted this entity's row.
  Archetype& a = *archetypes_[s.archetype];
  if (Entity moved = a.SwapRemove(s.row)) slots_[moved.index].row = s.row;
  s.alive = false;
  // The new version makes old handles to this index fail Exists. The pending version is skipped by
  // starting again at 1.
  if (++s.version == kPendingVersion) s.version = 1;
  free_.push_back(e.index);
  --alive_;
}

Entity World::Instantiate(Entity prefab) {
  Slot& ps = Checked(prefab);
  Structural();
  uint32_t to = RemoveEdge(ps.archetype, TypeOf<Prefab>());
  // The copy starts as a root: it is in no parent's child list, so it must not carry Parent
  // either.
  to = RemoveEdge(to, TypeOf<Parent>());
  Entity e = Create();
  // Create may have grown slots_ and left ps dangling, so both slots are looked up afresh.
  Slot& src = slots_[prefab.index];
  Slot& s = slots_[e.index];
  archetypes_[0]->SwapRemove(s.row);  // the fresh entity is the last row of the empty archetype
  s.archetype = to;
  s.row = archetypes_[to]->PushCopyOf(*archetypes_[src.archetype], src.row, e);
  return e;
}

// Clears the link in the slots only; callers deal with the Parent component. The child's place
// becomes a null hole, which keeps the siblings' index_in_parent right.
void World::Detach(Entity child) {
  Slot& cs = slots_[child.index];
  if (!cs.parent) return;
  --links_;
  if (Exists(cs.parent)) {
    Slot& ps = slots_[cs.parent.index];
    ps.children[cs.index_in_parent] = Entity::Null();
    ++ps.holes;
  }
  cs.parent = Entity::Null();
}

void World::SetParent(Entity child, Entity parent) {
  Checked(child);
  if (parent && !Exists(parent))
    throw EcsError(fmt::format("parent {}:{} does not exist", parent.index, parent.version));
  if (parent == child) throw EcsError("an entity cannot be its own parent");
  Detach(child);
  if (!parent) {
    if (Has<Parent>(child)) MoveTo(child, RemoveEdge(slots_[child.index].archetype, TypeOf<Parent>()));
    return;
  }
  Slot& ps = slots_[parent.index];
  Slot& cs = slots_[child.index];
  cs.parent = parent;
  ++links_;
  // Holes count here: after {A, null, C} a new child gets index 3, and the next Children call
  // closes the gap and makes it 2.
  cs.index_in_parent = uint32_t(ps.children.size());
  ps.children.push_back(child);
  if (!Has<Parent>(child)) MoveTo(child, AddEdge(cs.archetype, TypeOf<Parent>()));
  *TryGet<Parent>(child) = Parent{parent};
}

Entity World::ParentOf(Entity e) const { return Exists(e) ? slots_[e.index].parent : Entity::Null(); }

// The span views the slot's own list, so copy it before changing links or destroying entities in a
// loop.
std::span<const Entity> World::Children(Entity e) {
  if (!Exists(e)) return {};
  Slot& s = slots_[e.index];
  if (s.holes > 0) {
    // Removal leaves holes; closing them here keeps many removals near linear.
    size_t out = 0;
    for (Entity c : s.children) {
      if (!c) continue;
      slots_[c.index].index_in_parent = uint32_t(out);
      s.children[out++] = c;
    }
    s.children.resize(out);
    s.holes = 0;
  }
  return s.children;
}

bool World::AnyWith(TypeId t) const {
  for (uint32_t id : Holding(t)) {
    const Archetype* a = archetypes_[id].get();
    if (a->size() == 0) continue;
    int c = a->Find(t);
    if (!a->enableable[c]) return true;
    for (uint8_t on : a->enabled[c])
      if (on) return true;
  }
  return false;
}

void World::UnloadScene(int scene) {
  std::vector<Entity> doomed;
  TypeId member = TypeOf<SceneMember>(), keep = TypeOf<KeepOnUnload>();
  // Going through the archetypes directly rather than Holding also catches templates and disabled
  // entities. Entities are collected first because Destroy moves rows about.
  for (auto& a : archetypes_) {
    int col = a->Find(member);
    if (col < 0 || a->Find(keep) >= 0) continue;
    auto* data = a->Data<SceneMember>(col);
    for (uint32_t r = 0; r < a->size(); ++r)
      if (data[r].scene == scene) doomed.push_back(a->entities[r]);
  }
  for (Entity e : doomed) Destroy(e);
}

}  // namespace kestrune::ecs
