/*
 * Keeps one callback list per event id and raises events through it. Callbacks may add, remove,
 * clear or raise again in the middle of a raise, so removal only marks a callback dead, and the
 * list is compacted once no raise is walking it. lists_ and ids_ hold the same ids; ids_ adds the
 * order in which Describe prints them.
 */
#include "core/events/event_table.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

namespace kestrune {

std::string EventTable::Demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  // Copied before the free below; a name that can't be demangled is used as it is.
  std::string result = status == 0 && out ? out : name;
  std::free(out);
  auto colon = result.rfind("::");
  return colon == std::string::npos ? result : result.substr(colon + 2);
}

void EventTable::Add(const std::string& id, std::shared_ptr<Callback> cb) {
  auto& list = lists_[id];
  if (!list) {
    list = std::make_shared<List>();
    ids_.push_back(id);
  }
  list->items.push_back(std::move(cb));
}

void EventTable::Remove(const std::string& id, std::type_index sig, const void* target, const Key& method) {
  auto it = lists_.find(id);
  if (it == lists_.end()) return;
  auto list = it->second;
  auto found = std::find_if(list->items.begin(), list->items.end(), [&](const auto& cb) {
    // Skipping dead entries lets a second removal during one raise reach the next equal callback.
    return cb->live && cb->signature == sig && cb->target == target && cb->method == method;
  });
  if (found == list->items.end()) return;
  (*found)->live = false;
  // Erasing during a raise would shift the indexes Raise walks by, so its Done guard compacts
  // instead.
  if (list->raising == 0) Compact(id, *list);
}

// Erasing the id drops the table's own reference to the list, so the caller must hold one.
void EventTable::Compact(const std::string& id, List& list) {
  std::erase_if(list.items, [](const auto& cb) { return !cb->live; });
  if (list.items.empty()) {
    lists_.erase(id);
    std::erase(ids_, id);
  }
}

void EventTable::Raise(const std::string& id, std::type_index sig, void* args) {
  if (counting_) ++raised_[id];
  auto it = lists_.find(id);
  if (it == lists_.end()) return;
  auto list = it->second;  // keeps the list while callbacks change the table
  // Fixed here, so callbacks appended during the raise are not reached.
  const size_t n = list->items.size();
  ++list->raising;
  // As a destructor this also runs when a callback throws; with nested raises of one id only the
  // outermost compacts.
  struct Done {
    EventTable* table;
    const std::string& id;
    std::shared_ptr<List>& list;
    ~Done() {
      if (--list->raising == 0) {
        auto found = table->lists_.find(id);
        // Clear followed by a new listener may have put another list under this id.
        if (found != table->lists_.end() && found->second == list) table->Compact(id, *list);
      }
    }
  } done{this, id, list};
  for (size_t k = 0; k < n && k < list->items.size(); ++k) {
    // With three callbacks, LastAdded visits indexes 2, 1, 0.
    size_t i = order_ == Order::FirstAdded ? k : n - 1 - k;
    if (i >= list->items.size()) continue;
    auto cb = list->items[i];
    // invoke casts args to its own tuple type, so the signature must match first.
    if (cb->live && cb->signature == sig) cb->invoke(args);
  }
}

void EventTable::Clear() {
  // A raise in progress still holds its list; the dead marks stop it from calling the rest.
  for (auto& [id, list] : lists_)
    for (auto& cb : list->items) cb->live = false;
  lists_.clear();
  ids_.clear();
}

int EventTable::Count(const std::string& id) const {
  auto it = lists_.find(id);
  if (it == lists_.end()) return 0;
  return static_cast<int>(std::count_if(it->second->items.begin(), it->second->items.end(),
                                        [](const auto& cb) { return cb->live; }));
}

std::string EventTable::Describe() const {
  const std::string rule(47, '-');
  std::string out = rule + "\n";
  for (const auto& id : ids_) {
    int count = Count(id);
    // Every callback of an id can be dead while a raise still holds off the compaction.
    if (count == 0) continue;
    out += "eventID=" + id + "\n";
    out += "event=" + std::to_string(count) + "\n";
    for (const auto& cb : lists_.at(id)->items)
      if (cb->live) out += "cs:" + cb->owner + ",event name:" + id + "\n";
  }
  out += rule + "\n";
  return out;
}

}  // namespace kestrune
