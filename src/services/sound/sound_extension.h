#pragma once
// Plays the game's sounds into their groups: music with a remembered serial id, button and box
// sounds, and weapon and explosion sounds throttled per kind so a battle of hundreds of guns
// keeps the number of voices bounded. Volumes follow the player's settings. The throttles
// advance only through Update, which the battle worlds call with the scaled frame time.
#include <array>
#include <optional>
#include <string_view>

#include "platform/framework/sounds.h"
#include "services/sound/sound_def.h"

namespace kestrune {

class SoundExtension {
 public:
  static constexpr float FadeVolumeDuration = 1.0f;  // seconds, the music's fade-out on stop

  // Every throttle starts open, so the first sound of each kind plays at once.
  static void Init();
  // Adds the game's groups with their agent counts.
  static void AddGroups(framework::Sounds& sound);

  static int PlayBgm(framework::Sounds& sound, std::string_view soundPath, float fadeInSeconds);
  static void StopBgm(framework::Sounds& sound);
  static std::optional<int> GameBgmSerialId() { return bgm_; }

  static void SetSoundVolume(framework::Sounds& sound);
  static void SetBgmVolume(framework::Sounds& sound);
  static void SetVolume(framework::Sounds& sound, std::string_view soundGroupName, float volume);
  static float GetVolume(framework::Sounds& sound, std::string_view soundGroupName);
  static bool IsMuted(framework::Sounds& sound, std::string_view soundGroupName);
  static void Mute(framework::Sounds& sound, std::string_view soundGroupName, bool mute);

  static int PlayClick(framework::Sounds& sound);
  // A sound of the interface (a win, a lost life) in the UI group.
  static int PlayUI(framework::Sounds& sound, std::string_view soundPath);
  static int PlayBox(framework::Sounds& sound);
  // The serial id of the sound, or 0 when the kind played too recently.
  static int PlayWeapon(framework::Sounds& sound, eSoundWeaponType wtype, std::string_view soundPath);
  static int PlayExplode(framework::Sounds& sound, eSoundExplodeType etype, std::string_view soundPath);

  static void Update(float dt);

 private:
  static inline std::optional<int> bgm_;
  static inline std::array<float, static_cast<size_t>(eSoundExplodeType::Count)> time_explodes_{};
  static inline std::array<float, static_cast<size_t>(eSoundWeaponType::Count)> time_weapons_{};
};

}  // namespace kestrune
