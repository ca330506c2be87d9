#pragma once
// Entity handles. A handle is an index and a version; destroying an entity bumps the version
// of its slot, so an old handle reads as gone even after the slot is reused. Version 0 is never
// given out: the default handle names no entity.
#include <cstdint>
#include <functional>

namespace kestrune::ecs {

// Handles that a command buffer hands out before playback carry this version; the world never
// gives it to a live entity.
inline constexpr uint32_t kPendingVersion = 0xFFFFFFFFu;

struct Entity {
  uint32_t index = 0;
  uint32_t version = 0;

  static constexpr Entity Null() { return {}; }
  constexpr bool IsNull() const { return version == 0; }
  constexpr bool IsPending() const { return version == kPendingVersion; }
  constexpr explicit operator bool() const { return version != 0; }
  friend constexpr bool operator==(Entity, Entity) = default;
  friend constexpr auto operator<=>(Entity, Entity) = default;
};

}  // namespace kestrune::ecs

template <>
struct std::hash<kestrune::ecs::Entity> {
  size_t operator()(kestrune::ecs::Entity e) const noexcept {
    return std::hash<uint64_t>()((uint64_t(e.version) << 32) | e.index);
  }
};
