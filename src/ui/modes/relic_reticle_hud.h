#pragma once
// The relic run's reticle: the aiming reticle's window, shown from the start of a charge
// through the charged fire, at the point ahead of the flagship that the battle reports.
#include "ui/battle/reticle_hud.h"

namespace kestrune {

class RelicReticleHud : public ReticleHud {
 public:
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnRecycle() override { bUltimateFire = false; }
  bool bUltimateFire = false;

 private:
  void Show(bool on);
};

}  // namespace kestrune
