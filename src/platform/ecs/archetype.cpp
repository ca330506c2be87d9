/*
 * Gives component types their ids and stores the rows of entities that share one set of types.
 * Columns, enabled flags and the entity list share one row number, so each push or removal changes
 * them together. PushFrom leaves the source row in place with moved-out values; SwapRemove on the
 * source then drops it.
 */
#include "platform/ecs/archetype.h"

#include <deque>
#include <mutex>

namespace kestrune::ecs {

namespace {
struct Registry {
  std::mutex mutex;
  std::deque<TypeInfo> types;  // a deque keeps references stable
};
Registry& Types() {
  static Registry r;
  return r;
}
}  // namespace

TypeId detail::Register(TypeInfo info) {
  auto& r = Types();
  std::lock_guard lock(r.mutex);
  r.types.push_back(std::move(info));
  return TypeId(r.types.size() - 1);
}

// The reference stays good after the lock is released because entries are only appended; an
// unknown id makes at() throw.
const TypeInfo& Info(TypeId id) {
  auto& r = Types();
  std::lock_guard lock(r.mutex);
  return r.types.at(id);
}

size_t TypeCount() {
  auto& r = Types();
  std::lock_guard lock(r.mutex);
  return r.types.size();
}

Archetype::Archetype(std::vector<TypeId> sorted_types) : types(std::move(sorted_types)) {
  TypeId max = 0;
  for (TypeId t : types) max = std::max(max, t);
  // Sized by the largest id: types {2, 5} give six slots, 2 at 0, 5 at 1, the rest -1.
  slot_of.assign(types.empty() ? 0 : max + 1, -1);
  columns.resize(types.size());
  enabled.resize(types.size());
  for (size_t i = 0; i < types.size(); ++i) {
    slot_of[types[i]] = int16_t(i);
    const TypeInfo& info = Info(types[i]);
    if (!info.tag) columns[i] = info.make_column();
    enableable.push_back(info.enableable);
  }
  prefab = Find(TypeOf<Prefab>()) >= 0;
  disabled = Find(TypeOf<Disabled>()) >= 0;
}

uint32_t Archetype::PushFrom(Archetype* from, uint32_t from_row, Entity e) {
  for (size_t i = 0; i < types.size(); ++i) {
    int src = from ? from->Find(types[i]) : -1;
    if (columns[i]) {
      if (src >= 0)
        columns[i]->PushMoved(*from->columns[src], from_row);
      else
        columns[i]->PushDefault();
    }
    // A type the source lacks starts enabled.
    if (enableable[i]) enabled[i].push_back(src >= 0 ? from->enabled[src][from_row] : 1);
  }
  entities.push_back(e);
  return size() - 1;
}

// `from` must hold every type of this archetype, because the found index is used directly.
uint32_t Archetype::PushCopyOf(Archetype& from, uint32_t from_row, Entity e) {
  for (size_t i = 0; i < types.size(); ++i) {
    int src = from.Find(types[i]);
    if (columns[i]) columns[i]->PushCopy(*from.columns[src], from_row);
    if (enableable[i]) enabled[i].push_back(from.enabled[src][from_row]);
  }
  entities.push_back(e);
  return size() - 1;
}

Entity Archetype::SwapRemove(uint32_t row) {
  for (size_t i = 0; i < types.size(); ++i) {
    if (columns[i]) columns[i]->SwapRemove(row);
    auto& en = enabled[i];
    if (!en.empty()) {
      en[row] = en.back();
      en.pop_back();
    }
  }
  Entity moved;
  // Removing row 1 of 4 moves row 3 there and returns its entity; removing the last row returns
  // null.
  if (row + 1 != entities.size()) {
    entities[row] = entities.back();
    moved = entities[row];
  }
  entities.pop_back();
  return moved;
}

}  // namespace kestrune::ecs
