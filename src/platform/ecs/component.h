#pragma once
// Component types and their storage. Any copyable type is a component; an empty type is a tag
// and takes no storage. A type that declares `static constexpr bool kEnableable = true` can be
// switched off on an entity without being removed; queries then skip that entity. A dynamic
// buffer is the component Buffer<T>.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/ecs/entity.h"

namespace kestrune::ecs {

using TypeId = uint16_t;

// One column of an archetype: the values of one component type, a row per entity.
class Column {
 public:
  virtual ~Column() = default;
  virtual std::unique_ptr<Column> NewEmpty() const = 0;
  virtual void PushDefault() = 0;
  virtual void PushMoved(Column& from, uint32_t row) = 0;
  virtual void PushCopy(const Column& from, uint32_t row) = 0;
  virtual void SwapRemove(uint32_t row) = 0;
  virtual void* At(uint32_t row) = 0;
};

template <class T>
class TypedColumn final : public Column {
 public:
  std::vector<T> data;
  std::unique_ptr<Column> NewEmpty() const override { return std::make_unique<TypedColumn>(); }
  void PushDefault() override { data.emplace_back(); }
  void PushMoved(Column& from, uint32_t row) override {
    data.push_back(std::move(static_cast<TypedColumn&>(from).data[row]));
  }
  void PushCopy(const Column& from, uint32_t row) override {
    data.push_back(static_cast<const TypedColumn&>(from).data[row]);
  }
  void SwapRemove(uint32_t row) override {
    if (row + 1 != data.size()) data[row] = std::move(data.back());
    data.pop_back();
  }
  void* At(uint32_t row) override { return &data[row]; }
};

struct TypeInfo {
  std::string name;
  bool tag = false;
  bool enableable = false;
  std::unique_ptr<Column> (*make_column)() = nullptr;
};

namespace detail {
TypeId Register(TypeInfo info);
}  // namespace detail

const TypeInfo& Info(TypeId id);
size_t TypeCount();

template <class T>
concept Enableable = requires {
  T::kEnableable;
}
&&T::kEnableable;

template <class T>
TypeId TypeOf() {
  static_assert(std::is_copy_constructible_v<T> && std::is_default_constructible_v<T>,
                "a component is a copyable value with a default");
  static const TypeId id =
      detail::Register(TypeInfo{typeid(T).name(), std::is_empty_v<T>, Enableable<T>,
                                std::is_empty_v<T> ? nullptr : +[]() -> std::unique_ptr<Column> {
                                  return std::make_unique<TypedColumn<T>>();
                                }});
  return id;
}

// A dynamic buffer: a growable list of elements attached to one entity.
template <class T>
struct Buffer : std::vector<T> {};

// Built-in markers. Queries skip templates and disabled entities unless they ask for them.
struct Prefab {};
struct Disabled {};
// An entity that belongs to a loaded scene; unloading the scene destroys it...
struct SceneMember {
  int scene = 0;
};
// ...unless it also carries this.
struct KeepOnUnload {};
// The parent link of a child entity; set through World::SetParent.
struct Parent {
  Entity value;
};

}  // namespace kestrune::ecs
