// A minimal scene for the widget tests until the real one is linked: nodes, components and the
// component registry, just enough of the interface in node.h and template.h. Every definition is
// weak, so the real scene library takes over without a clash as soon as it is linked.
#include <glm/gtc/matrix_transform.hpp>

#include <charconv>
#include <map>
#include <sstream>

#include "platform/scene/node.h"
#include "platform/scene/template.h"

#define WEAK __attribute__((weak))

namespace kestrune::scene {

// Under an inactive node only the flag changes, and PropagateActive calls OnEnable later if the
// node comes to life. live_enabled_ records that OnEnable was called, which keeps OnDisable paired
// with it.
WEAK void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (node_ && node_->ActiveInHierarchy()) {
    if (on) {
      // Set before the call, so a component that disables itself inside OnEnable still gets its
      // OnDisable.
      live_enabled_ = true;
      OnEnable();
    } else if (live_enabled_) {
      live_enabled_ = false;
      OnDisable();
    }
  }
}
WEAK bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

// Holds the node weakly: a reference neither keeps it alive nor dangles, and get() gives null once
// the node is gone.
WEAK NodeRef::NodeRef(Node* node) {
  if (node) node_ = node->weak_from_this();
}
WEAK Node* NodeRef::get() const { return node_.lock().get(); }

WEAK std::shared_ptr<Node> Node::Create(std::string name) { return std::shared_ptr<Node>(new Node(std::move(name))); }
WEAK Node::Node(std::string name) : name_(std::move(name)) {}
// The body runs before the members are destroyed, so the components and children still exist
// during each OnDestroy.
WEAK Node::~Node() {
  for (auto& [type, c] : components_) c->OnDestroy();
}

WEAK std::string Node::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

WEAK Node* Node::AddChild(std::shared_ptr<Node> child) {
  // A node without a parent counts as active if its own flag is on. Hanging such a node under an
  // inactive parent therefore goes from true to false and disables its components.
  bool was = child->ActiveInHierarchy();
  if (child->parent_) child->SetParent(nullptr);
  child->parent_ = this;
  children_.push_back(child);
  child->PropagateActive(was);
  return child.get();
}
WEAK Node* Node::NewChild(std::string name) { return AddChild(Create(std::move(name))); }

WEAK void Node::SetParent(Node* parent, bool keep_world) {
  // The parent's list may hold the last owning pointer, so this one keeps the node alive through
  // the erase. With a null parent, the node then lives on only if the caller owns it too.
  auto self = shared_from_this();
  bool was = ActiveInHierarchy();
  if (parent_) std::erase(parent_->children_, self);
  parent_ = nullptr;
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(self);
  }
  PropagateActive(was);
}

// A node without a parent gives 0, the same as a first child.
WEAK int Node::SiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  for (size_t i = 0; i < c.size(); ++i)
    if (c[i].get() == this) return static_cast<int>(i);
  return 0;
}
WEAK void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto self = shared_from_this();
  auto& c = parent_->children_;
  // Taken out first, so the index counts places among the other siblings. Moving A to 1 in A B C
  // leaves B C, then gives B A C.
  std::erase(c, self);
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, self);
}
// Any index past the end is clamped to it.
WEAK void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
WEAK void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

// Applied right to left: scale, then rotation, then translation.
WEAK glm::mat4 Node::LocalMatrix() const {
  return glm::translate(glm::mat4(1), position) * glm::mat4_cast(rotation) * glm::scale(glm::mat4(1), scale);
}
WEAK glm::mat4 Node::WorldMatrix() const { return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix(); }
WEAK glm::vec3 Node::WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }

WEAK bool Node::ActiveInHierarchy() const { return active_ && (!parent_ || parent_->ActiveInHierarchy()); }
WEAK void Node::SetActive(bool on) {
  if (active_ == on) return;
  bool was = ActiveInHierarchy();
  active_ = on;
  PropagateActive(was);
}
// Callers change the flag or parent first and pass the state from before. Turning on looks at
// enabled_, turning off at live_enabled_, so a component that was never enabled gets no OnDisable.
WEAK void Node::PropagateActive(bool was_active) {
  bool now = ActiveInHierarchy();
  if (now == was_active) return;
  for (auto& [type, c] : components_) {
    if (now && c->enabled_) {
      c->live_enabled_ = true;
      c->OnEnable();
    } else if (!now && c->live_enabled_) {
      c->live_enabled_ = false;
      c->OnDisable();
    }
  }
  // A child switched off itself is inactive before and after, so its branch is skipped. The others
  // shared this node's old state, so the same value holds for them.
  for (auto& ch : children_)
    if (ch->active_) ch->PropagateActive(was_active);
}

WEAK void Node::Attach(std::type_index type, std::unique_ptr<Component> c) {
  c->node_ = this;
  // Kept because c is empty after the move below. OnCreate comes before OnEnable, with node_
  // already set for both.
  Component* raw = c.get();
  components_.emplace_back(type, std::move(c));
  raw->OnCreate();
  if (ActiveInHierarchy() && raw->enabled_) {
    raw->live_enabled_ = true;
    raw->OnEnable();
  }
}
WEAK void Node::RemoveComponent(Component* c) {
  std::erase_if(components_, [c](auto& p) {
    if (p.second.get() != c) return false;
    c->OnDestroy();
    return true;
  });
}

// Goes down one level for each part between slashes, taking the first child of that name. An empty
// path gives the node itself, and a missing part gives null.
WEAK Node* Node::Find(std::string_view path) const {
  const Node* n = this;
  while (!path.empty() && n) {
    auto slash = path.find('/');
    auto part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& ch : n->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    n = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Node*>(n);
}
// Direct children win over deeper nodes. After that the search finishes one child's whole branch
// before the next, so a deep match in the first can beat a shallower one in the second. The node
// itself is not considered.
WEAK Node* Node::FindDeep(std::string_view name) const {
  for (auto& ch : children_)
    if (ch->name_ == name) return ch.get();
  for (auto& ch : children_)
    if (auto* f = ch->FindDeep(name)) return f;
  return nullptr;
}

WEAK void Node::Destroy(float) { DestroyNow(); }
WEAK void Node::DestroyNow() {
  destroying_ = true;
  if (parent_) {
    // Detaching drops the parent's ownership. The node may be freed as this block ends, so no
    // member may be touched after it.
    auto self = shared_from_this();
    SetParent(nullptr);
  }
}

// Templates: just the attribute readers and the registry.
namespace {
// Created on first use, so a registration made while other statics are being initialised still
// finds the map ready.
std::map<std::string, ComponentFactory>& Registry() {
  static std::map<std::string, ComponentFactory> r;
  return r;
}
}  // namespace

// Registering an element again replaces its factory.
WEAK void RegisterComponent(const std::string& element, ComponentFactory factory) {
  Registry()[element] = std::move(factory);
}
// The pointer leads into the map, whose entries stay in place as others are added.
WEAK const ComponentFactory* FindComponent(const std::string& element) {
  auto it = Registry().find(element);
  return it == Registry().end() ? nullptr : &it->second;
}

WEAK std::string Attributes::String(std::string_view name, std::string_view fallback) const {
  auto it = values_.find(std::string(name));
  return it == values_.end() ? std::string(fallback) : it->second;
}
WEAK float Attributes::Float(std::string_view name, float fallback) const {
  if (!Has(name)) return fallback;
  try {
    return std::stof(String(name));
  } catch (...) {
    // Fail throws, so no return is needed here.
    Fail(std::string(name) + ": a number");
  }
}
// Goes through Float and drops the fraction: "2.7" gives 2.
WEAK int Attributes::Int(std::string_view name, int fallback) const {
  return Has(name) ? static_cast<int>(Float(name)) : fallback;
}
WEAK bool Attributes::Bool(std::string_view name, bool fallback) const {
  if (!Has(name)) return fallback;
  auto v = String(name);
  return v == "true" || v == "1" || v == "yes";
}
namespace {
// Reads n numbers parted by white space and leaves the rest of the vector at zero. Too few
// numbers, or a comma between them, end in Fail, while anything after the nth is ignored.
glm::vec4 Floats(const Attributes& a, std::string_view name, glm::vec4 fallback, int n) {
  if (!a.Has(name)) return fallback;
  std::istringstream in(a.String(name));
  glm::vec4 v(0);
  for (int i = 0; i < n; ++i)
    if (!(in >> v[i])) a.Fail(std::string(name) + ": numbers");
  return v;
}
}  // namespace
WEAK glm::vec2 Attributes::Vec2(std::string_view name, glm::vec2 fallback) const {
  return glm::vec2(Floats(*this, name, glm::vec4(fallback, 0, 0), 2));
}
WEAK glm::vec3 Attributes::Vec3(std::string_view name, glm::vec3 fallback) const {
  return glm::vec3(Floats(*this, name, glm::vec4(fallback, 0), 3));
}
WEAK glm::vec4 Attributes::Vec4(std::string_view name, glm::vec4 fallback) const {
  return Floats(*this, name, fallback, 4);
}
WEAK glm::vec4 Attributes::Color(std::string_view name, glm::vec4 fallback) const {
  if (!Has(name)) return fallback;
  auto s = String(name);
  if (s.size() != 7 && s.size() != 9) Fail(std::string(name) + ": #RRGGBB");
  // Alpha stays 1 unless the nine-character form gives a fourth pair.
  glm::vec4 c(1);
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    unsigned v = 0;
    // Pair i starts at character 1 + 2i, past the #. In #FF6A3D, i = 1 reads "6A", which is 106,
    // or about 0.416.
    std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v, 16);
    c[static_cast<int>(i)] = static_cast<float>(v) / 255.f;
  }
  return c;
}
// Names the file and line before the message, as in "win.xml:3: expected size: a number".
WEAK void Attributes::Fail(std::string_view what) const {
  throw TemplateError(file_ + ":" + std::to_string(line_) + ": expected " + std::string(what));
}

}  // namespace kestrune::scene
