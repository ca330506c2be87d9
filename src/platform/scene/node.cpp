/*
 * Keeps the scene tree and decides when component hooks run. Adding a component, changing activity
 * and moving a node all lead to Component::Refresh, which compares the wanted state with the live
 * one and runs OnEnable or OnDisable on a difference. Refresh also maintains counts along the
 * parent chain, and Stage::Pass uses them to skip subtrees with nothing to update. DestroyNow runs
 * the last hooks at once but leaves the memory until the frame ends. The deferral list and the
 * change counter are plain globals shared by all stages, so the trees must stay on one thread.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/async/loop.h"

namespace kestrune::scene {
namespace {

// Components whose OnCreate and OnEnable wait for the outermost DeferHooks to end.
struct Deferred {
  // Nesting level; the hooks run when it falls back to zero.
  int depth = 0;
  std::vector<Component*> pending;
};
Deferred g_deferred;

// Counts the changes that may turn a node inactive in its hierarchy: a pass that sees none
// since it gathered its nodes, all through active parents, need not ask each node again.
uint64_t g_hierarchy_changes = 0;

// Memory of destroyed nodes and removed components goes at the end of the frame, so a
// handler may destroy its own node or component and return normally.
template <class T>
void FreeAtFrameEnd(std::shared_ptr<T> keep) {
  // The callback does nothing; it owns the pointer, and dropping the callback drops that
  // reference.
  async::Current().AtFrameEnd([keep = std::move(keep)] {});
}

// "A/B/C" gives "A" and "B/C"; without a slash the rest is empty.
void Split(std::string_view path, std::string_view& first, std::string_view& rest) {
  auto slash = path.find('/');
  first = path.substr(0, slash);
  rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
}

template <class F>
Node* Dfs(const std::vector<std::shared_ptr<Node>>& nodes, F&& match) {
  for (auto& n : nodes) {
    if (match(*n)) return n.get();
    if (auto* found = Dfs(n->children(), match)) return found;
  }
  return nullptr;
}

// If the rest is missing below one match, the search goes on to the next node with the first name.
Node* FindDeepIn(const std::vector<std::shared_ptr<Node>>& nodes, std::string_view path) {
  std::string_view first, rest;
  Split(path, first, rest);
  if (rest.empty()) return Dfs(nodes, [&](const Node& n) { return n.name() == first; });
  Node* result = nullptr;
  Dfs(nodes, [&](const Node& n) {
    if (n.name() == first) result = n.Find(rest);
    return result != nullptr;
  });
  return result;
}

}  // namespace

// --- layers ---

namespace layers {
namespace {
constexpr std::pair<std::string_view, int> kNamed[] = {{"Default", Default},
                                                       {"UI", UI},
                                                       {"Enemy", Enemy},
                                                       {"SpaceStation", SpaceStation},
                                                       {"TurretSite", TurretSite}};
}
int FromName(std::string_view name) {
  for (auto& [n, l] : kNamed)
    if (n == name) return l;
  return -1;
}
std::string_view Name(int layer) {
  for (auto& [n, l] : kNamed)
    if (l == layer) return n;
  return {};
}
}  // namespace layers

// --- components ---

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Refresh();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !removed_ && node_->ActiveInHierarchy(); }

// Does nothing when the live state already fits, so it may be called after any change. The flag
// and the counts are updated before the hook, so a hook that calls SetEnabled meets a consistent
// state.
void Component::Refresh() {
  bool should = created_ && !removed_ && enabled_ && !node_->destroyed_ && node_->ActiveInHierarchy();
  if (should == live_enabled_) return;
  live_enabled_ = should;
  Count();
  if (should)
    OnEnable();
  else
    OnDisable();
}

// Adds just the difference from what was counted before. A component going live adds 1 to both
// totals; once its base Update has marked itself empty, the next call gives du = -1 and dl = 0.
void Component::Count() {
  const bool update = live_enabled_ && !empty_update_, late = live_enabled_ && !empty_late_update_;
  const int du = int(update) - int(counted_update_), dl = int(late) - int(counted_late_update_);
  if (du == 0 && dl == 0) return;
  counted_update_ = update;
  counted_late_update_ = late;
  // Starts at the component's own node, so a node's totals cover itself and everything below.
  for (Node* n = node_; n; n = n->parent_) {
    n->updaters_ += du;
    n->late_updaters_ += dl;
  }
}

DeferHooks::DeferHooks() { ++g_deferred.depth; }

DeferHooks::~DeferHooks() {
  // An inner scope leaves its components to the outermost one.
  if (--g_deferred.depth > 0) return;
  // Hooks may add components (and so defer nothing now); walk by index.
  auto pending = std::move(g_deferred.pending);
  g_deferred.pending.clear();
  // Two passes, so every pending component has had OnCreate before the first OnEnable of the
  // batch. A component removed by an earlier hook is skipped in both.
  for (auto* c : pending) {
    if (c->removed_) continue;
    c->created_ = true;
    c->OnCreate();
  }
  for (auto* c : pending)
    if (!c->removed_) c->Refresh();
}

// --- handles ---

NodeRef::NodeRef(Node* node) {
  if (node) node_ = node->weak_from_this();
}

Node* NodeRef::get() const {
  // The memory can outlive the node's destruction until the frame ends, so the flag is tested as
  // well as the weak pointer. The result is a plain pointer and does not keep the node alive.
  auto p = node_.lock();
  return p && !p->destroyed_ ? p.get() : nullptr;
}

// --- nodes ---

std::shared_ptr<Node> Node::Create(std::string name) {
  // The constructor is private, which rules out make_shared. NodeRef and Detach rely on nodes
  // being held by a shared_ptr.
  return std::shared_ptr<Node>(new Node(std::move(name)));
}

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  TearDown();
  // A node can die while hooks are held back, for instance when a factory throws during
  // Instantiate. Its components must leave the list or the end of the deferral would follow
  // dangling pointers.
  if (g_deferred.depth > 0)
    std::erase_if(g_deferred.pending, [this](Component* c) { return c->node_ == this; });
  // Children someone else still holds become free nodes.
  for (auto& ch : children_) {
    ch->parent_ = nullptr;
    ch->SetStage(nullptr);
  }
}

std::string Node::Path() const {
  std::string path = name_;
  for (Node* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

Node* Node::AddChild(std::shared_ptr<Node> child) {
  Node* raw = child.get();
  // A node that already has a place is moved, which takes it out of its old list first.
  if (raw->parent_ || raw->stage_) {
    raw->SetParent(this);
    return raw;
  }
  for (Node* p = this; p; p = p->parent_)
    if (p == raw) throw std::logic_error(fmt::format("node '{}' cannot be its own descendant", raw->name_));
  children_.push_back(std::move(child));
  raw->parent_ = this;
  // The child may come with a finished subtree, so its totals are added above. This needs parent_
  // set, since CountUp starts there.
  raw->CountUp(1);
  raw->SetStage(stage_);
  // Last, so OnEnable hooks find both the parent and the stage in place.
  raw->RefreshComponents();
  return raw;
}

Node* Node::NewChild(std::string name) { return AddChild(Create(std::move(name))); }

std::shared_ptr<Node> Node::Detach() {
  ++g_hierarchy_changes;
  // Taken before the erase, because the list may hold the last reference to this node.
  std::shared_ptr<Node> self = shared_from_this();
  // For a free node children_ merely gives the reference something to bind to; nothing is erased
  // then.
  auto& list = parent_ ? parent_->children_ : stage_ ? stage_->roots_ : children_;
  if (parent_ || stage_) std::erase(list, self);
  // Must come before parent_ is cleared, as the walk starts there. stage_ is left unchanged for
  // the caller to set.
  CountUp(-1);
  parent_ = nullptr;
  return self;
}

void Node::SetParent(Node* parent, bool keep_world) {
  // Already in place: return without losing the sibling position.
  if (parent == parent_ && (parent || stage_)) return;
  for (Node* p = parent; p; p = p->parent_)
    if (p == this) throw std::logic_error(fmt::format("node '{}' cannot be its own descendant", name_));
  // World values depend on the parent chain, so they are read before Detach breaks it.
  glm::vec3 world_pos = WorldPosition();
  glm::quat world_rot = WorldRotation();
  glm::vec3 world_scale = scale;
  for (Node* p = parent_; p; p = p->parent_) world_scale *= p->scale;

  Stage* stage = stage_;
  auto self = Detach();
  if (parent) {
    parent->children_.push_back(self);
    parent_ = parent;
    CountUp(1);
    SetStage(parent->stage_);
  } else if (stage) {
    stage->roots_.push_back(self);
  }
  if (keep_world) {
    SetWorldPosition(world_pos);
    SetWorldRotation(world_rot);
    glm::vec3 parent_scale{1.f};
    for (Node* p = parent_; p; p = p->parent_) parent_scale *= p->scale;
    // Scales are multiplied axis by axis, ignoring rotation. A world scale of 6 under parents that
    // multiply to 3 gives a local scale of 2.
    scale = world_scale / parent_scale;
  }
  RefreshComponents();
}

int Node::SiblingIndex() const {
  // A free node is not in its own children, so it gets 0.
  auto& list = parent_ ? parent_->children_ : stage_ ? stage_->roots_ : children_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_ && !stage_) return;
  auto& list = parent_ ? parent_->children_ : stage_->roots_;
  auto self = shared_from_this();
  std::erase(list, self);
  // The index counts after the node has been taken out, so it is the final position: moving A to 1
  // in A B C gives B A C. Values out of range go to the nearest end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, self);
}

// A huge index that the clamp turns into the end of the list.
void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

glm::mat4 Node::LocalMatrix() const {
  // Scaling the columns of the rotation matrix applies scale first, then rotation, then position.
  glm::mat4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = glm::vec4(position, 1.f);
  return m;
}

glm::mat4 Node::WorldMatrix() const {
  // Nothing is cached, so each call walks up to the root.
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::WorldPosition() const { return glm::vec3(WorldMatrix()[3]); }

glm::quat Node::WorldRotation() const { return parent_ ? parent_->WorldRotation() * rotation : rotation; }

void Node::SetWorldPosition(const glm::vec3& p) {
  position = parent_ ? glm::vec3(glm::inverse(parent_->WorldMatrix()) * glm::vec4(p, 1.f)) : p;
}

void Node::SetWorldRotation(const glm::quat& q) {
  rotation = parent_ ? glm::inverse(parent_->WorldRotation()) * q : q;
}

glm::vec3 Node::Forward() const { return WorldRotation() * glm::vec3(0, 0, 1); }
glm::vec3 Node::Up() const { return WorldRotation() * glm::vec3(0, 1, 0); }
glm::vec3 Node::Right() const { return WorldRotation() * glm::vec3(1, 0, 0); }

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  // Tells a running pass that its gathered nodes may no longer be active.
  ++g_hierarchy_changes;
  RefreshComponents();
}

void Node::SetLayerDeep(int l) {
  layer = l;
  for (auto& ch : children_) ch->SetLayerDeep(l);
}

void Node::RefreshComponents() {
  // Hooks may add or remove components and children, so both lists are copied first. A removed
  // component stays in memory until the frame ends, which keeps the plain pointers valid.
  std::vector<Component*> snapshot;
  for (auto& [type, c] : components_) snapshot.push_back(c.get());
  for (auto* c : snapshot) c->Refresh();
  auto children = children_;
  // An inactive child keeps its state whatever happens above it.
  for (auto& ch : children)
    if (ch->active_) ch->RefreshComponents();
}

void Node::Attach(std::type_index type, std::unique_ptr<Component> c) {
  // Compares exact types: a node may hold a BoxCollider and a SphereCollider, but not two of
  // either.
  for (auto& [t, existing] : components_)
    if (t == type && !existing->removed_)
      throw std::logic_error(fmt::format("node '{}' already has a {}", Path(), type.name()));
  Component* raw = c.get();
  raw->node_ = this;
  components_.emplace_back(type, std::move(c));
  // created_ stays false while waiting, so Refresh cannot enable the component before its
  // OnCreate.
  if (g_deferred.depth > 0) {
    g_deferred.pending.push_back(raw);
    return;
  }
  raw->created_ = true;
  raw->OnCreate();
  raw->Refresh();
}

void Node::RemoveComponent(Component* c) {
  auto it =
      std::find_if(components_.begin(), components_.end(), [c](auto& e) { return e.second.get() == c; });
  if (it == components_.end() || c->removed_) return;
  // Set first, so that Refresh runs OnDisable and a hook removing the same component again returns
  // early.
  c->removed_ = true;
  c->Refresh();
  // A component still waiting for OnCreate gets no OnDestroy.
  if (c->created_) c->OnDestroy();
  // The hooks may have changed the list.
  it = std::find_if(components_.begin(), components_.end(), [c](auto& e) { return e.second.get() == c; });
  std::shared_ptr<Component> keep(std::move(it->second));
  components_.erase(it);
  FreeAtFrameEnd(std::move(keep));
}

void Node::CountUp(int sign) const {
  for (Node* p = parent_; p; p = p->parent_) {
    p->updaters_ += sign * updaters_;
    p->late_updaters_ += sign * late_updaters_;
  }
}

void Node::SetStage(Stage* stage) {
  stage_ = stage;
  for (auto& ch : children_) ch->SetStage(stage);
}

void Node::TearDown() {
  if (destroyed_) return;
  // Set before the hooks, so handles to this node already read as empty inside them. Its own
  // components are torn down before its children.
  destroyed_ = true;
  std::vector<Component*> snapshot;
  for (auto& [type, c] : components_) snapshot.push_back(c.get());
  for (auto* c : snapshot) {
    if (c->removed_) continue;
    c->removed_ = true;
    c->Refresh();
    if (c->created_) c->OnDestroy();
  }
  auto children = children_;
  for (auto& ch : children) ch->TearDown();
}

Node* Node::Find(std::string_view path) const {
  // Takes the first child of each name and does not go back to try a second one. An empty path
  // gives this node itself.
  const Node* n = this;
  while (!path.empty() && n) {
    std::string_view first, rest;
    Split(path, first, rest);
    const Node* next = nullptr;
    for (auto& ch : n->children_)
      if (ch->name_ == first) {
        next = ch.get();
        break;
      }
    n = next;
    path = rest;
  }
  return const_cast<Node*>(n);
}

Node* Node::FindDeep(std::string_view name) const { return FindDeepIn(children_, name); }

void Node::Destroy(float delay_seconds) {
  if (destroyed_ || destroying_) return;
  // A weak pointer, so a waiting timer does not keep alive a node that goes earlier.
  std::weak_ptr<Node> weak = weak_from_this();
  if (delay_seconds > 0) {
    async::Current().AfterGameTime(delay_seconds, [weak] {
      if (auto n = weak.lock()) n->Destroy(0);
    });
    return;
  }
  // Makes further Destroy calls return early; a delayed call sets it when its time comes.
  destroying_ = true;
  SetActive(false);
  async::Current().AtFrameEnd([weak] {
    if (auto n = weak.lock()) n->DestroyNow();
  });
}

void Node::DestroyNow() {
  if (destroyed_) return;
  destroying_ = true;
  // Hooks run while the node still has its parent and stage. Detach then needs stage_ to find a
  // root's list, so SetStage comes after it.
  TearDown();
  auto self = Detach();
  SetStage(nullptr);
  FreeAtFrameEnd(std::move(self));
}

// --- stage ---

Stage::~Stage() {
  // With the list emptied first, hooks that search the stage find no nodes.
  auto roots = std::move(roots_);
  for (auto& r : roots) {
    r->TearDown();
    r->SetStage(nullptr);
  }
}

Node* Stage::Add(std::shared_ptr<Node> root) {
  Node* raw = root.get();
  if (raw->parent_ || raw->stage_) {
    // From another stage, or from a parent without a stage, the node is detached and joins here.
    // Within this stage SetParent(nullptr) does the work and leaves an existing root where it
    // stands.
    if (raw->stage_ != this) {
      auto self = raw->Detach();
      raw->SetStage(this);
      roots_.push_back(self);
    } else {
      raw->SetParent(nullptr);
    }
  } else {
    raw->SetStage(this);
    roots_.push_back(std::move(root));
  }
  raw->RefreshComponents();
  return raw;
}

Node* Stage::NewRoot(std::string name) { return Add(Node::Create(std::move(name))); }

template <int Node::*Count, class F>
void Stage::Pass(F&& f) {
  // Plain pointers: a node destroyed or detached during the pass is freed at the end of the
  // frame, and the checks below skip it.
  static size_t last_count = 0;  // room for as many nodes as the last pass met
  std::vector<Node*> nodes;
  nodes.reserve(last_count);
  auto collect = [&](auto& self, const std::vector<std::shared_ptr<Node>>& list) -> void {
    for (auto& n : list)
      if (n->active_ && (*n).*Count > 0) {
        nodes.push_back(n.get());
        self(self, n->children_);
      }
  };
  collect(collect, roots_);
  last_count = nodes.size();
  const uint64_t changes = g_hierarchy_changes;
  std::vector<Component*> comps;
  for (Node* n : nodes) {
    if (n->components_.empty() || n->destroyed_ || n->stage_ != this) continue;
    // The walk up the parents is made only if some activity or place changed since the nodes were
    // gathered.
    if (g_hierarchy_changes != changes && !n->ActiveInHierarchy()) continue;
    comps.clear();
    // A copy, since an update may add or remove components; the live flag is read just before each
    // call.
    for (auto& [type, c] : n->components_) comps.push_back(c.get());
    for (auto* c : comps)
      if (c->live_enabled_) f(*c);
  }
}

void Stage::Update(float dt) {
  Pass<&Node::updaters_>([dt](Component& c) {
    // Components count as updaters until the base Update has run once, so OnStart also reaches
    // those that do not override Update.
    if (!c.started_) {
      c.started_ = true;
      c.OnStart();
      // OnStart may have disabled or removed the component.
      if (!c.live_enabled_) return;
    }
    if (c.empty_update_) return;
    c.Update(dt);
    // The base hook has just marked itself empty; take the component out of the totals.
    if (c.empty_update_) c.Count();
  });
}

void Stage::LateUpdate(float dt) {
  Pass<&Node::late_updaters_>([dt](Component& c) {
    // A component enabled too late for this frame's Update waits, so LateUpdate does not come
    // before OnStart.
    if (!c.started_ || c.empty_late_update_) return;
    c.LateUpdate(dt);
    if (c.empty_late_update_) c.Count();
  });
}

Node* Stage::Find(std::string_view path) const {
  std::string_view first, rest;
  Split(path, first, rest);
  for (auto& r : roots_) {
    if (r->name() != first) continue;
    if (Node* n = rest.empty() ? r.get() : r->Find(rest)) return n;  // else another root of that name
  }
  return nullptr;
}

Node* Stage::FindDeep(std::string_view name) const { return FindDeepIn(roots_, name); }

Node* Stage::FindWithTag(std::string_view tag) const {
  return Dfs(roots_, [&](const Node& n) { return n.tag == tag; });
}

void Stage::Clear() {
  // DestroyNow erases from roots_, so the loop runs over a copy.
  auto roots = roots_;
  for (auto& r : roots) r->DestroyNow();
}

}  // namespace kestrune::scene
