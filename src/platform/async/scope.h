#pragma once
// Whatever calls back has an owner. A Scope owns subscriptions, timers, tweens, loads and
// routines; when it ends, none of them fires again and their cleanups run in reverse order.
// Windows, window parts, worlds and battle objects each have one, so most code never
// unsubscribes by hand. Ending a scope from inside one of its own callbacks is safe.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/async/task.h"

namespace kestrune {

class Scope {
 public:
  Scope() : alive_(std::make_shared<bool>(true)) {}
  ~Scope() { End(); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  bool Alive() const { return *alive_; }
  void End();

  // Checked by callbacks before they fire.
  std::weak_ptr<bool> Token() const { return alive_; }

  // Runs when the scope ends (unsubscribe, cancel a timer, stop a sound).
  void OnEnd(std::function<void()> cleanup);

  // Wraps a callback so that it does nothing once the scope has ended.
  template <class F>
  auto Bind(F f) const {
    return [token = Token(), f = std::move(f)](auto&&... args) {
      auto alive = token.lock();
      if (alive && *alive) f(std::forward<decltype(args)>(args)...);
    };
  }

  // Starts a routine owned by this scope; it runs synchronously up to its first wait.
  void Run(Task<> task);

 private:
  std::shared_ptr<bool> alive_;
  std::vector<std::function<void()>> cleanups_;
  std::vector<std::shared_ptr<async::TaskRoot>> tasks_;
};

}  // namespace kestrune
