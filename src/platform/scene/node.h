#pragma once
// The scene: a tree of named nodes with transforms, active flags, layers, tags and components.
// Windows, window parts and battle objects are all nodes; search by name or path also finds
// inactive nodes. Nodes are owned by their parent (roots by the Stage); everyone else holds a
// NodeRef, a checked handle that reads as empty once the node is destroyed.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kestrune::scene {

class Node;
class Stage;

// Behaviour attached to a node. The hooks run in this order: OnCreate when added, OnEnable and
// OnDisable as the node becomes active in the hierarchy or not, OnStart before the first
// Update it gets, Update and LateUpdate every frame while enabled and active, OnDestroy when the
// node or the component goes.
class Component {
 public:
  virtual ~Component() = default;
  Node& node() const { return *node_; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its node active in the hierarchy.
  bool IsActiveAndEnabled() const;

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  // The empty hooks note that they are empty, and the stage's passes skip them from then on:
  // an override must not call these.
  virtual void Update(float dt) { empty_update_ = true; }
  virtual void LateUpdate(float dt) { empty_late_update_ = true; }
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Stage;
  friend class DeferHooks;
  void Refresh();  // runs OnEnable or OnDisable when the live state changed
  void Count();    // keeps the counts of the nodes above in step with this component's hooks

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool removed_ = false;
  bool live_enabled_ = false;  // OnEnable ran without a matching OnDisable
  bool empty_update_ = false, empty_late_update_ = false;
  bool counted_update_ = false, counted_late_update_ = false;
};

// Holds back OnCreate and OnEnable of the components added while it lives and runs them, in
// the order of addition, when it ends: a template's components see the whole tree built.
class DeferHooks {
 public:
  DeferHooks();
  ~DeferHooks();
  DeferHooks(const DeferHooks&) = delete;
  DeferHooks& operator=(const DeferHooks&) = delete;
};

class NodeRef {
 public:
  NodeRef() = default;
  NodeRef(Node* node);  // NOLINT: a node converts to its handle
  Node* get() const;
  Node* operator->() const { return get(); }
  Node& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const NodeRef& o) const { return get() == o.get(); }

 private:
  std::weak_ptr<Node> node_;
};

// Named layers. A layer is a number 0..31; masks have one bit a layer.
namespace layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int Enemy = 8;
inline constexpr int SpaceStation = 9;
inline constexpr int TurretSite = 10;
// The number of a named layer ("UI", "Enemy", "SpaceStation", "TurretSite", "Default"), or -1.
int FromName(std::string_view name);
std::string_view Name(int layer);  // "" for an unnamed layer
inline constexpr uint32_t Mask(int layer) { return 1u << layer; }
inline constexpr uint32_t All = ~0u;
}  // namespace layers

class Node : public std::enable_shared_from_this<Node> {
 public:
  static std::shared_ptr<Node> Create(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // "Root/Child/Leaf".
  std::string Path() const;

  // Hierarchy. SetParent(nullptr) makes the node a root of its stage.
  Node* parent() const { return parent_; }
  Stage* stage() const { return stage_; }
  const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
  Node* AddChild(std::shared_ptr<Node> child);
  Node* NewChild(std::string name);
  void SetParent(Node* parent, bool keep_world = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  // Local transform, parent-relative.
  glm::vec3 position{0.f};
  glm::quat rotation{1.f, 0.f, 0.f, 0.f};
  glm::vec3 scale{1.f};

  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  glm::vec3 WorldPosition() const;
  glm::quat WorldRotation() const;
  void SetWorldPosition(const glm::vec3& p);
  void SetWorldRotation(const glm::quat& q);
  glm::vec3 Forward() const;  // world +z
  glm::vec3 Up() const;
  glm::vec3 Right() const;

  // Activity: a node is active in the hierarchy when it and all its ancestors are active.
  bool active_self() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool on);

  int layer = 0;
  std::string tag;
  // Sets the layer of this node and everything below it.
  void SetLayerDeep(int l);

  // Components, at most one of each type.
  template <class C, class... A>
  C& Add(A&&... args) {
    auto c = std::make_unique<C>(std::forward<A>(args)...);
    C& ref = *c;
    Attach(typeid(C), std::move(c));
    return ref;
  }
  template <class C>
  C* Get() const {
    for (auto& [type, c] : components_)
      if (auto* p = dynamic_cast<C*>(c.get()); p && !c->removed_) return p;
    return nullptr;
  }
  template <class C>
  C& GetOrAdd() {
    if (auto* c = Get<C>()) return *c;
    return Add<C>();
  }
  template <class C>
  C* GetInParents() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* c = n->Get<C>()) return c;
    return nullptr;
  }
  // Depth first, this node first, inactive nodes included.
  template <class C>
  void GetInChildren(std::vector<C*>& out) const {
    if (auto* c = Get<C>()) out.push_back(c);
    for (auto& ch : children_) ch->GetInChildren(out);
  }
  // Runs OnDisable and OnDestroy now; the component itself is freed at the end of the frame.
  void RemoveComponent(Component* c);
  const std::vector<std::pair<std::type_index, std::unique_ptr<Component>>>& components() const {
    return components_;
  }

  // Search, inactive nodes included. Find takes a path relative to this node ("A/B");
  // FindDeep returns the first node of that name in depth-first order, this node excluded, and
  // also takes a path whose first part is found deep and the rest below it.
  Node* Find(std::string_view path) const;
  Node* FindDeep(std::string_view name) const;

  // Destroy(0) deactivates the node at once and destroys it at the end of the frame; with a
  // delay the node lives on for that much game time and then goes the same way. DestroyNow
  // detaches it and runs the OnDestroy hooks at once, for code that owns the timing; in
  // every case handles read as empty from then on and the memory goes at the frame's end.
  void Destroy(float delay_seconds = 0);
  void DestroyNow();
  bool destroying() const { return destroying_; }
  bool destroyed() const { return destroyed_; }

 private:
  friend class Stage;
  friend class Component;
  friend class NodeRef;
  explicit Node(std::string name);
  void Attach(std::type_index type, std::unique_ptr<Component> c);
  void SetStage(Stage* stage);
  void RefreshComponents();  // after a change of activity above or at this node
  void TearDown();           // OnDisable and OnDestroy of the subtree, children first
  std::shared_ptr<Node> Detach();
  void CountUp(int sign) const;  // adds this subtree's counts to the nodes above, or takes them off

  // Live components in this subtree whose Update or LateUpdate may do something: the stage's
  // passes do not walk into a subtree with none.
  int updaters_ = 0, late_updaters_ = 0;

  std::string name_;
  Node* parent_ = nullptr;
  Stage* stage_ = nullptr;
  std::vector<std::shared_ptr<Node>> children_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Component>>> components_;
  bool active_ = true;
  bool destroying_ = false;
  bool destroyed_ = false;
};

// The roots of one scene world and its frame: Update, then LateUpdate, each over the nodes
// active at the start of the pass, depth first. Nodes added during a pass join next frame.
class Stage {
 public:
  Stage() = default;
  ~Stage();
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  Node* Add(std::shared_ptr<Node> root);
  Node* NewRoot(std::string name);
  const std::vector<std::shared_ptr<Node>>& roots() const { return roots_; }

  void Update(float dt);
  void LateUpdate(float dt);

  // "Root/Child" from the roots; FindDeep searches every root and below.
  Node* Find(std::string_view path) const;
  Node* FindDeep(std::string_view name) const;
  // The first node with that tag, inactive nodes included.
  Node* FindWithTag(std::string_view tag) const;

  // Destroys every root now.
  void Clear();

 private:
  friend class Node;
  template <int Node::*Count, class F>
  void Pass(F&& f);

  std::vector<std::shared_ptr<Node>> roots_;
};

}  // namespace kestrune::scene
