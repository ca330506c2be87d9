#pragma once
// The base of the components that do a battle object's work: one object of each component
// class a battle object, taken from the reference pool and given back to it when the object
// is released. Only enabled components are initialised and updated.
#include <memory>

#include "platform/async/scope.h"
#include "platform/framework/reference_pool.h"

namespace kestrune {

class EntityBase;

class ComponentBase : public framework::Reference {
 public:
  bool enabled = true;
  bool IsDestroyed = true;
  EntityBase* owner() const { return owner_; }
  // Owns what the component subscribes; ends at Clear.
  Scope& scope() { return *scope_; }

  // Sets the owner, then Init, RemoveListener and AddListener.
  void Create(EntityBase& owner);

  // The reset on return to the pool: RemoveListener, ends the scope, forgets the owner.
  void Clear() override;
  virtual void Init() {}
  // Once the owner's scene object exists.
  virtual void OnEntityInit() {}
  virtual void Refresh() {}
  virtual void AddListener() {}
  virtual void RemoveListener() {}
  virtual void Update(float elapsed) {}

 private:
  EntityBase* owner_ = nullptr;
  std::unique_ptr<Scope> scope_ = std::make_unique<Scope>();
};

}  // namespace kestrune
