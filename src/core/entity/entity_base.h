#pragma once
// The base of every battle object shown in a scene: an id, a config id, one component of each
// component class, transform values kept until its scene object exists, and an event table of
// its own whose listeners are called last to first. Objects are pooled: Create starts a use,
// Clear (on return to the pool) ends it; fields that Clear does not reset keep their values.
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/entity/component_base.h"
#include "core/events/event_table.h"
#include "core/registry/class_name.h"
#include "platform/framework/entities.h"
#include "platform/framework/reference_pool.h"
#include "platform/host/log.h"

namespace kestrune {

enum class eEntityType : int { Monster = 1, Self = 100 };

class EntityBase : public framework::EntityLogic, public framework::Reference {
 public:
  ~EntityBase() override;

  scene::NodeRef m_PartenTrans;
  std::string EntityGroup;
  std::string PrefabPath;
  bool IsDestroyed = true;
  uint64_t Id = 0;
  int32_t ConfigId = 0;
  eEntityType EntityType = eEntityType::Self;
  ComponentBase* PropertyComp = nullptr;
  bool bForceRun = false;

  // Applies the pending transform, initialises the enabled components, then follows
  // m_PartenTrans.
  void OnInit(const std::any& user_data) override;
  void OnHide(bool shutdown, const std::any& user_data) override;
  // Updates the enabled components while a battle runs or when bForceRun is set.
  void OnUpdate(float elapsed, float real_elapsed) override;

  // The reset on return to the pool.
  void Clear() override;
  virtual bool CanMove() const { return false; }
  virtual bool IsDead() const { return false; }
  // Enemies are also registered apart.
  virtual bool IsEnemy() const { return false; }
  // ConfigId, then Init and AddListener.
  void Create(int32_t config_id);
  // Clears the pending flags; object classes add their components here, calling the base.
  virtual void Init();
  virtual void AddListener() {}
  virtual void RemoveListener() {}

  // The scene object while the object is shown, else null.
  scene::Node* SceneNode() const { return bound_ ? node() : nullptr; }
  // Owns the object's subscriptions for one use; ends at Clear.
  Scope& scope() { return *scope_; }

  // Transforms: applied now when the scene object exists, else kept for OnInit.
  void SetParent(uint64_t parent_entity_id);
  void SetLocalPosition(const glm::vec3& p);
  void SetPosition(const glm::vec3& p);
  void SetPosition_XZ(const glm::vec3& p) { SetPosition({p.x, Position().y, p.z}); }
  void SetRotationY(float degrees);
  void SetRotation(float x, float y, float z, float w) { SetRotation(glm::quat(w, x, y, z)); }
  void SetRotation(const glm::quat& q);
  void SetLocalRotation(const glm::quat& q);
  void SetLocalScale(float x, float y, float z) { SetLocalScale(glm::vec3(x, y, z)); }
  void SetLocalScale(float s) { SetLocalScale(glm::vec3(s)); }
  void SetLocalScale(const glm::vec3& s);
  glm::vec3 Position() const;
  glm::quat Rotation() const;
  void SetParentTrans(scene::Node* parent);

  // Unsigned angle in the xz plane between this object's forward and the way to `other`.
  float AngleXZ180(const EntityBase* other) const;
  // Yaw from this object's forward to the way to `other`, 0 up to 360.
  float AngleXZ360(const EntityBase* other) const;

  // The object's own events: the last subscribed is called first.
  template <class T, class... A>
  void AddEventListener(const Event<A...>& e, T* target, void (T::*method)(A...)) {
    m_DicEvent.AddListener(e, target, method);
  }
  template <class T, class... A>
  void RemoveEventListener(const Event<A...>& e, T* target, void (T::*method)(A...)) {
    m_DicEvent.RemoveListener(e, target, method);
  }
  template <class... A, class F>
  void ListenEvent(Scope& owner, const Event<A...>& e, F&& fn) {
    kestrune::Listen(owner, m_DicEvent, e, std::forward<F>(fn));
  }
  template <class... A, class... B>
  void Dispatch(const Event<A...>& e, B&&... args) {
    m_DicEvent.Dispatch(e, std::forward<B>(args)...);
  }
  void ClearEvent() { m_DicEvent.Clear(); }
  EventTable& events() { return m_DicEvent; }

  // One component a class; a second AddComponent of a class warns and returns the first.
  template <class T>
  T* AddComponent() {
    if (T* held = GetComponent<T>()) {
      log::Warn("AddComponent Warning Type={}", ClassName<T>());
      return held;
    }
    std::unique_ptr<T> c = Pool().Acquire<T>();
    T* raw = c.get();
    Components.emplace_back(typeid(T), std::move(c));
    raw->Create(*this);
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& [type, c] : Components)
      if (type == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  void RemoveComponent() {
    for (auto it = Components.begin(); it != Components.end(); ++it)
      if (it->first == typeid(T)) {
        auto c = std::move(it->second);
        Components.erase(it);
        Pool().Release(std::move(c));
        return;
      }
  }

  // In the order of addition.
  std::vector<std::pair<std::type_index, std::unique_ptr<ComponentBase>>> Components;

  // The pool that battle objects and their components come from.
  static framework::ReferencePool& Pool();

 private:
  EventTable m_DicEvent{EventTable::Order::LastAdded};
  std::unique_ptr<Scope> scope_ = std::make_unique<Scope>();
  bool bound_ = false;

  glm::vec3 TempPosition{0}, TempScale{1}, TempLocalPosition{0};
  glm::quat TempRotation{1, 0, 0, 0}, TempLocalRotation{1, 0, 0, 0};
  uint64_t TempParentEntity = 0;
  bool bTempPosition = false, bTempRotation = false, bTempScale = false, bTempLocalPosition = false,
       bTempLocalRotation = false, bTempParentTransform = false;
};

}  // namespace kestrune
