#pragma once
// A visual that stays for a while and then removes itself: explosions and fires that are not
// tied to the object that caused them. It keeps updating while the battle is paused, so a
// paused battle still shows its fires, but its life only runs down while the battle runs.
#include <string>

#include "core/entity/entity_base.h"

namespace kestrune::battle {

class TimedEffect : public EntityBase {
 public:
  void Init() override;

  // Shows the template in the group and removes the effect after `life` seconds of battle;
  // null when the object cannot be registered.
  static EntityBase* Create(const std::string& path, const std::string& group, float life);
};

}  // namespace kestrune::battle
