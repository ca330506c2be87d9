/*
 * Keeps an aiming reticle at the last reported point. Events only store the position and switch
 * visibility; the per-frame update then moves the image while it is shown. Both reticles share
 * this base and differ in when they show.
 */
#include "ui/modes/reticle_hud.h"

#include "core/app/game_app.h"
#include "core/events/event_define.h"
#include "core/ui/ui_group.h"
#include "platform/host/host.h"
#include "ui/battle/battle_widgets.h"
#include "ui/common/item_parts.h"

namespace kestrune {

void ReticleWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  ImgReticle = RequirePart(node(), "ImgReticle");
  Show(false);
}

void ReticleWin::AddListener() {
  UIBase::AddListener();
  Listen(EventDefine::UI_ReticlePos, [this](glm::vec2 p) { Pos = p; });
}

void ReticleWin::Show(bool on) { SetShown(ImgReticle.get(), on); }

bool ReticleWin::Shown() const { return ImgReticle && ImgReticle->active_self(); }

void ReticleWin::OnUpdate(float, float) {
  if (Shown()) Anchor(ImgReticle.get(), Pos);
}

void ReticleHud::OnInit(const std::any& user_data) {
  ReticleWin::OnInit(user_data);
  Show(true);
  // Starts at the pointer, so the reticle has a sensible place before the first position event.
  if (GameApp::Installed().base) Pos = GameApp::Base().GetInput().PointerPosition();
}

void RelicReticleHud::AddListener() {
  ReticleWin::AddListener();
  Listen(EventDefine::SpaceCraftUltimateFire, [this](bool firing) {
    bUltimateFire = firing;
    Show(firing);
  });
  // Charging or aiming shows the reticle; only the end of the fire hides it.
  Listen(EventDefine::SpaceCraftMove, [this](glm::vec3, bool aiming) {
    // A move without aiming must not hide the reticle, since the charged fire may still be
    // running.
    if (!aiming) return;
    bUltimateFire = true;
    Show(true);
  });
}

}  // namespace kestrune
