#pragma once
// A result that arrives later (a load, a window opening, a reply), awaitable by any number of
// tasks. Awaiting one that is already complete does not suspend. Waiters resume inside Set or
// Fail, in the order they started waiting.
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/task.h"

namespace kestrune::async {

template <class T = void>
class Completion {
  using Stored = std::conditional_t<std::is_void_v<T>, bool, T>;
  struct State {
    std::optional<Stored> value;
    std::exception_ptr error;
    std::vector<Resumer> waiters;
  };

 public:
  Completion() : state_(std::make_shared<State>()) {}

  bool Done() const { return state_->value.has_value() || state_->error; }
  bool Failed() const { return static_cast<bool>(state_->error); }

  template <class U = Stored>
  void Set(U&& v = U{}) {
    if (Done()) return;
    state_->value.emplace(std::forward<U>(v));
    Wake();
  }
  void Fail(std::exception_ptr e) {
    if (Done()) return;
    state_->error = std::move(e);
    Wake();
  }
  void Fail(const std::string& message) { Fail(std::make_exception_ptr(std::runtime_error(message))); }

  // The value of a completed, successful completion.
  const Stored& Value() const { return *state_->value; }

  struct Awaiter {
    std::shared_ptr<State> s;
    bool await_ready() const noexcept { return s->value.has_value() || s->error; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
      s->waiters.emplace_back(h);
    }
    T await_resume() const {
      if (s->error) std::rethrow_exception(s->error);
      if constexpr (!std::is_void_v<T>) return *s->value;
    }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  void Wake() {
    auto state = state_;  // a waiter may drop the last other reference
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& w : waiters) w();
  }
  std::shared_ptr<State> state_;
};

}  // namespace kestrune::async
