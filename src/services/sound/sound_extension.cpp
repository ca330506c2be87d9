/*
 * Turns the game's sound paths into packed clip names and plays them in named groups. AddGroups
 * has to run before sounds are played into those groups, and Init before the first battle sound,
 * since it opens the throttles. Each weapon and explosion kind has a counter of the time since it
 * last played: playing sets it to 0, Update adds the frame time, and a request that comes too
 * early returns 0. The state is static, so callers share one set of throttles and one music id.
 */
#include "services/sound/sound_extension.h"

#include "platform/math/random.h"
#include "services/player_view.h"

namespace kestrune {

std::string_view SoundGroupDef::Explode(eSoundExplodeType type) {
  return type == eSoundExplodeType::Explode0 ? "Explode0" : "Explode1";
}

std::string SoundAsset(std::string_view path) {
  auto slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // Only the last dot counts, and a name without one stays whole, because rfind then gives npos
  // and substr takes everything.
  name = name.substr(0, name.rfind('.'));
  std::string folder;
  if (slash != std::string_view::npos && slash > 0) {
    std::string_view before = path.substr(0, slash);
    // With no further slash rfind gives npos, and adding 1 wraps it to 0: "UI/Box.mp3" gives the
    // folder "UI". For a longer path only the last folder is kept.
    folder = std::string(before.substr(before.rfind('/') + 1)) + "/";
  }
  return "sounds/" + folder + std::string(name) + ".wav";
}

namespace {
// An empty name gives null, which the callers below treat as no group.
framework::SoundGroup* Group(framework::Sounds& sound, std::string_view name) {
  return name.empty() ? nullptr : sound.GetGroup(std::string(name));
}
}  // namespace

void SoundExtension::Init() {
  // Any value above the longest throttle, 0.2, would do; the arrays start at 0, which would hold
  // back the first sounds.
  time_explodes_.fill(100);
  time_weapons_.fill(100);
  bgm_.reset();
}

void SoundExtension::AddGroups(framework::Sounds& sound) {
  sound.AddGroup(std::string(SoundGroupDef::UI), 4);
  sound.AddGroup(std::string(SoundGroupDef::Weapons), 10);
  sound.AddGroup(std::string(SoundGroupDef::LoopWeapons), 5);
  sound.AddGroup(std::string(SoundGroupDef::GameBgm), 2);
  sound.AddGroup(std::string(SoundGroupDef::Explode(eSoundExplodeType::Explode0)), 3);
  sound.AddGroup(std::string(SoundGroupDef::Explode(eSoundExplodeType::Explode1)), 3);
}

int SoundExtension::PlayBgm(framework::Sounds& sound, std::string_view soundPath, float fadeInSeconds) {
  framework::SoundParams params;
  params.loop = true;
  params.fade_in = fadeInSeconds;
  // Remembered so that StopBgm can fade out this sound; the next PlayBgm replaces it.
  bgm_ = sound.Play(SoundAsset(soundPath), std::string(SoundGroupDef::GameBgm), params);
  return *bgm_;
}

void SoundExtension::StopBgm(framework::Sounds& sound) {
  if (!bgm_) return;
  sound.Stop(*bgm_, FadeVolumeDuration);
  bgm_.reset();
}

void SoundExtension::SetSoundVolume(framework::Sounds& sound) {
  float v = services::Player().SoundValue();
  SetVolume(sound, SoundGroupDef::UI, v);
  SetVolume(sound, SoundGroupDef::Weapons, v);
}

void SoundExtension::SetBgmVolume(framework::Sounds& sound) {
  SetVolume(sound, SoundGroupDef::GameBgm, services::Player().BgmValue());
}

void SoundExtension::SetVolume(framework::Sounds& sound, std::string_view soundGroupName, float volume) {
  if (auto* g = Group(sound, soundGroupName)) g->SetVolume(volume);
}

float SoundExtension::GetVolume(framework::Sounds& sound, std::string_view soundGroupName) {
  auto* g = Group(sound, soundGroupName);
  // A group that is not there reads as silent: volume 0 here, muted in IsMuted.
  return g ? g->volume() : 0.f;
}

bool SoundExtension::IsMuted(framework::Sounds& sound, std::string_view soundGroupName) {
  auto* g = Group(sound, soundGroupName);
  return g ? g->mute() : true;
}

void SoundExtension::Mute(framework::Sounds& sound, std::string_view soundGroupName, bool mute) {
  if (auto* g = Group(sound, soundGroupName)) g->SetMute(mute);
}

int SoundExtension::PlayClick(framework::Sounds& sound) {
  return sound.Play(SoundAsset(SoundDef::UIClickSound), std::string(SoundGroupDef::UI));
}

int SoundExtension::PlayUI(framework::Sounds& sound, std::string_view soundPath) {
  return sound.Play(SoundAsset(soundPath), std::string(SoundGroupDef::UI));
}

int SoundExtension::PlayBox(framework::Sounds& sound) {
  return sound.Play(SoundAsset(SoundDef::UIBox), std::string(SoundGroupDef::UI));
}

int SoundExtension::PlayWeapon(framework::Sounds& sound, eSoundWeaponType wtype, std::string_view soundPath) {
  auto i = static_cast<size_t>(wtype);
  // The bounds check also turns away Count and negative values, which become huge as size_t. The
  // counter must pass 0.1: with frames of 0.016 the sixth gives 0.096 and is still refused, the
  // seventh gives 0.112 and plays.
  if (i >= time_weapons_.size() || time_weapons_[i] <= 0.1f) return 0;
  time_weapons_[i] = 0;
  auto& random = math::LooksRandom();
  framework::SoundParams params;
  params.pitch = random.Range(0.9f, 1.0f);
  params.volume = random.Range(0.7f, 1.0f) * services::Player().SoundValue();
  bool kept = wtype == eSoundWeaponType::Laser || wtype == eSoundWeaponType::Phalanx;
  auto group = kept ? SoundGroupDef::Weapons : SoundGroupDef::LoopWeapons;
  return sound.Play(SoundAsset(soundPath), std::string(group), params);
}

int SoundExtension::PlayExplode(framework::Sounds& sound, eSoundExplodeType etype,
                                std::string_view soundPath) {
  auto i = static_cast<size_t>(etype);
  // Explode1 waits twice as long between sounds as Explode0.
  float throttle = etype == eSoundExplodeType::Explode0 ? 0.1f : 0.2f;
  if (i >= time_explodes_.size() || time_explodes_[i] <= throttle) return 0;
  time_explodes_[i] = 0;
  auto& random = math::LooksRandom();
  framework::SoundParams params;
  params.pitch = random.Range(0.65f, 1.0f);
  float loudness = etype == eSoundExplodeType::Explode0 ? 1.0f : 0.8f;
  // For Explode1 with a draw of 0.6 and the player's setting at 0.5 this is 0.8 * 0.6 * 0.5 =
  // 0.24.
  params.volume = loudness * random.Range(0.6f, 1.0f) * services::Player().SoundValue();
  return sound.Play(SoundAsset(soundPath), std::string(SoundGroupDef::Explode(etype)), params);
}

void SoundExtension::Update(float dt) {
  for (auto& t : time_explodes_) t += dt;
  for (auto& t : time_weapons_) t += dt;
}

}  // namespace kestrune
