#pragma once
// The base of reusable window parts (a panel, a cell, a message box). A part is made in two
// steps: construction only stores plain fields, then Make stores the parent and runs the
// part's own Init and AddListener, which may be overridden. Its subscriptions belong to its
// scope and go at Destroy.
#include <memory>
#include <utility>

#include "core/ui/listener_owner.h"
#include "platform/scene/node.h"

namespace kestrune {

class UIControl : public ListenerOwner {
 public:
  virtual ~UIControl();
  UIControl() = default;
  UIControl(const UIControl&) = delete;
  UIControl& operator=(const UIControl&) = delete;

  template <class T, class... A>
  static std::unique_ptr<T> Make(scene::Node* parent, A&&... args) {
    auto part = std::make_unique<T>(std::forward<A>(args)...);
    part->parentTrans = parent;
    part->Init();
    part->AddListener();
    return part;
  }

  scene::NodeRef parentTrans;
  scene::NodeRef transform;

  virtual void AddListener() {}
  virtual void RemoveListener() {}
  // RemoveListener, ends the scope and destroys the part's node.
  virtual void Destroy();
  virtual void Init() {}

 protected:
  scene::Node* ListenRoot() const override { return transform.get(); }
};

}  // namespace kestrune
