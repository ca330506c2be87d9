#pragma once
// Coroutine tasks. A task runs only while the Scope that started it lives: every wait resumes
// through a Resumer, which does nothing once the owner has ended, and the owner destroys the
// suspended frame. An exception ends the routine; at the top it is logged, inside a nested
// task it passes to the awaiting task.
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace kestrune::async {

// The outermost frame of a running routine, shared by all the tasks it awaits.
struct TaskRoot {
  std::coroutine_handle<> handle;
  std::weak_ptr<bool> owner_alive;
  bool running = false;
  bool cancelled = false;
  bool finished = false;

  bool Alive() const {
    auto alive = owner_alive.lock();
    return !cancelled && !finished && alive && *alive;
  }
  void Destroy() {
    if (handle) std::exchange(handle, nullptr).destroy();
  }
};

struct PromiseBase {
  std::shared_ptr<TaskRoot> root;
  std::coroutine_handle<> continuation;
  std::exception_ptr error;

  std::suspend_always initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }
  void ReportIfTop() noexcept;
};

// Resumes a suspended task later (from a timer, a load, the next frame), unless its owner has
// ended meanwhile. Copyable; hand it to whatever completes the wait.
class Resumer {
 public:
  Resumer() = default;
  template <class P>
  explicit Resumer(std::coroutine_handle<P> h) : handle_(h), root_(h.promise().root) {}

  void operator()() const;
  bool Alive() const { return root_ && root_->Alive(); }

 private:
  std::coroutine_handle<> handle_;
  std::shared_ptr<TaskRoot> root_;
};

template <class T>
class Task;

namespace detail {
struct FinalAwaiter {
  bool await_ready() noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) return p.continuation;
    p.ReportIfTop();
    if (p.root) p.root->finished = true;
    return std::noop_coroutine();
  }
  void await_resume() noexcept {}
};

template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  FinalAwaiter final_suspend() noexcept { return {}; }
  template <class U>
  void return_value(U&& v) {
    value.emplace(std::forward<U>(v));
  }
  T Take() {
    if (error) std::rethrow_exception(error);
    return std::move(*value);
  }
};

template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object();
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void Take() {
    if (error) std::rethrow_exception(error);
  }
};
}  // namespace detail

template <class T = void>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h) : handle_(h) {}
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
  }
  ~Task() {
    if (handle_) handle_.destroy();
  }

  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
    handle_.promise().root = parent.promise().root;
    handle_.promise().continuation = parent;
    return handle_;
  }
  T await_resume() { return handle_.promise().Take(); }

  // Hands the frame over to a root; used by Scope::Run.
  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

// Starts a task as a routine of its own, owned by whoever holds the returned root. It runs
// synchronously up to its first wait.
std::shared_ptr<TaskRoot> Start(Task<void> task, std::weak_ptr<bool> owner_alive);

// Awaitable waits, all resumed from the current Loop.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Post(Resumer(h));
  }
  void await_resume() const noexcept {}
  static void Post(Resumer r);
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Post(Resumer(h));
  }
  void await_resume() const noexcept {}
  static void Post(Resumer r);
};

// Game time: follows game speed and stops while it is 0.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return seconds <= 0; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Post(seconds, Resumer(h));
  }
  void await_resume() const noexcept {}
  static void Post(double seconds, Resumer r);
};

struct WaitRealSeconds {
  double seconds;
  bool await_ready() const noexcept { return seconds <= 0; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    Post(seconds, Resumer(h));
  }
  void await_resume() const noexcept {}
  static void Post(double seconds, Resumer r);
};

}  // namespace kestrune::async

namespace kestrune {
template <class T = void>
using Task = async::Task<T>;
}
