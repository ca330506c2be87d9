#pragma once
// The hub of the main world: the player's card (name, power, role level and lingqi progress),
// the three currencies, and five tabs along the bottom that open the hub's feature windows by
// class name (cultivation, station, story levels, exploration, club). A tab works only once
// the tutorial has unlocked it; locked tabs are greyed and ignore taps. On opening it selects
// the story levels, or exploration when a mode battle's settlement asked to come back there.
#include <array>
#include <memory>
#include <string_view>

#include "core/ui/ui_base.h"

namespace kestrune::tween {
class Tween;
}  // namespace kestrune::tween

namespace kestrune::widgets {
class Image;
class Label;
class Slider;
class Toggle;
}  // namespace kestrune::widgets

namespace kestrune {

class MainWin : public UIBase {
 public:
  static constexpr std::string_view kAsset = "Assets/Res/HotRes/UI/WinPrefab/UI_Main/MainWin";
  static constexpr int kTabCount = 5;
  static constexpr std::array<std::string_view, kTabCount> ToggleNames{
      "Evolve_Tog", "Station_Tog", "BattleField_Tog", "Explore_Tog", "Club_Tog"};
  static constexpr std::array<std::string_view, kTabCount> WinNames{
      "EvolveWin", "StationWin", "BattlefieldWin", "ExploreWin", "ClubWin"};
  static constexpr int kBattleFieldTab = 2, kExploreTab = 3;

  MainWin() : UIBase(kAsset, eUIGroup::Hud) {}
  void OnInit(const std::any& user_data) override;
  void AddListener() override;
  void OnOpen(const std::any& user_data) override;

  void InitUserInfo();
  void InitToggles();
  void SetToggle(int index);
  void SetToggleOn(int index);
  void onValueChanged(bool isOn, int index);
  void RefreshLevelProgress();
  void OnBaseResChange();
  void OnLingqiChange();
  void OnRoleLevelUp();
  void OnPowerChange();
  void OnGuideEnableUI(int32_t index);
  void OnLevelPass();

  widgets::Image* UserFace = nullptr;
  scene::NodeRef ImgEffect;
  std::shared_ptr<tween::Tween> glow_;
  widgets::Label *NameText = nullptr, *LevelText = nullptr, *PowerText = nullptr, *TextLevelPro = nullptr;
  widgets::Slider* LevelProgress = nullptr;
  widgets::Label *MetalText = nullptr, *EnergyText = nullptr, *DiamondText = nullptr, *TiliText = nullptr;
  std::array<widgets::Toggle*, kTabCount> Toggles{};
  scene::NodeRef Status_Diamond, Status_Tili;
  int CurWinIndex = -1;

 private:
  Task<> Opening();
};

}  // namespace kestrune
