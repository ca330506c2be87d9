#pragma once
// An archetype holds every entity with one exact set of component types, each type in a dense
// column, so a query walks plain arrays. Rows are cut into fixed-size chunks for parallel jobs;
// the cut does not depend on the number of threads.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ecs/component.h"
#include "platform/ecs/entity.h"

namespace kestrune::ecs {

inline constexpr uint32_t kChunkRows = 128;

struct Archetype {
  explicit Archetype(std::vector<TypeId> sorted_types);

  std::vector<TypeId> types;                     // sorted
  std::vector<std::unique_ptr<Column>> columns;  // parallel to types; null for tags
  std::vector<std::vector<uint8_t>> enabled;     // parallel to types; empty unless enableable
  std::vector<uint8_t> enableable;               // parallel to types
  std::vector<int16_t> slot_of;                  // type id -> index in types, or -1
  std::vector<Entity> entities;
  std::unordered_map<TypeId, uint32_t> add_edge, remove_edge;
  bool prefab = false, disabled = false;

  uint32_t size() const { return uint32_t(entities.size()); }
  int Find(TypeId t) const { return t < slot_of.size() ? slot_of[t] : -1; }
  template <class T>
  T* Data(int slot) {
    return static_cast<TypedColumn<T>*>(columns[slot].get())->data.data();
  }
  // Appends a row, moving the shared columns from `from` (or default values).
  uint32_t PushFrom(Archetype* from, uint32_t from_row, Entity e);
  uint32_t PushCopyOf(Archetype& from, uint32_t from_row, Entity e);
  // Removes a row by moving the last into it; returns the entity moved, or null.
  Entity SwapRemove(uint32_t row);
};

}  // namespace kestrune::ecs
