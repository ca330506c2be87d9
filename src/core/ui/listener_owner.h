#pragma once
// What windows and window parts share: a Scope that owns their subscriptions, click handlers
// and routines, and short helpers that bind to it. Whatever is subscribed through these goes
// when the owner closes or is destroyed, so most owners never unsubscribe by hand.
#include <functional>
#include <memory>
#include <string_view>

#include "core/events/event_mgr.h"
#include "platform/async/scope.h"
#include "platform/scene/node.h"

namespace kestrune::widgets {
class Button;
}

namespace kestrune {

class ListenerOwner {
 public:
  Scope& scope() { return *scope_; }

 protected:
  // The node below which OnClick looks for buttons.
  virtual scene::Node* ListenRoot() const = 0;

  // Connects a click of the button named `name` (found deep below the root); logs an error
  // naming the button when there is none. Returns the button.
  widgets::Button* OnClick(std::string_view name, std::function<void()> fn);
  void OnClick(widgets::Button& button, std::function<void()> fn);

  template <class T, class... A>
  void Listen(const Event<A...>& e, void (T::*method)(A...)) {
    kestrune::Listen(*scope_, e, static_cast<T*>(this), method);
  }
  template <class... A, class F>
  void Listen(const Event<A...>& e, F&& fn) {
    kestrune::Listen(*scope_, e, std::forward<F>(fn));
  }

  // Ends what the scope owns and starts a fresh one.
  void RenewScope() { scope_ = std::make_unique<Scope>(); }
  void EndScope() { scope_->End(); }

 private:
  std::unique_ptr<Scope> scope_ = std::make_unique<Scope>();
};

}  // namespace kestrune
