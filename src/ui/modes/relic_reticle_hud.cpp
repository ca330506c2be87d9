#include "ui/modes/relic_reticle_hud.h"

#include "core/events/event_define.h"
#include "ui/common/item_parts.h"

namespace kestrune {

void RelicReticleHud::OnInit(const std::any& user_data) {
  ReticleHud::OnInit(user_data);
  Show(false);
}

void RelicReticleHud::Show(bool on) {
  bUltimateFire = on;
  SetShown(RequirePart(node(), "Reticle"), on);
}

void RelicReticleHud::AddListener() {
  // The aim point is followed while hidden too, so the reticle shows where the craft aims.
  ReticleHud::AddListener();
  Listen(EventDefine::SpaceCraftUltimateFire, [this](bool firing) { Show(firing); });
  // Charging or aiming shows it; only the end of the fire hides it.
  Listen(EventDefine::SpaceCraftMove, [this](glm::vec3, bool aiming) {
    if (aiming) Show(true);
  });
}

}  // namespace kestrune
