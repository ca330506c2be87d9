#pragma once
// The reference pool: objects that are taken and given back often (commands, battle objects,
// their components) are kept for reuse, one free list a type. Releasing calls Clear, which
// puts the object back to its fresh state.
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kestrune::framework {

class Reference {
 public:
  virtual ~Reference() = default;
  virtual void Clear() = 0;
};

class ReferencePool {
 public:
  template <class T>
  std::unique_ptr<T> Acquire() {
    static_assert(std::is_base_of_v<Reference, T>);
    auto& list = free_[typeid(T)];
    ++stats_[typeid(T)].acquired;
    if (list.empty()) return std::make_unique<T>();
    std::unique_ptr<T> t(static_cast<T*>(list.back().release()));
    list.pop_back();
    return t;
  }
  // Clears the object and keeps it for the next Acquire of its own type.
  template <class T>
  void Release(std::unique_ptr<T> object) {
    if (!object) return;
    object->Clear();
    std::type_index type = typeid(*object);
    ++stats_[type].released;
    free_[type].emplace_back(std::move(object));
  }
  template <class T>
  size_t FreeCount() const {
    auto it = free_.find(typeid(T));
    return it == free_.end() ? 0 : it->second.size();
  }
  template <class T>
  size_t AcquiredCount() const {
    auto it = stats_.find(typeid(T));
    return it == stats_.end() ? 0 : it->second.acquired;
  }
  void ClearAll() { free_.clear(); }

 private:
  struct Stats {
    size_t acquired = 0, released = 0;
  };
  std::unordered_map<std::type_index, std::vector<std::unique_ptr<Reference>>> free_;
  std::unordered_map<std::type_index, Stats> stats_;
};

}  // namespace kestrune::framework
