#pragma once
// A list of callbacks for one occurrence (a click, a value change). Emitting runs the
// callbacks connected when it started, in order; a callback disconnected meanwhile is skipped.
// A Connection lets go when destroyed; connecting with a Scope ties the callback to it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/async/scope.h"

namespace kestrune {

class Connection {
 public:
  Connection() = default;
  explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, nullptr)) {}
  Connection& operator=(Connection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      disconnect_ = std::exchange(o.disconnect_, nullptr);
    }
    return *this;
  }
  ~Connection() { Disconnect(); }
  void Disconnect() {
    if (auto d = std::exchange(disconnect_, nullptr)) d();
  }
  // Keeps the callback connected for as long as the signal lives.
  void Release() { disconnect_ = nullptr; }

 private:
  std::function<void()> disconnect_;
};

template <class... Args>
class Signal {
  struct Slot {
    std::function<void(Args...)> fn;
    bool connected = true;
  };

 public:
  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Connection Connect(std::function<void(Args...)> fn) { return Add(std::move(fn), false); }
  // Runs before every callback connected so far.
  [[nodiscard]] Connection ConnectFirst(std::function<void(Args...)> fn) { return Add(std::move(fn), true); }

  // Connected until the owner ends.
  void Connect(Scope& owner, std::function<void(Args...)> fn) {
    auto c = std::make_shared<Connection>(Connect(std::move(fn)));
    owner.OnEnd([c] { c->Disconnect(); });
  }

  void Emit(Args... args) const {
    auto snapshot = *slots_;
    for (auto& slot : snapshot)
      if (slot->connected) slot->fn(args...);
  }

  bool Empty() const { return slots_->empty(); }
  void Clear() {
    for (auto& s : *slots_) s->connected = false;
    slots_->clear();
  }

 private:
  Connection Add(std::function<void(Args...)> fn, bool first) {
    auto slot = std::make_shared<Slot>(Slot{std::move(fn)});
    if (first)
      slots_->insert(slots_->begin(), slot);
    else
      slots_->push_back(slot);
    std::weak_ptr<std::vector<std::shared_ptr<Slot>>> list = slots_;
    // The connection may outlive the signal or a Clear: then its slot is gone and there is
    // nothing to let go of.
    return Connection([list, weak = std::weak_ptr<Slot>(slot)] {
      auto held = weak.lock();
      if (!held) return;
      held->connected = false;
      if (auto l = list.lock()) std::erase_if(*l, [&held](const auto& s) { return s == held; });
    });
  }

  std::shared_ptr<std::vector<std::shared_ptr<Slot>>> slots_ =
      std::make_shared<std::vector<std::shared_ptr<Slot>>>();
};

}  // namespace kestrune
