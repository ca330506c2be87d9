#pragma once
// The physics components of an entity. A body is an entity with a PhysicsCollider and a world
// pose; one with PhysicsVelocity and PhysicsMass also moves. An entity that carries a
// TriggerEvents buffer has it refilled by every physics step with its contacts.
#include <memory>

#include <glm/glm.hpp>

#include "platform/ecs/component.h"
#include "platform/ecs/entity.h"
#include "platform/physics/collider.h"

namespace kestrune::physics {

struct PhysicsCollider {
  std::shared_ptr<const Collider> value;
};

struct PhysicsVelocity {
  glm::vec3 linear{0.f};
  glm::vec3 angular{0.f};  // radians per second about world axes
};

struct PhysicsMass {
  float inverse_mass = 1.f;
  glm::vec3 inverse_inertia{1.f};  // in the body's own frame
  glm::vec3 center_of_mass{0.f};   // in the body's own frame
};

struct PhysicsDamping {
  float linear = 0.f;
  float angular = 0.05f;
};

struct PhysicsGravityFactor {
  float value = 1.f;
};

enum class TriggerState : uint8_t { Enter, Stay, Exit };

struct TriggerEvent {
  ecs::Entity a, b;
  TriggerState state = TriggerState::Enter;
  ecs::Entity Other(ecs::Entity self) const { return a == self ? b : a; }
};
using TriggerEvents = ecs::Buffer<TriggerEvent>;

}  // namespace kestrune::physics
