#pragma once
// One table from event id to an ordered list of callbacks. The global bus (EventMgr) is one;
// every battle object has another for its own events, which call their listeners from last to
// first.
//
// A raise calls, in order, the callbacks that were in the list when it started and whose
// argument list is the raise's; a callback added during a raise waits for the next one. Two
// callbacks are equal when they have the same argument list, target and method; removing takes
// away the first equal one. Listeners that belong to a Scope are removed when it ends.
#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/events/event.h"
#include "platform/async/scope.h"

namespace kestrune {

class EventTable {
 public:
  enum class Order { FirstAdded, LastAdded };
  explicit EventTable(Order order = Order::FirstAdded) : order_(order) {}
  EventTable(const EventTable&) = delete;
  EventTable& operator=(const EventTable&) = delete;

  template <class T, class... A>
  void AddListener(const Event<A...>& e, T* target, void (T::*method)(A...)) {
    Add(e.id, MakeCallback<A...>(target, MethodKey(method), TypeName<T>(),
                                 [target, method](A... a) { (target->*method)(a...); }));
  }
  template <class T, class... A>
  void RemoveListener(const Event<A...>& e, T* target, void (T::*method)(A...)) {
    Remove(e.id, Signature<A...>(), target, MethodKey(method));
  }

  // A plain callback, told apart from others by its key.
  template <class... A>
  void AddListener(const Event<A...>& e, const void* key, std::function<void(A...)> fn) {
    Add(e.id, MakeCallback<A...>(key, Key{}, "function", std::move(fn)));
  }
  template <class... A>
  void RemoveListener(const Event<A...>& e, const void* key) {
    Remove(e.id, Signature<A...>(), key, Key{});
  }

  template <class... A, class... B>
  void Dispatch(const Event<A...>& e, B&&... args) {
    static_assert(sizeof...(A) == sizeof...(B), "wrong number of event arguments");
    std::tuple<A...> values(std::forward<B>(args)...);
    Raise(e.id, Signature<A...>(), &values);
  }

  void Clear();
  // Listener count of an id (0 when it has none).
  int Count(const std::string& id) const;
  // The whole table, one block an id, for the debug log.
  std::string Describe() const;

  // From now on counts every raise by id, whether anyone listens or not.
  void CountRaises() { counting_ = true; }
  // The raises counted since the last call, by id; the counts start again from 0.
  std::map<std::string, int64_t> TakeRaised() { return std::exchange(raised_, {}); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  struct Callback {
    std::type_index signature;
    const void* target;
    Key method;
    std::string owner;
    std::function<void(void*)> invoke;
    bool live = true;
  };
  struct List {
    std::vector<std::shared_ptr<Callback>> items;
    int raising = 0;
  };

  template <class... A>
  static std::type_index Signature() {
    return typeid(std::tuple<A...>);
  }
  template <class M>
  static Key MethodKey(M method) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key key{};
    std::memcpy(key.data(), &method, sizeof(M));
    return key;
  }
  template <class T>
  static std::string TypeName() {
    return Demangle(typeid(T).name());
  }
  static std::string Demangle(const char* name);

  template <class... A, class F>
  static std::shared_ptr<Callback> MakeCallback(const void* target, Key method, std::string owner, F fn) {
    return std::make_shared<Callback>(Callback{
        Signature<A...>(), target, method, std::move(owner),
        [fn = std::move(fn)](void* args) { std::apply(fn, *static_cast<std::tuple<A...>*>(args)); }});
  }

  void Add(const std::string& id, std::shared_ptr<Callback> cb);
  void Remove(const std::string& id, std::type_index sig, const void* target, const Key& method);
  void Raise(const std::string& id, std::type_index sig, void* args);
  void Compact(const std::string& id, List& list);

  Order order_;
  std::unordered_map<std::string, std::shared_ptr<List>> lists_;
  std::vector<std::string> ids_;  // table order, for Describe
  bool counting_ = false;
  std::map<std::string, int64_t> raised_;
};

// Subscribes a method for as long as the scope lives.
template <class T, class... A>
void Listen(Scope& scope, EventTable& table, const Event<A...>& e, T* target, void (T::*method)(A...)) {
  table.AddListener(e, target, method);
  scope.OnEnd([&table, e, target, method] { table.RemoveListener(e, target, method); });
}

// Subscribes a function for as long as the scope lives.
template <class... A, class F>
void Listen(Scope& scope, EventTable& table, const Event<A...>& e, F&& fn) {
  auto key = std::make_shared<char>();
  table.AddListener(e, key.get(), std::function<void(A...)>(std::forward<F>(fn)));
  scope.OnEnd([&table, e, key] { table.RemoveListener(e, key.get()); });
}

}  // namespace kestrune
