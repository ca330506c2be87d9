#pragma once
// Battle objects shown in entity groups. Showing an entity loads its template (or takes a
// waiting instance of the group's pool) and, on a later turn, binds the logic the helper
// gives for the entity id; it then gets OnInit and OnShow. Entities may be attached to one
// another; hiding one hides what is attached to it first. Hiding while loading cancels.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/signal.h"
#include "platform/framework/instance_loads.h"
#include "platform/framework/instance_pool.h"

namespace kestrune::framework {

class Entities;
class EntityGroup;

class EntityLogic {
 public:
  virtual ~EntityLogic() = default;
  uint64_t entity_id() const { return id_; }
  scene::Node* node() const { return node_.get(); }
  EntityGroup* group() const { return group_; }
  bool available() const { return available_; }
  bool visible() const { return visible_; }

  // Binds the instance; remembers its layer and parent.
  virtual void OnInit(const std::any& user_data);
  virtual void OnRecycle() {}
  // Available and visible.
  virtual void OnShow(const std::any& user_data);
  // Restores the layer, hides, not available.
  virtual void OnHide(bool shutdown, const std::any& user_data);
  virtual void OnAttached(EntityLogic& child, scene::Node* parent_node, const std::any& user_data) {}
  virtual void OnDetached(EntityLogic& child, const std::any& user_data) {}
  // Puts this node under the parent node, keeping its local pose.
  virtual void OnAttachTo(EntityLogic& parent, scene::Node* parent_node, const std::any& user_data);
  // Puts this node back under the parent it had when it was initialised.
  virtual void OnDetachFrom(EntityLogic& parent, const std::any& user_data);
  virtual void OnUpdate(float elapsed, float real_elapsed) {}
  // Activates or deactivates the instance.
  virtual void InternalSetVisible(bool visible);

 private:
  friend class Entities;
  uint64_t id_ = 0;
  EntityGroup* group_ = nullptr;
  scene::NodeRef node_;
  scene::NodeRef original_parent_;
  int original_layer_ = 0;
  bool available_ = false, visible_ = false;
};

class EntityGroup {
 public:
  const std::string& name() const { return name_; }
  scene::Node& node() const { return *node_; }
  InstancePool& pool() { return *pool_; }
  int priority = 0;

 private:
  friend class Entities;
  std::string name_;
  scene::NodeRef node_;
  std::unique_ptr<InstancePool> pool_;
};

class EntityHelper {
 public:
  virtual ~EntityHelper() = default;
  virtual std::shared_ptr<scene::Node> Instantiate(const scene::Template& t) { return t.Instantiate(); }
  // The logic of the entity, bound to the instance (placed under the group's node), or
  // nullptr when the instance cannot be an entity.
  virtual std::shared_ptr<EntityLogic> CreateEntity(uint64_t id, scene::Node& instance, EntityGroup& group,
                                                    const std::any& user_data) = 0;
  virtual void Release(const std::string& asset, std::shared_ptr<scene::Node> instance) {
    instance->DestroyNow();
  }
};

class Entities {
 public:
  Entities(scene::Node& root, EntityHelper& helper);
  ~Entities();

  // Instances wait `expire_seconds` in the group's pool, at most `capacity` of them.
  bool AddGroup(const std::string& name, float release_interval, size_t capacity, float expire_seconds,
                int priority);
  EntityGroup* GetGroup(const std::string& name) const;

  // The outcome comes through on_show_success or on_show_failure. An id already shown or
  // loading is an error (logged, nothing shown); so is an unknown group.
  void Show(uint64_t id, const std::string& asset, const std::string& group, int priority = 0,
            std::any user_data = {});
  // Hides what is attached first, then the entity; its instance goes back to the group's
  // pool. An id that is loading is cancelled; one neither shown nor loading is an error.
  void Hide(uint64_t id, std::any user_data = {});
  void HideAll();
  bool IsLoading(uint64_t id) const { return loads_.Loading(id); }
  bool Has(uint64_t id) const { return shown_.count(id) > 0; }
  EntityLogic* Get(uint64_t id) const;
  std::vector<uint64_t> Loading() const;
  std::vector<uint64_t> Shown() const;

  void Attach(uint64_t child, uint64_t parent, scene::Node* parent_node = nullptr, std::any user_data = {});
  void Detach(uint64_t child, std::any user_data = {});
  EntityLogic* ParentOf(uint64_t child) const;
  std::vector<EntityLogic*> ChildrenOf(uint64_t parent) const;

  void Update(float elapsed, float real_elapsed);

  Signal<uint64_t, EntityLogic*> on_show_success;
  Signal<uint64_t, const std::string& /*asset*/, const std::string& /*error*/, const std::any&>
      on_show_failure;

 private:
  struct Pending {
    std::string asset;
    EntityGroup* group;
    std::any user_data;
  };
  struct Live {
    std::shared_ptr<EntityLogic> logic;
    std::string asset;
    uint64_t parent = 0;
    std::vector<uint64_t> children;
  };
  void Finish(uint64_t id, std::shared_ptr<scene::Node> node);
  void Fail(uint64_t id, const std::string& error);
  void HideShown(uint64_t id, const std::any& user_data, bool shutdown);

  scene::NodeRef root_;
  EntityHelper& helper_;
  std::vector<std::unique_ptr<EntityGroup>> groups_;
  std::map<uint64_t, Pending> pending_;
  std::map<uint64_t, Live> shown_;
  std::vector<std::shared_ptr<EntityLogic>> updating_;  // during Update
  InstanceLoads loads_;
};

}  // namespace kestrune::framework
