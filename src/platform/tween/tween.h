#pragma once
// Tweens: values that move over time (a fade, a move, a cool-down bar). Game logic relies on
// them, so they follow game speed (or real time when asked), keep running while a battle is
// paused and never need drawing. Each tween is owned: by the node it moves (a destroyed
// node kills its tweens) and, when given, by a Scope. The Runner advances them once a frame.
//
//   tween::Move(node, {0, 1, 0}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete(...);
#include <functional>
#include <memory>
#include <vector>

#include "platform/async/scope.h"
#include "platform/scene/node.h"
#include "platform/tween/ease.h"

namespace kestrune::tween {

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;

  Tween& SetEase(Ease e) {
    ease_ = e;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  // loops < 0 repeats for ever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
    loops_ = loops;
    loop_type_ = type;
    return *this;
  }
  // Real time instead of game time.
  Tween& SetUnscaled(bool on = true) {
    unscaled_ = on;
    return *this;
  }
  Tween& SetOwner(const Scope& scope) {
    owner_ = scope.Token();
    has_owner_ = true;
    return *this;
  }
  Tween& OnStart(std::function<void()> fn) {
    on_start_ = std::move(fn);
    return *this;
  }
  Tween& OnUpdate(std::function<void()> fn) {
    on_update_ = std::move(fn);
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    on_complete_ = std::move(fn);
    return *this;
  }

  void Pause() { paused_ = true; }
  void Play() { paused_ = false; }
  // Back to the start (values included) and playing.
  void Restart();
  // Stops for good; with complete, jumps to the end first (its OnComplete runs).
  void Kill(bool complete = false);

  bool paused() const { return paused_; }
  bool alive() const { return !completed_ && !dead(); }
  // Killed, or its node or owner is gone.
  bool dead() const;
  bool completed() const { return completed_; }
  float duration() const { return duration_; }
  // Delay plus all loops; negative when it loops for ever.
  float TotalDuration() const;
  float elapsed() const { return elapsed_; }

 protected:
  explicit Tween(float duration) : duration_(duration) {}
  // Takes the values to start from; runs once, when the delay has passed.
  virtual void Begin() {}
  // Shows the eased progress (0 at the start of a cycle, 1 at its end).
  virtual void Apply(float progress) = 0;
  void Bind(scene::Node* node, const void* target);

 private:
  friend class Runner;
  friend class Sequence;
  // Moves to that much time after the start; returns true once finished.
  bool Seek(float elapsed);

  float duration_;
  float delay_ = 0;
  int loops_ = 1;
  LoopType loop_type_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  bool unscaled_ = false;
  bool paused_ = false;
  bool begun_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool has_owner_ = false;
  bool has_node_ = false;
  float elapsed_ = 0;
  std::weak_ptr<bool> owner_;
  scene::NodeRef node_;
  const void* target_ = nullptr;
  bool in_sequence_ = false;
  std::function<void()> on_start_, on_update_, on_complete_;
};

// Tweens one after another (Append) or together (Join), with gaps and callbacks between.
// A sequence takes its tweens over from the runner.
class Sequence : public Tween {
 public:
  Sequence() : Tween(0) { SetEase(Ease::Linear); }
  Sequence& Append(Tween& t);
  Sequence& Join(Tween& t);  // starts with the last appended one
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);

 protected:
  void Apply(float progress) override;

 private:
  struct Item {
    std::shared_ptr<Tween> tween;
    float start;
  };
  void Insert(Tween& t, float start);
  std::vector<Item> items_;
  float last_start_ = 0;
};

// Advances the live tweens; the host calls Tick once a frame.
class Runner {
 public:
  void Tick(float scaled_dt, float unscaled_dt);
  void Add(std::shared_ptr<Tween> t) { tweens_.push_back(std::move(t)); }
  // Kills the tweens that move this node (or a widget target of it) or this target.
  int KillTarget(const void* target, bool complete = false);
  void KillAll();
  size_t Count() const;

 private:
  std::vector<std::shared_ptr<Tween>> tweens_;
};

// The runner of the running game; a test installs its own.
Runner& Current();
class RunnerOverride {
 public:
  explicit RunnerOverride(Runner& r);
  ~RunnerOverride();
  RunnerOverride(const RunnerOverride&) = delete;
  RunnerOverride& operator=(const RunnerOverride&) = delete;

 private:
  Runner* previous_;
};

// Creates a tween of type T on the current runner.
template <class T, class... A>
T& Make(A&&... args) {
  auto t = std::shared_ptr<T>(new T(std::forward<A>(args)...));
  T& ref = *t;
  Current().Add(std::move(t));
  return ref;
}

inline int Kill(const void* target, bool complete = false) { return Current().KillTarget(target, complete); }
Sequence& NewSequence();

}  // namespace kestrune::tween
