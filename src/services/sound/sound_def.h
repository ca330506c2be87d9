#pragma once
// The sound groups and the game's sound paths. A path names the sound as the game's code has
// always named it; SoundAsset turns it into the packed clip ("sounds/<Folder>/<Name>.wav").
#include <string>
#include <string_view>

namespace kestrune {

enum class eSoundWeaponType : int {
  Gun = 0,
  SoloGun = 1,
  Phalanx = 2,
  Missile = 3,
  Laser = 4,
  Electric = 5,
  Ray = 6,
  Gravitational = 7,
  Rocket = 8,
  Count = 9,
};

enum class eSoundExplodeType : int { Explode0 = 0, Explode1 = 1, Count = 2 };

namespace SoundGroupDef {
inline constexpr std::string_view UI = "UI";
inline constexpr std::string_view Weapons = "Weapons";
inline constexpr std::string_view LoopWeapons = "LoopWeapons";
inline constexpr std::string_view GameBgm = "GameBgm";
// The explosion groups are named after their type.
std::string_view Explode(eSoundExplodeType type);
}  // namespace SoundGroupDef

namespace SoundDef {
inline constexpr std::string_view UIClickSound = "Assets/Res/HotRes/Sounds/UI/btn_click.wav";
inline constexpr std::string_view UIBox = "Assets/Res/HotRes/Sounds/UI/Box.mp3";
inline constexpr std::string_view LevelVictory = "Assets/Res/HotRes/Sounds/UI/LevelVictory.mp3";
inline constexpr std::string_view LevelFail = "Assets/Res/HotRes/Sounds/UI/LevelFail.wav";
inline constexpr std::string_view UILost = "Assets/Res/HotRes/Sounds/UI/Lost.wav";
inline constexpr std::string_view VictoryBgm = "Assets/Res/HotRes/Sounds/Music/VictoryBgm.wav";
inline constexpr std::string_view FailBgm = "Assets/Res/HotRes/Sounds/Music/FailBgm.mp3";
inline constexpr std::string_view GameBgm = "Assets/Res/HotRes/Sounds/Music/GameBgm.mp3";
inline constexpr std::string_view BattleBgm1 = "Assets/Res/HotRes/Sounds/Music/BattleBgm1.mp3";
inline constexpr std::string_view wRapidGun = "Assets/Res/HotRes/Sounds/Weapons/gun.wav";
inline constexpr std::string_view wSoloGun = "Assets/Res/HotRes/Sounds/Weapons/Solo_Gun.wav";
inline constexpr std::string_view wMissile = "Assets/Res/HotRes/Sounds/Weapons/Missile.wav";
inline constexpr std::string_view wRay = "Assets/Res/HotRes/Sounds/Weapons/Ray.wav";
inline constexpr std::string_view wLaser = "Assets/Res/HotRes/Sounds/Weapons/Laser.wav";
inline constexpr std::string_view wLaserLoop = "Assets/Res/HotRes/Sounds/Weapons/Laser_loop.wav";
inline constexpr std::string_view wRocket = "Assets/Res/HotRes/Sounds/Weapons/Rocket.wav";
inline constexpr std::string_view wElectricField = "Assets/Res/HotRes/Sounds/Weapons/ElectricField.wav";
inline constexpr std::string_view wPhalanx = "Assets/Res/HotRes/Sounds/Weapons/Phalanx.mp3";
inline constexpr std::string_view wGravitationalField =
    "Assets/Res/HotRes/Sounds/Weapons/GravitationalField.wav";
inline constexpr std::string_view eExplode2 = "Assets/Res/HotRes/Sounds/Explode/explode2.wav";
inline constexpr std::string_view eExplode1 = "Assets/Res/HotRes/Sounds/Explode/Explode.mp3";
}  // namespace SoundDef

// "Assets/Res/HotRes/Sounds/UI/Box.mp3" → "sounds/UI/Box.wav": the folder and name of the
// path, whatever its extension. A path without a folder keeps just its name.
std::string SoundAsset(std::string_view path);

}  // namespace kestrune
