#pragma once
// What the station and the ships need of a turret: the site it stands on and where it stands
// (owner index, row, column). The turret kinds derive from it and are made by the factory.
#include <cstdint>

#include <glm/glm.hpp>

#include "core/entity/entity_base.h"

namespace kestrune::battle {

class TurretBase : public EntityBase {
 public:
  static constexpr int RocketConfigId = 104;

  uint64_t SiteId = 0;
  glm::ivec3 Location{0};

  virtual void SetSite(uint64_t siteId, glm::ivec3 location) {
    SiteId = siteId;
    Location = location;
  }
  bool IsRocket() const { return ConfigId == RocketConfigId; }
  void Clear() override {
    EntityBase::Clear();
    SiteId = 0;
    Location = glm::ivec3(0);
  }
};

}  // namespace kestrune::battle
