#pragma once
// The game's global event bus: windows, worlds, models, battle objects and the simulation's
// results talk through it instead of calling each other. Every raise is synchronous and runs
// on the main thread.
#include <string>

#include "core/events/event_table.h"
#include "platform/host/log.h"

namespace kestrune {

class EventMgr {
 public:
  static EventTable& Table();

  template <class T, class... A>
  static void AddListener(const Event<A...>& e, T* target, void (T::*method)(A...)) {
    Table().AddListener(e, target, method);
  }
  template <class T, class... A>
  static void RemoveListener(const Event<A...>& e, T* target, void (T::*method)(A...)) {
    Table().RemoveListener(e, target, method);
  }
  template <class... A, class... B>
  static void Dispatch(const Event<A...>& e, B&&... args) {
    Table().Dispatch(e, std::forward<B>(args)...);
  }
  static void Clear() { Table().Clear(); }
  static void Log() { log::Debug("{}", Table().Describe()); }
};

// Subscribes to the global bus for as long as the scope lives.
template <class T, class... A>
void Listen(Scope& scope, const Event<A...>& e, T* target, void (T::*method)(A...)) {
  Listen(scope, EventMgr::Table(), e, target, method);
}
template <class... A, class F>
void Listen(Scope& scope, const Event<A...>& e, F&& fn) {
  Listen(scope, EventMgr::Table(), e, std::forward<F>(fn));
}

}  // namespace kestrune
