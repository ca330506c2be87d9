#pragma once
// The settings dialog, in the hub and in battle: music and effect volumes, the display and
// automation switches and the graphics quality, all kept in the saved game's settings. A
// change applies at once; the game is saved when the dialog closes. It also shows the
// player's id and links to the game's page at the store.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "core/ui/ui_base.h"
#include "ui/common/ui_toggle.h"

namespace kestrune {

class SettingWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Setting/SettingWin";
  // The game's page at the store; the launcher may point it elsewhere.
  static inline std::string StorePageUrl = "https://store.kestrune.cn/game/kestrune?channel=app";

  SettingWin();
  ~SettingWin() override;
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void RemoveListener() override;
  void BeforeClose() override;

  void ResetInfo();
  void onBgmValueChanged(float v);
  void onSoundValueChanged(float v);
  void OnBtnTap();

 private:
  std::array<std::unique_ptr<UI_Toggle>, 7> toggles_;
};

}  // namespace kestrune
