#pragma once
// The aiming reticles, drawn under every other window at the point the battle reports each
// frame (`UI_ReticlePos`, canvas units from the bottom left). The mine field's reticle shows
// while the aiming skill lives and starts at the finger; the relic craft's shows from the start
// of a charge through the charged fire, at the point ahead of the craft.
#include <string_view>

#include <glm/vec2.hpp>

#include "core/ui/ui_base.h"
#include "platform/scene/node.h"

namespace kestrune {

class ReticleWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Reticle/ReticleHud.prefab";
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnUpdate(float elapsed, float real_elapsed) override;
  void OnRecycle() override { ImgReticle = {}; }

  glm::vec2 Pos{0, 0};
  bool Shown() const;

 protected:
  ReticleWin() : UIBase(kAsset, eUIGroup::Scene) {}
  void Show(bool on);
  scene::NodeRef ImgReticle;
};

class ReticleHud : public ReticleWin {
 public:
  void OnInit(const std::any& user_data) override;
};

class RelicReticleHud : public ReticleWin {
 public:
  void AddListener() override;
  bool bUltimateFire = false;
  void OnRecycle() override {
    ReticleWin::OnRecycle();
    bUltimateFire = false;
  }
};

}  // namespace kestrune
