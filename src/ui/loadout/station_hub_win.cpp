/*
 * Sets up the hub's station tab and sends its three buttons to their windows. OnInit looks up the
 * parts and then sets the shipyard and turret buttons from their unlock flags, while AddListener
 * connects the taps. The station button has no flag and isn't gated here.
 */
#include "ui/loadout/station_hub_win.h"

#include "core/app/game_app.h"
#include "core/def/game_def.h"
#include "core/def/guide_types.h"
#include "core/ui/ui_extension.h"
#include "core/ui/ui_group.h"
#include "platform/widgets/controls/controls.h"
#include "platform/widgets/graphic.h"
#include "services/sound/sound_extension.h"
#include "ui/common/item_parts.h"
#include "ui/hub/cover_windows.h"
#include "ui/hub/hub_state.h"

namespace kestrune {

void StationWin::OnInit(const std::any& user_data) {
  UIBase::OnInit(user_data);
  UIExtension::CloseUI<MaskWin>();
  scene::Node* root = node();
  Btn_Station = RequirePart<widgets::Button>(root, "Btn_Station");
  Btn_Ship = RequirePart<widgets::Button>(root, "Btn_Ship");
  ShipImage = RequirePart<widgets::Graphic>(root, "ShipImage");
  ShipText = RequirePart<widgets::Graphic>(root, "ShipText");
  Btn_Turret = RequirePart<widgets::Button>(root, "Btn_Turret");
  TurretImage = RequirePart<widgets::Graphic>(root, "TurretImage");
  TurretText = RequirePart<widgets::Graphic>(root, "TurretText");
  // Runs before the flags are read, so a flag it changes already counts in the two calls below.
  hub::CheckExecute("StationWin");
  Unlock(eEnableUI::Shipyard, Btn_Ship, ShipImage, ShipText);
  Unlock(eEnableUI::Turret, Btn_Turret, TurretImage, TurretText);
}

void StationWin::Unlock(eEnableUI flag, widgets::Button* button, widgets::Graphic* image,
                        widgets::Graphic* text) {
  const bool on = hub::IsEnabled(flag);
  if (button) button->SetInteractable(on);
  // Both states are written out, so the result doesn't depend on the colours the asset came with.
  const glm::vec4 colour = on ? glm::vec4(1) : GameDef::DisableColorGray;
  if (image) image->color = colour;
  if (text) text->color = colour;
}

void StationWin::AddListener() {
  UIBase::AddListener();
  if (Btn_Station) OnClick(*Btn_Station, [this] { OnBtn_Station(); });
  // Connected even while locked: SetInteractable(false) in Unlock is what keeps the taps out.
  if (Btn_Ship) OnClick(*Btn_Ship, [this] { OnBtn_Ship(); });
  if (Btn_Turret) OnClick(*Btn_Turret, [this] { OnBtn_Turret(); });
}

void StationWin::OnBtn_Station() {
  SoundExtension::PlayClick(GameApp::Sound());
  UIExtension::OpenUI("SetStationWin");
}

void StationWin::OnBtn_Ship() {
  SoundExtension::PlayClick(GameApp::Sound());
  UIExtension::OpenUI("SetShipyardWin");
}

void StationWin::OnBtn_Turret() {
  SoundExtension::PlayClick(GameApp::Sound());
  UIExtension::OpenUI("SetTurretWin");
}

}  // namespace kestrune
