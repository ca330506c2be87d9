/*
 * Takes an entity id from pending_, while its instance loads, to shown_, once its logic is bound,
 * and on hiding hands the instance to the pool of its group. Show starts the load, and Finish or
 * Fail ends it unless the pending entry has gone by then. Logic callbacks may call back into this
 * component, so the maps are changed before most callbacks and looked up again after them.
 * Attachment is kept as ids on both sides, parent and children, and a parent id of 0 means not
 * attached.
 */
#include "platform/framework/entities.h"

#include <fmt/format.h>

#include "platform/host/log.h"

namespace kestrune::framework {

// --- entity logic ---

void EntityLogic::OnInit(const std::any&) {
  // Finish has already put the node under its group's node, so that is the parent remembered here
  // and restored by OnDetachFrom.
  if (auto* n = node()) {
    original_layer_ = n->layer;
    original_parent_ = n->parent();
  }
}

void EntityLogic::OnShow(const std::any&) {
  available_ = true;
  visible_ = true;
  InternalSetVisible(true);
}

void EntityLogic::OnHide(bool, const std::any&) {
  // The instance may be reused from the pool, so it goes back with the layer it had at OnInit.
  if (auto* n = node()) n->SetLayerDeep(original_layer_);
  visible_ = false;
  InternalSetVisible(false);
  available_ = false;
}

void EntityLogic::OnAttachTo(EntityLogic& parent, scene::Node* parent_node, const std::any&) {
  // Without a given node, the child hangs directly under the parent entity's own node.
  if (auto* n = node()) n->SetParent(parent_node ? parent_node : parent.node());
}

void EntityLogic::OnDetachFrom(EntityLogic&, const std::any&) {
  if (auto* n = node()) n->SetParent(original_parent_.get());
}

void EntityLogic::InternalSetVisible(bool visible) {
  if (auto* n = node()) n->SetActive(visible);
}

// --- entity component ---

Entities::Entities(scene::Node& root, EntityHelper& helper) : root_(&root), helper_(helper) {}

Entities::~Entities() {
  // Loads go first, since their callbacks use this object. The shown entities are moved out before
  // OnHide, so a logic that looks itself up there finds nothing. The helper must outlive this
  // object, as the pools release instances through it.
  loads_.CancelAll();
  pending_.clear();
  auto shown = std::move(shown_);
  shown_.clear();
  for (auto& [id, s] : shown) s.logic->OnHide(true, {});
  for (auto& g : groups_) g->pool_->ReleaseAll();
}

bool Entities::AddGroup(const std::string& name, float release_interval, size_t capacity,
                        float expire_seconds, int priority) {
  if (GetGroup(name) || !root_) return false;
  auto g = std::make_unique<EntityGroup>();
  g->name_ = name;
  g->priority = priority;
  g->node_ = root_->NewChild(name);
  // The pool gets a switched-off node of its own, apart from the group's node under which Finish
  // places shown instances.
  scene::Node* parking = g->node_->NewChild("Pool");
  parking->SetActive(false);
  g->pool_ = std::make_unique<InstancePool>(*parking,
                                            [this](const std::string& asset, std::shared_ptr<scene::Node> n) {
                                              helper_.Release(asset, std::move(n));
                                            });
  g->pool_->capacity = capacity;
  g->pool_->expire_seconds = expire_seconds;
  groups_.push_back(std::move(g));
  return true;
}

EntityGroup* Entities::GetGroup(const std::string& name) const {
  for (auto& g : groups_)
    if (g->name_ == name) return g.get();
  return nullptr;
}

void Entities::Show(uint64_t id, const std::string& asset, const std::string& group, int,
                    std::any user_data) {
  EntityGroup* g = GetGroup(group);
  if (!g) return log::Error("no entity group named '{}' to show entity {}", group, id);
  if (shown_.count(id) || pending_.count(id)) return log::Error("entity {} is already shown or loading", id);
  // The entry must be there before the load starts: Finish and Fail take a missing one to mean the
  // load was cancelled, and return.
  pending_[id] = {asset, g, std::move(user_data)};
  loads_.Start(
      id, asset, g->pool(), [this](const scene::Template& t) { return helper_.Instantiate(t); },
      [this, id](std::shared_ptr<scene::Node> node) { Finish(id, std::move(node)); },
      [this, id](const std::string& error) { Fail(id, error); });
}

void Entities::Fail(uint64_t id, const std::string& error) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  // The entry is taken out before the signal, so a handler sees the id as no longer pending.
  Pending p = std::move(it->second);
  pending_.erase(it);
  on_show_failure.Emit(id, p.asset, error, p.user_data);
}

void Entities::Finish(uint64_t id, std::shared_ptr<scene::Node> node) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  if (!it->second.group->node_)
    return Fail(id, fmt::format("entity group '{}' is gone", it->second.group->name_));
  auto logic = helper_.CreateEntity(id, *node, *it->second.group, it->second.user_data);
  // A refused instance goes to the helper for release, not to the pool, and the failure is
  // reported through Fail.
  if (!logic) {
    helper_.Release(it->second.asset, node);
    std::string error = fmt::format("entity {} ('{}') could not be made an entity", id, it->second.asset);
    log::Error("{}", error);
    return Fail(id, error);
  }
  Pending p = std::move(it->second);
  pending_.erase(it);
  if (node->parent() != &p.group->node()) node->SetParent(&p.group->node());
  logic->id_ = id;
  logic->group_ = p.group;
  logic->node_ = node.get();
  // Listed before OnInit, so the logic can already find, attach or hide itself by id. The local
  // shared pointer keeps it alive if it does hide itself.
  shown_[id] = {logic, p.asset, 0, {}};
  logic->OnInit(p.user_data);
  if (!shown_.count(id)) return;  // hidden by its own OnInit
  logic->OnShow(p.user_data);
  // An entity that hid itself in OnShow gets no success signal.
  if (!shown_.count(id)) return;
  on_show_success.Emit(id, logic.get());
}

void Entities::Hide(uint64_t id, std::any user_data) {
  // Cancelling a load is silent: no logic exists yet to be told, and neither signal is emitted.
  if (pending_.erase(id)) {
    loads_.Cancel(id);
    return;
  }
  if (!shown_.count(id)) return log::Error("entity {} is neither shown nor loading", id);
  HideShown(id, user_data, false);
}

void Entities::HideShown(uint64_t id, const std::any& user_data, bool shutdown) {
  auto it = shown_.find(id);
  if (it == shown_.end()) return;
  // The children are copied because hiding each one detaches it and so edits this list. With 3
  // attached to 2 and 2 to 1, hiding 1 calls OnHide on 3, then 2, then 1.
  for (uint64_t child : std::vector<uint64_t>(it->second.children)) HideShown(child, user_data, shutdown);
  // The callbacks of the children may have hidden this entity too, so the old iterator can't be
  // used.
  it = shown_.find(id);
  if (it == shown_.end()) return;
  // Detaching needs the entry in shown_, and puts the node back under its original parent before
  // it is pooled.
  if (it->second.parent) Detach(id, user_data);
  Live s = std::move(shown_.at(id));
  // Once erased, the entity counts as hidden, so a Hide of the same id from OnHide doesn't run
  // this twice.
  shown_.erase(id);
  s.logic->OnHide(shutdown, user_data);
  s.logic->OnRecycle();
  scene::Node* n = s.logic->node();
  if (n && !n->destroyed()) s.logic->group_->pool().Put(s.asset, n->shared_from_this());
}

void Entities::HideAll() {
  loads_.CancelAll();
  pending_.clear();
  // Works on a list of ids, as hiding erases entries. An attached entity that went with its parent
  // is simply not found on its own turn.
  for (uint64_t id : Shown()) HideShown(id, {}, false);
}

EntityLogic* Entities::Get(uint64_t id) const {
  auto it = shown_.find(id);
  return it == shown_.end() ? nullptr : it->second.logic.get();
}

std::vector<uint64_t> Entities::Loading() const {
  std::vector<uint64_t> ids;
  for (auto& [id, p] : pending_) ids.push_back(id);
  return ids;
}

std::vector<uint64_t> Entities::Shown() const {
  std::vector<uint64_t> ids;
  for (auto& [id, s] : shown_) ids.push_back(id);
  return ids;
}

void Entities::Attach(uint64_t child, uint64_t parent, scene::Node* parent_node, std::any user_data) {
  auto c = shown_.find(child), p = shown_.find(parent);
  if (c == shown_.end() || p == shown_.end() || child == parent)
    return log::Error("cannot attach entity {} to entity {}", child, parent);
  // Refuses cycles by walking up from the new parent: with 3 under 2 under 1, attaching 1 to 3
  // visits 3, 2 and 1, and stops. The lookup can't miss, because HideShown hides the children
  // before their parent leaves shown_.
  for (uint64_t up = parent; up; up = shown_.at(up).parent)
    if (up == child) return log::Error("entity {} cannot be attached below itself", child);
  if (c->second.parent) Detach(child, user_data);
  c->second.parent = parent;
  p->second.children.push_back(child);
  // Both links are set by now, so ParentOf and ChildrenOf give the new state in the callbacks. The
  // copied pointers keep both logics alive should a callback hide one. The child is told first.
  auto child_logic = c->second.logic, parent_logic = p->second.logic;
  child_logic->OnAttachTo(*parent_logic, parent_node, user_data);
  parent_logic->OnAttached(*child_logic, parent_node, user_data);
}

void Entities::Detach(uint64_t child, std::any user_data) {
  auto c = shown_.find(child);
  if (c == shown_.end() || !c->second.parent) return;
  auto p = shown_.find(c->second.parent);
  // Cleared before the callbacks, so a nested Detach of the same child returns at once.
  c->second.parent = 0;
  if (p == shown_.end()) return;
  std::erase(p->second.children, child);
  auto child_logic = c->second.logic, parent_logic = p->second.logic;
  child_logic->OnDetachFrom(*parent_logic, user_data);
  parent_logic->OnDetached(*child_logic, user_data);
}

EntityLogic* Entities::ParentOf(uint64_t child) const {
  auto c = shown_.find(child);
  return c == shown_.end() || !c->second.parent ? nullptr : Get(c->second.parent);
}

std::vector<EntityLogic*> Entities::ChildrenOf(uint64_t parent) const {
  std::vector<EntityLogic*> out;
  if (auto p = shown_.find(parent); p != shown_.end())
    for (uint64_t c : p->second.children) out.push_back(Get(c));
  return out;
}

void Entities::Update(float elapsed, float real_elapsed) {
  // Those shown when the update starts, held while it runs; the list's room is kept for the
  // next frame.
  updating_.clear();
  for (auto& [id, s] : shown_) updating_.push_back(s.logic);
  for (auto& logic : updating_)
    if (shown_.count(logic->id_)) logic->OnUpdate(elapsed, real_elapsed);
  updating_.clear();
  for (auto& g : groups_) g->pool_->Update(real_elapsed);
}

}  // namespace kestrune::framework
