#pragma once
// The switches of the settings window, as UI_SettingChanged names them.
namespace kestrune {

enum class eUISetting : int {
  Bgm = 0,
  Sound = 1,
  ShowHp = 2,
  ShowHit = 3,
  ShowExplode = 4,
  AutoSelSkill = 5,
  AutoSkill = 6,
  AutoSpeed2X = 7,
  GrapQuality = 8,
};

}  // namespace kestrune
