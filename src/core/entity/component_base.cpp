/*
 * Runs a pooled component's cycle: Create replaces a dead scope, and removes listeners before
 * adding them to avoid doubles.
 */
#include "core/entity/component_base.h"

namespace kestrune {

void ComponentBase::Create(EntityBase& owner) {
  owner_ = &owner;
  IsDestroyed = false;
  if (!scope_->Alive()) scope_ = std::make_unique<Scope>();
  Init();
  RemoveListener();
  AddListener();
}

void ComponentBase::Clear() {
  // Runs before owner_ is cleared, so overrides can still reach the owner.
  if (owner_) RemoveListener();
  scope_->End();
  owner_ = nullptr;
  IsDestroyed = true;
  enabled = true;
}

}  // namespace kestrune
