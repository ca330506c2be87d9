#pragma once
// The station tab of the hub: three large buttons to the station window, the shipyard and the
// turret window. The shipyard and turret buttons stay grey and ignore taps until the tutorial
// unlocks them; the flags are read each time the tab opens.
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune::widgets {
class Button;
class Graphic;
}  // namespace kestrune::widgets

namespace kestrune {

enum class eEnableUI : int32_t;

class StationWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Station/StationWin";

  StationWin() : UIBase(kAsset, eUIGroup::Wnd) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;

  void OnBtn_Station();
  void OnBtn_Ship();
  void OnBtn_Turret();

  widgets::Button *Btn_Station = nullptr, *Btn_Ship = nullptr, *Btn_Turret = nullptr;
  widgets::Graphic *ShipImage = nullptr, *ShipText = nullptr, *TurretImage = nullptr, *TurretText = nullptr;

 private:
  static void Unlock(eEnableUI flag, widgets::Button* button, widgets::Graphic* image,
                     widgets::Graphic* text);
};

}  // namespace kestrune
