#pragma once
// A part of a control named by its path below the control's node ("Fill", "Handle/Glow"),
// found on first use: a layout names parts that are built after the control itself. Code may
// also point it at a node directly.
#include <string>

#include "platform/scene/node.h"

namespace kestrune::widgets {

class NodeLink {
 public:
  NodeLink() = default;
  NodeLink(scene::Node* node) : ref_(node) {}  // NOLINT: a node converts to its link
  void SetPath(std::string path) {
    path_ = std::move(path);
    ref_ = {};
  }
  scene::Node* Get(const scene::Node& owner) const {
    if (!ref_ && !path_.empty()) {
      scene::Node* n = owner.Find(path_);
      ref_ = n ? n : owner.FindDeep(path_);
    }
    return ref_.get();
  }
  bool Set() const { return !path_.empty() || ref_; }

 private:
  std::string path_;
  mutable scene::NodeRef ref_;
};

}  // namespace kestrune::widgets
