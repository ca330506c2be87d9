#pragma once
// The aiming reticle: it stands where the aiming skill reports (UI_ReticlePos, a screen point
// of the battle camera) and takes no taps.
#include <string_view>

#include <glm/glm.hpp>

#include "core/ui/ui_base.h"

namespace kestrune {

class ReticleHud : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Reticle/ReticleHud.prefab";
  ReticleHud();
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnReticlePos(glm::vec2 screen);

 private:
  scene::NodeRef reticle_;
};

}  // namespace kestrune
